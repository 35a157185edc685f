#pragma once
// Which openMSX machines can start on this host, found without starting openMSX: a machine's XML names
// each ROM it needs by SHA-1 (looked up among the system ROMs) or by a file name beside the XML, and
// openMSX refuses a machine when one of them is missing. What was learnt is kept in a cache file keyed by
// the folders' contents, so that a launch after the first costs a walk over the folders and no hashing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvex {

struct OpenMsxPlaces {
  std::string user_share;    // the user's openMSX folder's "share"
  std::string system_share;  // the installed openMSX data
  std::string cache_file;    // empty: nothing is kept
};

// openMSX's own rules: $OPENMSX_HOME or ~/.openMSX, $OPENMSX_SYSTEM_DATA or the Debian package's folder;
// the cache under $XDG_CACHE_HOME or ~/.cache.
OpenMsxPlaces OpenMsxPlacesOf(
    const std::function<std::optional<std::string>(const std::string&)>& environment);

struct StartableMachine {
  std::string name;
  int generation = -1;  // 0 MSX1, 1 MSX2, 2 MSX2+, 3 MSX turbo R; -1 another system
  bool disk_drive = false;
  bool fm_sound = false;  // MSX-MUSIC or an FM-PAC built in
};

struct StartableSet {
  std::vector<StartableMachine> machines;  // only those whose ROMs are all there, by name
  bool fmpac_extension = false;            // openMSX's "fmpac" extension has its ROM
};

// Reads the cache when it matches the folders, else looks and rewrites it.
StartableSet FindStartable(const OpenMsxPlaces& places);

// The machine with a disk drive for an MSX of the given generation: the same generation first, then the
// later ones (which run the earlier one's software), then the earlier ones; by name within each.
std::optional<std::string> DiskMachineFor(const StartableSet& set, int generation);

// Whether the named machine is known to have FM sound of its own.
bool HasFmSound(const StartableSet& set, const std::string& machine);

}  // namespace tolvex

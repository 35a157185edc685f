#pragma once
// Identifying a ROM image that ROMS.CFG does not know: the file's SHA-1 looked up in openMSX's software
// database gives its title, publisher, year and country and its mapper type.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/rom_database.h"
#include "model/software_database.h"
#include "platform/dos/dos_view.h"

namespace tolvex {

// Names a database file to read instead of openMSX's own two.
inline constexpr std::string_view kSoftwareDatabaseVariable = "TOLVEX_SOFTWAREDB";

// The launcher's part of the context for identifying ROMs: the database, read once, at the first ROM that
// needs it.
struct RomIdentification {
  // Host paths of the database files, read in this order, an earlier file's entries winning; when not set,
  // the places StandardSoftwareDatabaseFiles names.
  std::optional<std::vector<std::string>> database_files;
  std::optional<SoftwareDatabase> database;
};

// The file the variable names, when it is set; otherwise the user's copy in ~/.openMSX/share, then the
// one openMSX installs for the system.
std::vector<std::string> SoftwareDatabaseFiles(const std::optional<std::string>& variable,
                                               const std::optional<std::string>& home);
// The same, from this process's environment.
std::vector<std::string> StandardSoftwareDatabaseFiles();

// By the software database, by the file's host name, or not at all.
enum class RomIdentified { kNo, kYes, kByHostName };

// For the ROM image at the DOS path, fills info's title, publisher and information and its mapper type
// from the database entry of the hash of the image (the one inside, for a zipped or gzipped ROM), keeping
// its file name and machine type. A ROM the database does not know (or that is unreadable, or larger than
// any cartridge) whose DOS name is an alias gets its host name, without the extension, as its title; any
// other leaves info as it is, as does a missing file.
RomIdentified IdentifyRom(RomIdentification& identification, const DosView& dos, std::string_view rom_path,
                          RomInfo& info);

}  // namespace tolvex

#pragma once
// The bridge's own settings, `tolvex-openmsx.cfg` beside its executable: which openMSX machine stands for
// each of the emulator's machine types, and which one to use when disks are inserted.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "tools/openmsx_bridge/outcome.h"

namespace tolvex {

inline constexpr const char* kBridgeConfigName = "tolvex-openmsx.cfg";

struct BridgeConfig {
  // Indexed by the emulator type: MSX1, MSX2, MSX2+. The free C-BIOS machines unless the file says else.
  std::array<std::string, 3> machines = {"C-BIOS_MSX1", "C-BIOS_MSX2", "C-BIOS_MSX2+"};
  // A machine with a disk drive, used instead of the above whenever a disk image is inserted.
  std::optional<std::string> disk_machine;
};

// One `KEY VALUE` per line (machine0, machine1, machine2, disk_machine); blank lines and lines starting
// with '#' are comments. An unknown key or a key without a value is an error naming the line.
Outcome<BridgeConfig> ParseBridgeConfig(std::string_view text, std::string_view file_name);

// Where the config is: beside the name the bridge was started by when that name is a path (the launcher
// starts it as FMSX-DOS.EXE in its working folder, which may be a link to the installed program), else
// beside the executable itself (found on PATH).
std::string BridgeConfigPath(std::string_view started_as, std::string_view own_executable);

// The file at host_path; a missing file gives the defaults.
Outcome<BridgeConfig> ReadBridgeConfig(const std::string& host_path);

}  // namespace tolvex

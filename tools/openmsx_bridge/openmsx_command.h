#pragma once
// The openMSX command line that stands for an emulator request.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/openmsx_bridge/bridge_config.h"
#include "tools/openmsx_bridge/emulator_options.h"

namespace tolvex {

// The host files the request's DOS paths lead to.
struct HostMedia {
  std::vector<std::string> roms;
  std::optional<std::string> disk_a, disk_b, tape;
};

struct OpenMsxCommand {
  std::vector<std::string> arguments;  // the program's own name not included
  std::vector<std::string> notes;      // for the user, a line each
};

// The machine comes from the emulator type through the config, or is the config's disk machine when a
// disk image is inserted. C-BIOS machines have no disk drive: their disks are left out, with a note.
OpenMsxCommand BuildOpenMsxCommand(const EmulatorRequest& request, const HostMedia& media,
                                   const BridgeConfig& config, std::string_view config_path);

// True for the machines of the free C-BIOS system ROMs, which run cartridges only.
bool IsCBiosMachine(std::string_view machine);

}  // namespace tolvex

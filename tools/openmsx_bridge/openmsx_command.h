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
  std::optional<std::string> printer, sound_log;  // files to write
};

// What the bridge found out about this host's openMSX, where the request needed it.
struct HostMachines {
  std::optional<std::string> disk_machine;  // a machine with a drive that can start here
  bool machine_has_fm = false;              // the machine chosen has FM sound of its own
  bool fmpac_extension = false;             // openMSX's FM-PAC cartridge has its ROM
};

struct OpenMsxCommand {
  std::vector<std::string> arguments;  // the program's own name not included
  std::vector<std::string> notes;      // for the user, a line each
  // Things asked for and left out, for the launcher's window as well: one short line each.
  std::vector<std::string> notices;
  std::optional<std::string> sound_log;  // the host file the sound log is to have at the end
};

// The machine for the request's type through the config; a C-BIOS machine of the other region when the
// interrupt frequency asks for 50 or 60 Hz.
std::string MachineFor(const EmulatorRequest& request, const BridgeConfig& config);

// True when the request's disks would be left out unless a machine with a drive is found.
bool NeedsDiskMachine(const EmulatorRequest& request, const HostMedia& media, const BridgeConfig& config);

// The machine is MachineFor's, or the config's disk machine, or the one found, when a disk image is
// inserted. Without a machine with a drive the disks are left out, with a notice.
OpenMsxCommand BuildOpenMsxCommand(const EmulatorRequest& request, const HostMedia& media,
                                   const BridgeConfig& config, std::string_view config_path,
                                   const HostMachines& found = {});

// True for the machines of the free C-BIOS system ROMs, which run cartridges only.
bool IsCBiosMachine(std::string_view machine);

}  // namespace tolvex

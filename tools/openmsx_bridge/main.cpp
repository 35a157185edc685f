// tolvex-openmsx: stands in for the DOS emulator as FMSX-DOS.EXE and runs openMSX instead.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/file_system.h"
#include "platform/host/standard_descriptors.h"
#include "platform/run/drive_table_text.h"
#include "tools/openmsx_bridge/bridge.h"
#include "tools/openmsx_bridge/bridge_config.h"
#include "tools/openmsx_bridge/notice_channel.h"

// Gathers the arguments, the environment's settings and the host's folders into BridgeInputs, then
// returns RunBridge's result as the exit status. The standard descriptors are dealt with first,
// and the program ends with status 1 when that fails. A variable that is not set leaves its input
// at the default.
int main(int argc, char** argv) {
  if (!tolvex::OpenClosedStandardDescriptors()) {
    return 1;
  }
  tolvex::BridgeInputs inputs;
  inputs.args.assign(argv + 1, argv + argc);
  if (const char* drives = std::getenv(tolvex::kDriveTableVariable)) {
    inputs.drive_table_text = drives;
  }
  inputs.config_path =
      tolvex::BridgeConfigPath(argc > 0 ? argv[0] : "", tolvex::OwnHostExecutable().value_or(""));
  inputs.sound_places = tolvex::HostSoundPlaces();
  // Reads the environment through sound_places, so that has to be filled first.
  inputs.openmsx_places = tolvex::OpenMsxPlacesOf(inputs.sound_places.environment);
  if (const char* notice_fd = std::getenv(std::string(tolvex::kNoticeVariable).c_str())) {
    inputs.notice_fd = notice_fd;
  }
  return tolvex::RunBridge(inputs, std::cerr);
}

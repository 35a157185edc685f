// tolvex-openmsx: stands in for the DOS emulator as FMSX-DOS.EXE and runs openMSX instead.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/file_system.h"
#include "platform/run/drive_table_text.h"
#include "tools/openmsx_bridge/bridge.h"
#include "tools/openmsx_bridge/bridge_config.h"

int main(int argc, char** argv) {
  tolvex::BridgeInputs inputs;
  inputs.args.assign(argv + 1, argv + argc);
  if (const char* drives = std::getenv(tolvex::kDriveTableVariable)) {
    inputs.drive_table_text = drives;
  }
  // The config sits beside the executable itself, whatever name it was installed under.
  const std::filesystem::path own = tolvex::OwnHostExecutable().value_or(argc > 0 ? argv[0] : "");
  inputs.config_path = (own.parent_path() / tolvex::kBridgeConfigName).string();
  inputs.sound_places = tolvex::HostSoundPlaces();
  return tolvex::RunBridge(inputs, std::cerr);
}

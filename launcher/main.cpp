// The program's entry: the working folder of a start from the desktop's menu, the real window, then the
// launcher.
#include "launcher/run_launcher.h"
#include "platform/host/desktop_folder.h"
#include "platform/host/standard_descriptors.h"
#include "platform/sdl/sdl_machine.h"

int main() {
  // A start with standard output closed would give its number to the X connection, and the exit lines
  // would be written into the X server's socket.
  if (!tolvex::OpenClosedStandardDescriptors()) {
    return 1;
  }
  // Started from the menu, the launcher gets a folder of its own; when openMSX is there, the bridge goes
  // in as the emulator, so Launch works from the first start.
  tolvex::EnterDesktopFolderWhenStartedFromMenu(tolvex::DesktopFolderSetup{
      .name = "tolvex",
      .program_source = "tolvex-openmsx",
      .program_name = "FMSX-DOS.EXE",
      .program_needs = "openmsx",
  });
  return tolvex::RunOnSdl([](tolvex::Machine& machine) { return tolvex::RunLauncher(machine); });
}

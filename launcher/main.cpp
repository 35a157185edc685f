// The program's entry: the command line, the working folder of a start from the desktop's menu, the real
// window, then the launcher.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "launcher/command_line.h"
#include "launcher/run_launcher.h"
#include "launcher/window_icon.h"
#include "platform/host/desktop_folder.h"
#include "platform/host/standard_descriptors.h"
#include "platform/sdl/sdl_machine.h"

namespace {

// Named from where the program was started, before a start from the menu moves it to its own folder.
std::vector<std::string> AbsolutePaths(const std::vector<std::string>& files) {
  std::vector<std::string> paths;
  for (const std::string& file : files) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    paths.push_back(error ? file : path.lexically_normal().string());
  }
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  // A start with standard output closed would give its number to the X connection, and the exit lines
  // would be written into the X server's socket.
  if (!tolvex::OpenClosedStandardDescriptors()) {
    return 1;
  }
  // Answered before any folder or the display is touched, so they need no display.
  const tolvex::CommandLine command =
      tolvex::ReadCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  switch (command.action) {
    case tolvex::CommandLine::Action::kHelp:
      std::cout << tolvex::UsageText();
      return 0;
    case tolvex::CommandLine::Action::kVersion:
      std::cout << tolvex::VersionText();
      return 0;
    case tolvex::CommandLine::Action::kWrongUsage:
      std::cerr << "tolvex: " << command.wrong << "\n" << tolvex::UsageText();
      return 2;
    case tolvex::CommandLine::Action::kRun:
      break;
  }
  // Looked for from where the program was started, before a start from the menu moves it.
  const std::vector<std::string> unreadable = tolvex::UnreadableFiles(command.files);
  if (!unreadable.empty()) {
    for (const std::string& line : unreadable) {
      std::cerr << line << "\n";
    }
    return 2;
  }
  const std::vector<std::string> files = AbsolutePaths(command.files);

  // Started from the menu, the launcher gets a folder of its own; when openMSX is there, the bridge goes
  // in as the emulator, so Launch works from the first start.
  const tolvex::StartPlace place = tolvex::ThisStart();
  tolvex::EnterDesktopFolderWhenStartedFromMenu(place, tolvex::DesktopFolderSetup{
                                                           .name = "tolvex",
                                                           .program_source = "tolvex-openmsx",
                                                           .program_name = "FMSX-DOS.EXE",
                                                           .program_needs = "openmsx",
                                                       });
  tolvex::SdlStart start;
  start.options.icon = tolvex::LauncherWindowIcon();
  start.files_folder = tolvex::UserFilesFolder(place, tolvex::OwnProgramFolder()).value_or("");
  return tolvex::RunOnSdl([&files](tolvex::Machine& machine) { return tolvex::RunLauncher(machine, files); },
                          start);
}

#include "launcher/run_launcher.h"

#include <string>

#include "gui/buttons.h"
#include "gui/input.h"
#include "gui/start.h"
#include "model/configuration_reader.h"
#include "model/file_choices.h"
#include "model/settings.h"
#include "platform/text/dos_text.h"
#include "screen/dispatch.h"
#include "screen/dropped_files.h"
#include "screen/logo.h"
#include "screen/main_screen.h"
#include "screen/numeric_settings.h"
#include "screen/palette.h"
#include "screen/save_messages.h"

namespace tolvex {

namespace {

// The image folders start in the program's own folder unless the machine names the folder the user's
// files are in.
void SetStartingFiles(LauncherSettings& s, const Machine& machine) {
  const std::string start =
      machine.FilesFolder().empty() ? DirectoryPart(machine.OwnPath()) : machine.FilesFolder();
  for (const DirectoryDeclaration& directory : ImageDirectories()) {
    s.*directory.field = start;
  }
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    s.*choice.field = kNoFile;
  }
}

}  // namespace

std::string VersionLine() {
  return "Tolvex V" + std::string(LauncherVersion) + " by Quillemot";
}

void StartLauncher(Launcher& launcher) {
  Gui& gui = launcher.gui;
  SetStartingFiles(launcher.settings, launcher.machine());
  SetDefaultSettings(launcher.settings);
  SetLauncherColours(gui);
  launcher.unread_configuration = ReadConfiguration(launcher.settings, launcher.dos());

  StartGui(gui, kVgaHighMode);
  // The reset undoes StartGui's pointer shape and range: from here on the mouse service's own apply.
  ResetMouse(gui);
  SetMouseSensitivity(gui, 70, 70);

  SetDarkPalette(gui);
  SetLauncherColours(gui);
  FillScreen(gui, gui.colours.DarkColour);
  DrawLogoTiles(gui);
  DrawMainScreen(launcher);
  SetWorkingPalette(gui);
  ShowPointer(gui);
  TellUnreadFiles(launcher, launcher.unread_configuration);
}

// The event variables hold a control number or 255 (-1) for none; as signed bytes, 0-127 name a control.
// Files dropped on the window are taken between the poll and the controls' actions.
void MainLoopStep(Launcher& launcher) {
  Gui& gui = launcher.gui;
  PollEvents(gui, Hotkeys::Click);
  TakeDroppedFiles(launcher);
  if (gui.ActiveSlider >= 0) {
    DispatchSlider(launcher);
  }
  if (gui.ClickedButton >= 0) {
    DispatchButton(launcher);
    // Files dropped while one of its dialogs had the screen were meant for none of the main screen's
    // choices.
    launcher.machine().DiscardDroppedFiles();
  }
}

int RunLauncher(Machine& machine, const std::vector<std::string>& files_to_open) {
  try {
    Gui gui(machine);
    InitGuiTables(gui);
    Launcher launcher(gui);
    StartLauncher(launcher);
    for (const std::string& file : files_to_open) {
      machine.DropHostFile(file, -1, -1);
    }
    do {
      MainLoopStep(launcher);
    } while (launcher.settings.QuitRequested == 0);
    ShutDownGui(gui, VersionLine());
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace tolvex

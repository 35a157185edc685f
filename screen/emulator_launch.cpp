#include "screen/emulator_launch.h"

#include <algorithm>
#include <vector>

#include "gui/start.h"
#include "model/configuration_writer.h"
#include "model/file_choices.h"
#include "model/rom_database.h"
#include "screen/palette.h"
#include "screen/save_messages.h"

namespace tolvex {

// The whole tail goes to the program runner: DOS itself passes no more than 126 characters of it, and
// the runner cuts it there when the emulator runs as a DOS program; a host program gets all of it, so a
// long ROM directory reaches it uncut.
std::string CommandTail(const LauncherSettings& settings) {
  std::string tail = "@FMSX.CFG";
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (choice.rom && settings.*choice.field != kNoFile) {
      tail += ' ' + ChosenPath(settings, choice);
    }
  }
  return tail;
}

SaveFailures LaunchEmulator(Launcher& launcher, RunOutcome* outcome) {
  LauncherSettings& s = launcher.settings;
  Machine& machine = launcher.machine();
  s.LaunchFailed = 0;
  const std::string tail = CommandTail(s);
  SaveFailures failures = WriteConfiguration(s, launcher.dos(), launcher.unread_configuration);
  std::vector<RomInfo> records;
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (choice.rom && s.*choice.field != kNoFile) {
      records.push_back(s.*choice.rom->record);
    }
  }
  if (!records.empty()) {
    if (const std::optional<SaveFailure> failure = SaveRomInfos(launcher.dos(), records)) {
      failures.push_back(*failure);
    }
  }
  // The emulator reads its options from FMSX.CFG: when the file keeps what it held, the user is asked
  // before the run, while the choice can still be made, and is not told once more afterwards.
  const auto option_file = std::find_if(failures.begin(), failures.end(), [](const SaveFailure& failure) {
    return failure.file == kOptionFileName;
  });
  if (option_file != failures.end()) {
    const SaveFailure failure = *option_file;
    failures.erase(option_file);
    if (!LaunchWithUnsavedOptions(launcher, failure)) {
      return failures;
    }
  }
  // The emulator takes over the display; there are no interrupt vectors to hand over here.
  machine.CloseGraph();
  const int error = machine.RunProgram(kEmulatorProgram, tail, outcome);
  s.LaunchFailed = error != 0 ? 1 : 0;
  if (!machine.InitGraph()) {
    // Without a screen to come back to, the launcher could be neither used nor left. Everything was saved
    // before the run, so it stops the way a start without graphics does.
    FailStart(launcher.gui, "ERROR: Graphics initialization error");
  }
  SetWorkingPalette(launcher.gui);
  return failures;
}

}  // namespace tolvex

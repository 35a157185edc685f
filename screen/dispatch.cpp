#include "screen/dispatch.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/message_box.h"
#include "dialogs/text_entry.h"
#include "gui/input.h"
#include "model/configuration_writer.h"
#include "model/option_rules.h"
#include "model/rom_database.h"
#include "screen/choose_file.h"
#include "screen/displays.h"
#include "screen/emulator_launch.h"
#include "screen/layout.h"
#include "screen/main_screen.h"
#include "screen/run_report.h"
#include "screen/save_messages.h"

namespace tolvex {

namespace {

void ChangeOption(Launcher& launcher, const OptionButton& option) {
  LauncherSettings& s = launcher.settings;
  StepOption(s, option);
  const auto value = static_cast<uint8_t>(option.setting.field.Get(s));
  switch (option.hook) {
    case OptionHook::kFirstRomMachine:
      // The first ROM's record is read afresh, dropping unsaved edits, and takes the new machine type. A ROM
      // that ROMS.CFG does not know is identified again: its record is not the user's to lose, and stored
      // emptied at the next launch it would hide the identification for good.
      LookUpPickedRom(launcher, ChosenDirectory(s, DeclaredFileChoice(FileChoice::kFirstRom)), s.FirstRomFile,
                      s.FirstRomInfo);
      s.FirstRomInfo.EmulatorType = value;
      break;
    case OptionHook::kFirstRomMapper:
      s.FirstRomInfo.MegaromType = value;
      break;
    case OptionHook::kNone:
      break;
  }
  ShowOptionButton(launcher, option);
}

// Save: each record that names a ROM, in one step.
void SaveRomInfoOfBothSlots(Launcher& launcher) {
  const LauncherSettings& s = launcher.settings;
  std::vector<RomInfo> records;
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (choice.rom && (s.*choice.rom->record).FileName != kNoFile) {
      records.push_back(s.*choice.rom->record);
    }
  }
  if (records.empty()) {
    return;
  }
  if (const std::optional<SaveFailure> failure = SaveRomInfos(launcher.dos(), records)) {
    TellSaveFailures(launcher, {*failure});
  }
}

// In the order of the information lines.
enum class RomText { kFullName, kPublisher, kInfo };

// Escape in the dialog gives back the initial text, the field's own value, so the field stays as it was.
// The record's fields cut what is typed to their own widths.
void EditRomText(Launcher& launcher, const RomSlot& slot, RomText text) {
  Gui& gui = launcher.gui;
  RomInfo& info = launcher.settings.*slot.record;
  const uint16_t x = slot.edit_x;
  switch (text) {
    case RomText::kFullName:
      info.FullName = InputDialog(gui, x, 350, 30, info.FullName, "The full name of the ROM");
      break;
    case RomText::kPublisher:
      info.Publisher = InputDialog(gui, x, 360, 15, info.Publisher, "Publisher");
      break;
    case RomText::kInfo:
      info.Info = InputDialog(gui, x, 370, 26, info.Info, "Info");
      break;
  }
  ShowRomInfo(launcher, slot);
}

// The ROM slot one of whose information lines has that number, with the line's text.
std::optional<std::pair<const RomSlot*, RomText>> FindRomLine(int button) {
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (!choice.rom) {
      continue;
    }
    const int line = button - choice.rom->first_line_button;
    for (const RomText text : {RomText::kFullName, RomText::kPublisher, RomText::kInfo}) {
      if (line == static_cast<int>(text)) {
        return std::pair{&*choice.rom, text};
      }
    }
  }
  return std::nullopt;
}

// A choice's own button opens its selector or its input dialog.
PickedFile PickByButton(Launcher& launcher, const FileChoiceDeclaration& choice) {
  return choice.input == ChoiceInput::kTyped ? TypeFileName(launcher, choice) : ChooseFile(launcher, choice);
}

void Launch(Launcher& launcher) {
  Gui& gui = launcher.gui;
  RunOutcome outcome;
  const SaveFailures failures = LaunchEmulator(launcher, &outcome);
  RebuildScreen(launcher);
  ShowPointer(gui);
  gui.ClickedButton = -1;
  TellSaveFailures(launcher, failures);
  // A program refused for who may change it was found all right: its reason is told, not memory.
  if (launcher.settings.LaunchFailed && outcome.refused == ProgramTrust::kTrusted) {
    MessageBox(gui, 150, 250, "Low on memory. Can't run FMSX-DOS", "Ok", "", kAlertStyle);
  } else {
    TellRunReport(launcher, outcome);
  }
  launcher.settings.LaunchFailed = 0;
}

void Quit(Launcher& launcher) {
  launcher.settings.QuitRequested =
      MessageBox(launcher.gui, 200, 250, "Sure to kuit?", "Yes", "No!", kAlertStyle);
  TellSaveFailures(launcher,
                   WriteConfiguration(launcher.settings, launcher.dos(), launcher.unread_configuration));
}

}  // namespace

void PickFile(Launcher& launcher, const FileChoiceDeclaration& choice, const FilePick& pick) {
  const PickedFile picked = pick(choice);
  if (choice.rom) {
    PickRom(launcher, choice, picked);
    return;
  }
  StoreFileChoice(launcher.settings, choice, picked.directory, picked.name);
  ShowChangedFileChoice(launcher, choice);
}

void DispatchButton(Launcher& launcher) {
  const int8_t clicked = launcher.gui.ClickedButton;
  if (const OptionButton* option = FindOptionButton(clicked)) {
    ChangeOption(launcher, *option);
    return;
  }
  if (const FileChoiceDeclaration* choice = FindFileChoice(clicked)) {
    PickFile(launcher, *choice,
             [&launcher](const FileChoiceDeclaration& made) { return PickByButton(launcher, made); });
    return;
  }
  if (const auto [choice, drive] = FindDriveButton(clicked); choice != nullptr) {
    launcher.settings.*choice->field = drive->choice;
    ShowChangedFileChoice(launcher, *choice);
    return;
  }
  if (const auto rom_line = FindRomLine(clicked)) {
    EditRomText(launcher, *rom_line->first, rom_line->second);
    return;
  }
  switch (clicked) {
    case kLaunchButton:
      Launch(launcher);
      break;
    case kExitButton:
      Quit(launcher);
      break;
    case kSaveRomInfoButton:
      SaveRomInfoOfBothSlots(launcher);
      break;
    default:
      break;
  }
}

}  // namespace tolvex

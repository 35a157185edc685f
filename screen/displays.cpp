/*
 * Builds button captions from the launcher's settings and hands them to MakeButton under fixed
 * button numbers. What to show comes from declaration tables: OptionButton entries for the
 * options, FileChoices() for the files. The functions read the settings and store nothing in them,
 * so a caller stores a new value first and then calls the matching display. The Launch caption
 * depends on the ROM choices, which is why ShowFileFields ends by redrawing it.
 */
#include "screen/displays.h"

#include <string>

#include "gui/buttons.h"
#include "screen/layout.h"

namespace tolvex {

namespace {

// Joins the two without a separator, so a label that needs a blank must end in one, as "Launch "
// does and "File:" does not.
std::string Caption(std::string_view label, std::string_view value) {
  std::string caption(label);
  caption += value;
  return caption;
}

void ShowScreenButton(Launcher& launcher, uint16_t number, uint16_t x, uint16_t y, uint16_t width,
                      std::string_view caption) {
  MakeButton(launcher.gui, number, x, y, width, caption, "", kNoWindow);
}

}  // namespace

void ShowOptionButton(Launcher& launcher, const OptionButton& option) {
  const uint16_t value = option.setting.field.Get(launcher.settings);
  ShowScreenButton(launcher, option.button, option.x, option.y, option.width,
                   Caption(option.label, option.texts.Of(value, option.others)));
  if (option.hook == OptionHook::kFirstRomMapper) {
    ShowScreenButton(launcher, kSaveRomInfoButton, 256, 165, 4, "Save");
  }
}

void ShowOption(Launcher& launcher, uint8_t button) {
  if (const OptionButton* option = FindOptionButton(button)) {
    ShowOptionButton(launcher, *option);
  }
}

void ShowEmulatorType(Launcher& launcher) {
  ShowOption(launcher, kEmulatorTypeButton);
}

void ShowMegaromType(Launcher& launcher) {
  ShowOption(launcher, kMegaromTypeButton);
}

void ShowFileChoice(Launcher& launcher, const FileChoiceDeclaration& choice) {
  ShowScreenButton(launcher, choice.button, choice.x, choice.y, choice.width,
                   Caption(choice.label, launcher.settings.*choice.field));
}

void ShowFileFields(Launcher& launcher) {
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (choice.shown == ChoiceShown::kWithFileFields) {
      ShowFileChoice(launcher, choice);
    }
  }
  ShowLaunchButton(launcher);
}

void ShowChangedFileChoice(Launcher& launcher, const FileChoiceDeclaration& choice) {
  if (choice.shown == ChoiceShown::kWithFileFields) {
    ShowFileFields(launcher);
  } else {
    ShowFileChoice(launcher, choice);
  }
}

// The Launch button names the ROM the emulator starts with first, or the emulator itself.
void ShowLaunchButton(Launcher& launcher) {
  std::string caption = "Launch FMSX";
  // The first chosen ROM in table order wins: with the first ROM at kNoFile and the second set to
  // GAME.ROM, the caption becomes "Launch GAME.ROM". With no ROM chosen the caption above stays.
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (choice.rom && launcher.settings.*choice.field != kNoFile) {
      caption = Caption("Launch ", launcher.settings.*choice.field);
      break;
    }
  }
  MakeButton(launcher.gui, kLaunchButton, 305, 324, 32, caption, kEnterHotkey, kNoWindow);
}

// The file line is made under the name line's number and then redefined by it, so it stays on the screen
// looking like a button but answers no click.
void ShowRomInfo(Launcher& launcher, const RomSlot& slot) {
  const RomInfo& info = launcher.settings.*slot.record;
  const auto window = static_cast<int8_t>(slot.window);
  const uint16_t first = slot.first_line_button;
  Gui& gui = launcher.gui;
  MakeButton(gui, first, 0, 3, 31, Caption("File:", info.FileName), "", window);
  // A known name stands without a label, while the publisher and info lines keep theirs. "Unknown"
  // exists only in the caption; the record's field stays empty.
  MakeButton(gui, first, 0, 18, 31,
             info.FullName.empty() ? std::string("Name: Unknown") : info.FullName.str(), "", window);
  MakeButton(
      gui, first + 1, 0, 33, 31,
      info.Publisher.empty() ? std::string("Publisher: Unknown") : Caption("Publisher:", info.Publisher), "",
      window);
  MakeButton(gui, first + 2, 0, 48, 31,
             info.Info.empty() ? std::string("Info: Unknown") : Caption("Info:", info.Info), "", window);
}

}  // namespace tolvex

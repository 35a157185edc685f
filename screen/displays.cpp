/*
 * Builds captions from the current settings and hands them to MakeButton under fixed button
 * numbers, so showing a button again after a change replaces its text. No caption is kept between
 * calls. Option buttons take their place, label and texts from their OptionButton entry, while the
 * other buttons have theirs written out here. ShowFileFields ends with ShowLaunchButton, because
 * the Launch caption depends on the ROM names.
 */
#include "screen/displays.h"

#include <string>

#include "gui/buttons.h"
#include "screen/layout.h"

namespace tolvex {

namespace {

// Adds no space between the two, so a label that needs one must end with it: "Printer file: " and
// "None" give "Printer file: None", but "First rom-file:" and "GAME.ROM" give "First
// rom-file:GAME.ROM".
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
  // Tied to the hook rather than to ShowMegaromType, so Save is also drawn when ChangeOption
  // redraws the mapper button directly.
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

void ShowSoundLog(Launcher& launcher) {
  ShowScreenButton(launcher, kSoundLogFileButton, 48, 290, 30,
                   Caption("Sound Log: ", launcher.settings.SoundLogFile));
}

// Remakes all six fields whichever one changed, so callers need not say which. The rows are 15
// apart, from 90 to 165.
void ShowFileFields(Launcher& launcher) {
  const LauncherSettings& s = launcher.settings;
  ShowScreenButton(launcher, kFirstRomFileButton, 305, 90, 32, Caption("First rom-file:", s.FirstRomFile));
  ShowScreenButton(launcher, kSecondRomFileButton, 305, 105, 32,
                   Caption("Second rom-file:", s.SecondRomFile));
  ShowScreenButton(launcher, kDiskAFileButton, 305, 120, 27, Caption("Disk A image :", s.DiskAFile));
  ShowScreenButton(launcher, kDiskBFileButton, 305, 135, 27, Caption("Disk B image :", s.DiskBFile));
  ShowScreenButton(launcher, kTapeFileButton, 305, 150, 32, Caption("MSX TapeImage: ", s.TapeFile));
  ShowScreenButton(launcher, kPrinterFileButton, 305, 165, 32, Caption("Printer file: ", s.PrinterFile));
  ShowLaunchButton(launcher);
}

// The Launch button names the ROM the emulator starts with first, or the emulator itself.
void ShowLaunchButton(Launcher& launcher) {
  const LauncherSettings& s = launcher.settings;
  std::string caption = "Launch FMSX";
  // The first slot wins when both hold a ROM. With "None" first and GAME.ROM second the caption is
  // "Launch GAME.ROM"; with "None" in both it stays "Launch FMSX".
  if (s.FirstRomFile != kNoFile) {
    caption = Caption("Launch ", s.FirstRomFile);
  } else if (s.SecondRomFile != kNoFile) {
    caption = Caption("Launch ", s.SecondRomFile);
  }
  // Made directly because ShowScreenButton has no parameter for the hotkey.
  MakeButton(launcher.gui, kLaunchButton, 305, 324, 32, caption, kEnterHotkey, kNoWindow);
}

// The file line is made under the name line's number and then redefined by it, so it stays on the screen
// looking like a button but answers no click.
void ShowRomInfo(Launcher& launcher, int which) {
  if (which != 1 && which != 2) {
    return;
  }
  const RomInfo& info = which == 1 ? launcher.settings.FirstRomInfo : launcher.settings.SecondRomInfo;
  const int8_t window = which == 1 ? kFirstRomWindow : kSecondRomWindow;
  // The publisher and info lines use first + 1 and first + 2, so in each slot those button numbers
  // must directly follow the name button's, in that order, or DispatchButton would open the wrong
  // dialog.
  const uint16_t first = which == 1 ? kFirstRomNameButton : kSecondRomNameButton;
  Gui& gui = launcher.gui;
  MakeButton(gui, first, 0, 3, 31, Caption("File:", info.FileName), "", window);
  // A known name is shown without a label, unlike the publisher and info lines, which keep theirs.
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

#include "screen/dispatch.h"

#include <optional>
#include <string>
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
      LookUpPickedRom(launcher, s.FirstRomDirectory.empty() ? s.RomPath : s.FirstRomDirectory, s.FirstRomFile,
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
  for (const RomInfo* info : {&s.FirstRomInfo, &s.SecondRomInfo}) {
    if (info->FileName != kNoFile) {
      records.push_back(*info);
    }
  }
  if (records.empty()) {
    return;
  }
  if (const std::optional<SaveFailure> failure = SaveRomInfos(launcher.dos(), records)) {
    TellSaveFailures(launcher, {*failure});
  }
}

// The slot's old record is stored and the picked one read in one step, once the pick is known.
void ChooseRom(Launcher& launcher, int which, const FilePick& pick) {
  PickRom(launcher, which, pick(launcher.settings.RomPath.str() + "*.rom", "rom"));
}

void ChooseDisk(Launcher& launcher, FixedText<255>& disk, FixedText<255>& picked_in, const FilePick& pick) {
  disk = pick(launcher.settings.DiskPath.str() + "*.dsk", "dsk");
  picked_in = launcher.settings.DiskPath;
  ShowFileFields(launcher);
}

void ChooseTape(Launcher& launcher, const FilePick& pick) {
  LauncherSettings& s = launcher.settings;
  s.TapeFile = pick(s.TapePath.str() + "*.cas", "cas");
  s.TapeDirectory = s.TapePath;
  ShowFileFields(launcher);
}

enum class RomText { kFullName, kPublisher, kInfo };

// Escape in the dialog gives back the initial text, the field's own value, so the field stays as it was.
// The record's fields cut what is typed to their own widths.
void EditRomText(Launcher& launcher, int which, RomText text) {
  Gui& gui = launcher.gui;
  RomInfo& info = which == 1 ? launcher.settings.FirstRomInfo : launcher.settings.SecondRomInfo;
  const uint16_t x = which == 1 ? 70 : 320;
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
  ShowRomInfo(launcher, which);
}

std::string TypedFileName(Launcher& launcher, uint16_t x, uint16_t y, std::string_view current,
                          std::string_view title) {
  std::string name = InputDialog(launcher.gui, x, y, 12, current, title);
  return name.empty() ? std::string(kNoFile) : name;
}

void Launch(Launcher& launcher) {
  Gui& gui = launcher.gui;
  RunOutcome outcome;
  const SaveFailures failures = LaunchEmulator(launcher, &outcome);
  RebuildScreen(launcher);
  ShowPointer(gui);
  gui.ClickedButton = -1;
  TellSaveFailures(launcher, failures);
  if (launcher.settings.LaunchFailed) {
    MessageBox(gui, 150, 250, "Low on memory. Can't run FMSX-DOS", "Ok", "", kAlertStyle);
  } else {
    TellRunReport(launcher, outcome);
  }
  launcher.settings.LaunchFailed = 0;
}

void Quit(Launcher& launcher) {
  launcher.settings.QuitRequested =
      MessageBox(launcher.gui, 200, 250, "Sure to kuit?", "Yes", "No!", kAlertStyle);
  TellSaveFailures(launcher, WriteConfiguration(launcher.settings, launcher.dos()));
}

}  // namespace

void PickImage(Launcher& launcher, ImageSlot slot, const FilePick& pick) {
  LauncherSettings& s = launcher.settings;
  switch (slot) {
    case ImageSlot::kFirstRom:
      ChooseRom(launcher, 1, pick);
      break;
    case ImageSlot::kSecondRom:
      ChooseRom(launcher, 2, pick);
      break;
    case ImageSlot::kDiskA:
      ChooseDisk(launcher, s.DiskAFile, s.DiskADirectory, pick);
      break;
    case ImageSlot::kDiskB:
      ChooseDisk(launcher, s.DiskBFile, s.DiskBDirectory, pick);
      break;
    case ImageSlot::kTape:
      ChooseTape(launcher, pick);
      break;
  }
}

void DispatchButton(Launcher& launcher) {
  LauncherSettings& s = launcher.settings;
  const FilePick selector = [&launcher](std::string_view pattern, std::string_view kind) {
    return ChooseFile(launcher, pattern, kind);
  };
  if (const OptionButton* option = FindOptionButton(launcher.gui.ClickedButton)) {
    ChangeOption(launcher, *option);
    return;
  }
  switch (launcher.gui.ClickedButton) {
    case kFirstRomFileButton:
      PickImage(launcher, ImageSlot::kFirstRom, selector);
      break;
    case kSecondRomFileButton:
      PickImage(launcher, ImageSlot::kSecondRom, selector);
      break;
    case kLaunchButton:
      Launch(launcher);
      break;
    case kExitButton:
      Quit(launcher);
      break;
    case kDiskAFileButton:
      PickImage(launcher, ImageSlot::kDiskA, selector);
      break;
    case kDiskBFileButton:
      PickImage(launcher, ImageSlot::kDiskB, selector);
      break;
    case kTapeFileButton:
      PickImage(launcher, ImageSlot::kTape, selector);
      break;
    case kSaveRomInfoButton:
      SaveRomInfoOfBothSlots(launcher);
      break;
    case kDiskADriveAButton:
      s.DiskAFile = "A:";
      ShowFileFields(launcher);
      break;
    case kDiskADriveBButton:
      s.DiskAFile = "B:";
      ShowFileFields(launcher);
      break;
    case kDiskBDriveAButton:
      s.DiskBFile = "A:";
      ShowFileFields(launcher);
      break;
    case kDiskBDriveBButton:
      s.DiskBFile = "B:";
      ShowFileFields(launcher);
      break;
    case kFirstRomNameButton:
      EditRomText(launcher, 1, RomText::kFullName);
      break;
    case kFirstRomPublisherButton:
      EditRomText(launcher, 1, RomText::kPublisher);
      break;
    case kFirstRomInfoButton:
      EditRomText(launcher, 1, RomText::kInfo);
      break;
    case kSecondRomNameButton:
      EditRomText(launcher, 2, RomText::kFullName);
      break;
    case kSecondRomPublisherButton:
      EditRomText(launcher, 2, RomText::kPublisher);
      break;
    case kSecondRomInfoButton:
      EditRomText(launcher, 2, RomText::kInfo);
      break;
    case kPrinterFileButton:
      s.PrinterFile = TypedFileName(launcher, 380, 130, s.PrinterFile, "Printer");
      ShowFileFields(launcher);
      break;
    case kSoundLogFileButton:
      s.SoundLogFile = TypedFileName(launcher, 110, 170, s.SoundLogFile, "Soundlog");
      ShowSoundLog(launcher);
      break;
    default:
      break;
  }
}

}  // namespace tolvex

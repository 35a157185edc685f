#include "screen/choose_file.h"

#include "dialogs/file_selector.h"
#include "gui/buttons.h"
#include "gui/sliders.h"
#include "model/rom_database.h"
#include "model/rom_identification.h"
#include "screen/displays.h"
#include "screen/layout.h"
#include "screen/save_messages.h"

namespace tolvex {

namespace {

// The launcher's selector: at (180, 120) with 25 rows, whole rows shown, drives and directories offered
// without labels, the position kept between calls, a typed name taken only when it is listed.
std::string RunFileSelector(Gui& gui, std::string_view pattern) {
  return FileSelector(gui, 180, 120, 25, pattern, SelectorFlags{});
}

// The selector keeps the bare pattern as its directory when the pattern held none; that is no directory
// to remember.
void FollowDirectory(FixedText<255>& directory, std::string_view selector_directory) {
  if (selector_directory != directory.str() && !selector_directory.starts_with('*')) {
    directory = selector_directory;
  }
}

// ROMS.CFG's record always wins: only a ROM it does not know is looked for in the software database, so
// nothing the user typed or saved is ever replaced.
void IdentifyUnknownRom(Launcher& launcher, RomRecord record, std::string_view directory,
                        std::string_view name, RomInfo& info) {
  if (record == RomRecord::kNotFound && name != kNoFile) {
    IdentifyRom(launcher.rom_identification, launcher.dos(), std::string(directory) + std::string(name),
                info);
  }
}

}  // namespace

// Number 6 is left out: it is never made, and switched on its empty record would take a click at the
// screen's top-left corner and draw a stray button there.
void SetControlsActive(Launcher& launcher, bool on) {
  SetButtonsActive(launcher.gui, 0, kUnusedMainButton - 1, on);
  SetButtonsActive(launcher.gui, kUnusedMainButton + 1, LastMainButton(), on);
  for (uint8_t n = 0; n < DeclaredSliderCount(); ++n) {
    SetSliderActive(launcher.gui, n, on);
  }
}

void LookUpPickedRom(Launcher& launcher, std::string_view directory, std::string_view name, RomInfo& info) {
  IdentifyUnknownRom(launcher, LookUpRomInfo(launcher.dos(), name, info), directory, name, info);
}

void TakeChosenFile(Launcher& launcher, std::string_view name, std::string_view kind) {
  TakeChosenFile(launcher, name, kind, launcher.gui.SelectorDirectory.str());
}

void TakeChosenFile(Launcher& launcher, std::string_view /*name*/, std::string_view kind,
                    std::string_view selector_directory) {
  LauncherSettings& s = launcher.settings;
  if (kind == "rom") {
    FollowDirectory(s.RomPath, selector_directory);
  } else if (kind == "dsk") {
    FollowDirectory(s.DiskPath, selector_directory);
  } else if (kind == "cas") {
    FollowDirectory(s.TapePath, selector_directory);
  }
}

std::string ChooseFile(Launcher& launcher, std::string_view pattern, std::string_view kind) {
  SetControlsActive(launcher, false);
  std::string name = RunFileSelector(launcher.gui, pattern).substr(0, 20);
  if (name.empty()) {
    name = kNoFile;
  }
  if (name != kNoFile) {
    TakeChosenFile(launcher, name, kind);
  }
  SetControlsActive(launcher, true);
  return name;
}

void PickRom(Launcher& launcher, int which, std::string_view name) {
  LauncherSettings& s = launcher.settings;
  RomInfo& info = which == 1 ? s.FirstRomInfo : s.SecondRomInfo;
  (which == 1 ? s.FirstRomFile : s.SecondRomFile) = name;
  (which == 1 ? s.FirstRomDirectory : s.SecondRomDirectory) = s.RomPath;
  RomPick pick = PickRomInfo(launcher.dos(), info, name);
  info = pick.info;
  IdentifyUnknownRom(launcher, pick.record, s.RomPath.str(), name, info);
  if (name != kNoFile) {
    s.MegaromType = info.MegaromType;
    s.EmulatorType = info.EmulatorType;
    ShowEmulatorType(launcher);
    ShowMegaromType(launcher);
  }
  ShowRomInfo(launcher, which);
  ShowFileFields(launcher);
  if (pick.failure) {
    TellSaveFailures(launcher, {*pick.failure});
  }
}

}  // namespace tolvex

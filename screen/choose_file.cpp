#include "screen/choose_file.h"

#include "dialogs/file_selector.h"
#include "dialogs/message_box.h"
#include "dialogs/text_entry.h"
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
// The compressed files that hold an image the choice takes are listed after its plain images.
PickedFile RunFileSelector(Launcher& launcher, std::string_view pattern, const ChoiceFiles& files) {
  const DosView& dos = launcher.dos();
  const LaterFiles archives{.masks = files.archive_masks.Listed(), .takes = [&](const std::string& dos_path) {
                              const std::optional<std::string> host_path = dos.HostPath(dos_path);
                              return host_path && files.TakesFile(*host_path);
                            }};
  SelectorFlags flags;
  flags.later = &archives;
  return FileSelector(launcher.gui, launcher.selector, 180, 120, 25, pattern, flags);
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

bool PathFitsDos(const FileChoiceDeclaration& choice, std::string_view dos_path) {
  constexpr std::size_t kTextLimit = 255;
  return choice.line_key.size() + dos_path.size() <= kTextLimit;
}

void TellRefusedPick(Launcher& launcher, std::string_view text) {
  MessageBox(launcher.gui, 150, 250, text, "Ok", "", kAlertStyle);
}

PickedFile ChooseFile(Launcher& launcher, const FileChoiceDeclaration& choice) {
  SetControlsActive(launcher, false);
  const FixedText<255>* directory = DirectoryOf(launcher.settings, choice.directory);
  const std::string pattern =
      (directory != nullptr ? directory->str() : std::string()) + std::string(choice.files.mask);
  PickedFile picked = RunFileSelector(launcher, pattern, choice.files);
  picked.name = picked.name.substr(0, 20);
  if (picked.name.empty()) {
    picked.name = kNoFile;
  } else if (!PathFitsDos(choice, picked.directory + picked.name)) {
    TellRefusedPick(launcher, kPathTooLong);
    picked = PickedFile{.directory = {}, .name = std::string(kNoFile)};
  }
  SetControlsActive(launcher, true);
  return picked;
}

PickedFile TypeFileName(Launcher& launcher, const FileChoiceDeclaration& choice) {
  const TypedPrompt& prompt = choice.prompt;
  std::string name = InputDialog(launcher.gui, prompt.x, prompt.y, prompt.length,
                                 launcher.settings.*choice.field, prompt.title);
  return PickedFile{.directory = {}, .name = name.empty() ? std::string(kNoFile) : name};
}

void PickRom(Launcher& launcher, const FileChoiceDeclaration& choice, const PickedFile& picked) {
  LauncherSettings& s = launcher.settings;
  const RomSlot& slot = *choice.rom;
  RomInfo& info = s.*slot.record;
  StoreFileChoice(s, choice, picked.directory, picked.name);
  const FixedText<255>& name = s.*choice.field;
  RomPick pick = PickRomInfo(launcher.dos(), info, name);
  info = pick.info;
  IdentifyUnknownRom(launcher, pick.record, ChosenDirectory(s, choice), name, info);
  if (name != kNoFile) {
    s.MegaromType = info.MegaromType;
    s.EmulatorType = info.EmulatorType;
    ShowEmulatorType(launcher);
    ShowMegaromType(launcher);
  }
  ShowRomInfo(launcher, slot);
  ShowFileFields(launcher);
  if (pick.failure) {
    TellSaveFailures(launcher, {*pick.failure});
  }
}

}  // namespace tolvex

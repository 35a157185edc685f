#pragma once
// Making a file choice: the file selector over the choice's directory and mask, the input dialog for a typed
// name, and what a ROM brings along.
#include <string>
#include <string_view>

#include "dialogs/file_selector.h"
#include "model/file_choices.h"
#include "screen/launcher_context.h"

namespace tolvex {

// The selector over the choice's directory and mask. The name is cut to 20 characters, and is "None" when
// the user cancelled or accepted no name; the directory is where the selector accepted it. A file whose
// path would not reach the emulator whole is refused with a message, as if the pick was cancelled.
PickedFile ChooseFile(Launcher& launcher, const FileChoiceDeclaration& choice);
// The choice's input dialog, starting from the choice as it stands; an empty answer is "None". A typed
// name has no directory.
PickedFile TypeFileName(Launcher& launcher, const FileChoiceDeclaration& choice);

// A picked ROM's record: ROMS.CFG's, or for a name it does not hold, the new ROM's record with what the
// software database knows of the file of that name in the directory.
void LookUpPickedRom(Launcher& launcher, std::string_view directory, std::string_view name, RomInfo& info);

// What a ROM choice's pick ("None" for no ROM) does, once it is known: the slot's old record, with anything
// typed for it, is stored before it is replaced; the choice takes the pick as any choice does, and its
// record, as LookUpPickedRom finds it; a ROM brings its mapper and machine types along. One reading of
// ROMS.CFG serves it all. A record that could not be stored is told.
void PickRom(Launcher& launcher, const FileChoiceDeclaration& choice, const PickedFile& picked);

// Whether a file at this full DOS path reaches the emulator whole for the choice: a text holds 255
// characters, and a choice with an FMSX.CFG line has its path stand there behind the line's key.
bool PathFitsDos(const FileChoiceDeclaration& choice, std::string_view dos_path);
// The message box that tells a pick was refused.
void TellRefusedPick(Launcher& launcher, std::string_view text);
inline constexpr std::string_view kPathTooLong = "That path is too long for DOS";

// Switches every main-screen button but the unused 6, then the sliders, on or off; nothing is redrawn.
void SetControlsActive(Launcher& launcher, bool on);

}  // namespace tolvex

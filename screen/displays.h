#pragma once
// The buttons that show a setting's value in their caption: the option buttons, the file choices, the
// Launch button and the two ROM information windows. Each display (re)defines its button in place.
#include <cstdint>
#include <string_view>

#include "model/file_choices.h"
#include "model/option_declarations.h"
#include "screen/launcher_context.h"

namespace tolvex {

// An option button with its setting's value after its label; with its hook's companion (the megarom type's
// Save button).
void ShowOptionButton(Launcher& launcher, const OptionButton& option);
// The option button of that number; nothing for a number that is no option button's.
void ShowOption(Launcher& launcher, uint8_t button);
void ShowEmulatorType(Launcher& launcher);
void ShowMegaromType(Launcher& launcher);  // also the Save button beside it
// A file choice's button alone, its label and the choice as stored ("None" included).
void ShowFileChoice(Launcher& launcher, const FileChoiceDeclaration& choice);
// The choices shown with the file fields, in their order, then the Launch button.
void ShowFileFields(Launcher& launcher);
// What a change of the choice redraws: the file fields with the Launch button, or a choice shown alone.
void ShowChangedFileChoice(Launcher& launcher, const FileChoiceDeclaration& choice);
void ShowLaunchButton(Launcher& launcher);
// A ROM slot's record in the slot's window.
void ShowRomInfo(Launcher& launcher, const RomSlot& slot);

}  // namespace tolvex

#pragma once
// The buttons that show a setting's value in their caption: the option buttons, the file choices, the
// Launch button and the two ROM information windows. Each display (re)defines its button in place.
#include <cstdint>
#include <string_view>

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
void ShowSoundLog(Launcher& launcher);
// The ROM, disk, tape and printer fields, then the Launch button.
void ShowFileFields(Launcher& launcher);
void ShowLaunchButton(Launcher& launcher);
// which: 1 the first ROM in window 1, 2 the second in window 2; any other value draws nothing.
void ShowRomInfo(Launcher& launcher, int which);

}  // namespace tolvex

#pragma once
// DispatchButton: the action of each main-screen button.
#include <functional>

#include "dialogs/file_selector.h"
#include "model/file_choices.h"
#include "screen/launcher_context.h"

namespace tolvex {

// Acts on ClickedButton; a number without an action does nothing.
void DispatchButton(Launcher& launcher);

// How a file choice is made: given the choice, it gives the choice whole, directory and name ("None" for
// none), as the selector, the input dialog or a drop makes it.
using FilePick = std::function<PickedFile(const FileChoiceDeclaration& choice)>;

// One choice made the same way whoever picks: the settings take the pick (a ROM choice first stores its old
// ROM's record, and then takes the new ROM's), and the displays follow.
void PickFile(Launcher& launcher, const FileChoiceDeclaration& choice, const FilePick& pick);

}  // namespace tolvex

#pragma once
// DispatchButton: the action of each main-screen button.
#include "launcher/launcher_context.h"

namespace tolvex {

// Acts on ClickedButton; a number without an action does nothing.
void DispatchButton(Launcher& launcher);

}  // namespace tolvex

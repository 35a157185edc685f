#pragma once
// DispatchButton: the action of each main-screen button.
#include <functional>
#include <string>
#include <string_view>

#include "launcher/launcher_context.h"

namespace tolvex {

// Acts on ClickedButton; a number without an action does nothing.
void DispatchButton(Launcher& launcher);

// The image choices, each picked by its button's selector or by a file dropped on the window.
enum class ImageSlot { kFirstRom, kSecondRom, kDiskA, kDiskB, kTape };

// How the file is picked: given the selector's pattern (the kind's directory and mask) and the kind
// ("rom", "dsk" or "cas"), it gives the name, or "None", having taken the choice's directory and types
// along as ChooseFile does.
using FilePick = std::function<std::string(std::string_view pattern, std::string_view kind)>;

// One slot's choice the same way whoever picks: a ROM slot first stores its old ROM's record, and then
// takes the new ROM's; the slot keeps the directory the file was picked in; the displays follow.
void PickImage(Launcher& launcher, ImageSlot slot, const FilePick& pick);

}  // namespace tolvex

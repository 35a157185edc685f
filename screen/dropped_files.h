#pragma once
// Files dropped on the window: each is taken as if it had been picked in the selector of the image choice
// it is for, which its extension and the place it was dropped on decide.
#include <optional>
#include <string_view>

#include "launcher/launcher_context.h"
#include "screen/dispatch.h"

namespace tolvex {

// The choice a file dropped at screen pixel x, y is for, by its host name's extension (any case): a ROM
// image (.rom, .mx1, .mx2, .ri) is the first ROM, or the second over the second ROM's window or file
// button; a disk image (.dsk) is drive A, or B over drive B's buttons; a tape (.cas) is the tape. Nothing
// for any other file.
std::optional<ImageSlot> SlotForDrop(const Gui& gui, std::string_view host_name, int x, int y);

// Takes the files dropped since the last look, oldest first. A file that lies on no drive is refused with
// a message. Whatever is dropped while a message is up was meant for no choice and is let go.
void TakeDroppedFiles(Launcher& launcher);

}  // namespace tolvex

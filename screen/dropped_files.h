#pragma once
// Files dropped on the window: each is taken as if it had been picked in the selector of the image choice
// it is for, which its extension and the place it was dropped on decide.
#include <string_view>

#include "model/file_choices.h"
#include "screen/launcher_context.h"

namespace tolvex {

// The choice a file dropped at screen pixel x, y is for, by the extension (any case) of the image's name
// (its host name, or for a zip or gzip file the name of the image it holds) among the choices' drop
// extensions: of the choices that take it, the one over whose button, drive buttons or ROM window it was
// dropped, else the first (the first ROM, drive A). Null for a file no choice takes.
const FileChoiceDeclaration* ChoiceForDrop(const Gui& gui, std::string_view image_name, int x, int y);

// Takes the files dropped since the last look, oldest first; regular files only. A file that lies on no
// drive, that DOS can't name or whose path would not reach the emulator whole is refused with a message.
// Whatever is dropped while a message is up was meant for no choice and is let go.
void TakeDroppedFiles(Launcher& launcher);

}  // namespace tolvex

#pragma once
// Replacing a text file without ever leaving a cut one behind.
#include <string_view>

#include "platform/dos_view.h"

namespace tolvex {

// Writes contents to temporary_name in the current directory, flushes it, and renames it over name only when
// every byte reached the disk. On any failure the old file is left exactly as it was and the temporary is
// removed. True when name now holds contents.
bool ReplaceFileSafely(DosView& dos, std::string_view name, std::string_view temporary_name,
                       std::string_view contents);

}  // namespace tolvex

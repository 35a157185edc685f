#pragma once
// Whole files read into memory by their DOS paths.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_view.h"

namespace tolvex {

// The file's bytes, as ReadHostFile gives them, for a file named by its DOS path, found through the drive
// table and the short names.
std::optional<std::string> ReadDosFile(const DosView& dos, std::string_view dos_path, std::size_t max_bytes);

}  // namespace tolvex

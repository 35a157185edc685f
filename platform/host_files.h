#pragma once
// Whole files read into memory, by host path or by DOS path, for data the launcher looks into (a ROM image
// it identifies, a database it consults), never more than the caller allows.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_view.h"

namespace tolvex {

// The file's bytes; nothing when it is missing, is no regular file, cannot be read or holds more than
// max_bytes.
std::optional<std::string> ReadHostFile(const std::string& host_path, std::size_t max_bytes);
// The same for a file named by its DOS path, found through the drive table and the short names.
std::optional<std::string> ReadDosFile(const DosView& dos, std::string_view dos_path, std::size_t max_bytes);

}  // namespace tolvex

#pragma once
// Whole files read into memory, for data the launcher looks into (a ROM image it identifies, a database it
// consults), never more than the caller allows.
#include <cstddef>
#include <optional>
#include <string>

namespace tolvex {

// The file's bytes; nothing when it is missing, is no regular file, cannot be read or holds more than
// max_bytes.
std::optional<std::string> ReadHostFile(const std::string& host_path, std::size_t max_bytes);

}  // namespace tolvex

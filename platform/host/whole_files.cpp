/*
 * Reads a host file into a string through one open descriptor, taking its size first and then
 * reading until end of file, so the result has the length really read.
 */
#include "platform/host/whole_files.h"

#include <algorithm>

#include "platform/host/file_system.h"

namespace tolvex {

std::optional<std::string> ReadHostFile(const std::string& host_path, std::size_t max_bytes) {
  const OwnedFd file = OpenRegularHostFile(host_path);
  if (!file.Valid()) {
    return std::nullopt;
  }
  const std::optional<int64_t> size = SizeOfOpenHostFile(file);
  if (!size || static_cast<std::size_t>(*size) > max_bytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(*size), '\0');
  std::size_t filled = 0;
  // The file may grow while it is read: one byte more than allowed is asked for, to notice that.
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > max_bytes) {
        break;
      }
      // With a limit of 100 and a 100-byte file, the full buffer grows to 101 and a read of 0 then
      // proves the end.
      bytes.resize(std::min(max_bytes + 1, bytes.size() + 64 * 1024));
    }
    const std::ptrdiff_t got = ReadHostBytes(file, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      return std::nullopt;
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  if (filled > max_bytes) {
    return std::nullopt;
  }
  // Drops the unfilled zero bytes at the end.
  bytes.resize(filled);
  return bytes;
}

}  // namespace tolvex

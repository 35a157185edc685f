/*
 * Joins DOS path lookup to host file reading.
 */
#include "platform/dos/dos_files.h"

#include "platform/host/whole_files.h"

namespace tolvex {

std::optional<std::string> ReadDosFile(const DosView& dos, std::string_view dos_path, std::size_t max_bytes) {
  const std::optional<std::string> host_path = dos.HostPath(dos_path);
  // A wildcard or a missing name in the path ends here, before any read.
  if (!host_path) {
    return std::nullopt;
  }
  return ReadHostFile(*host_path, max_bytes);
}

}  // namespace tolvex

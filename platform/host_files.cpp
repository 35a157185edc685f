/*
 * Reads whole files under a byte limit, which is tested on the reported size first and on the
 * bytes really read at the end. The DOS variant only translates the path and leaves the rest to
 * the host one.
 */
#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos_host.h"

namespace tolvex {

std::optional<std::string> ReadHostFile(const std::string& host_path, std::size_t max_bytes) {
  const int fd = OpenRegularHostFile(host_path, O_RDONLY);
  if (fd < 0) {
    return std::nullopt;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) > max_bytes) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t filled = 0;
  // The file may grow while it is read: one byte more than allowed is asked for, to notice that.
  for (;;) {
    // A full buffer does not prove the end of the file, only a read of 0 bytes does. With
    // max_bytes 100 and a 100-byte file, the buffer grows to 101 and the next read returns 0.
    if (filled == bytes.size()) {
      if (bytes.size() > max_bytes) {
        break;
      }
      bytes.resize(std::min(max_bytes + 1, bytes.size() + 64 * 1024));
    }
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (filled > max_bytes) {
    return std::nullopt;
  }
  // Cuts off the part of the buffer that no read has filled.
  bytes.resize(filled);
  return bytes;
}

std::optional<std::string> ReadDosFile(const DosView& dos, std::string_view dos_path, std::size_t max_bytes) {
  const std::optional<std::string> host_path = dos.HostPath(dos_path);
  if (!host_path) {
    return std::nullopt;
  }
  return ReadHostFile(*host_path, max_bytes);
}

}  // namespace tolvex

#include "tools/openmsx_bridge/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tolvex {

RegularFileText ReadRegularFile(const std::string& host_path) {
  RegularFileText result;
  // Without O_NONBLOCK the open itself would wait on a FIFO; the type is then checked on what was opened,
  // so a name changed in between cannot slip a different file past the check.
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result.fault = errno == ENOENT || errno == ENOTDIR ? FileReadFault::kMissing : FileReadFault::kUnreadable;
    result.reason = std::strerror(errno);
    return result;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    result.fault = FileReadFault::kNotAFile;
    result.reason = S_ISDIR(status.st_mode) ? "a folder, not a file" : "not a regular file";
    return result;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      result.text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      result.fault = FileReadFault::kUnreadable;
      result.reason = std::strerror(errno);
      result.text.clear();
      break;
    }
  }
  ::close(fd);
  return result;
}

}  // namespace tolvex

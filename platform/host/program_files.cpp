#include "platform/host/program_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tolvex {

HostProgramKind HostProgramKindOf(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return HostProgramKind::kNotAFile;
  }
  const bool runnable =
      (info.st_mode & 0111) != 0 && ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return runnable && errno == EACCES ? HostProgramKind::kRunnable : HostProgramKind::kForeign;
  }
  char head[4] = {};
  ssize_t count;
  do {
    count = ::read(fd, head, sizeof head);
  } while (count < 0 && errno == EINTR);
  ::close(fd);
  const std::string_view start(head, count > 0 ? static_cast<std::size_t>(count) : 0);
  if (start == std::string_view("\x7f"
                                "ELF",
                                4) ||
      start.starts_with("#!")) {
    return runnable ? HostProgramKind::kRunnable : HostProgramKind::kWithoutRunBit;
  }
  return HostProgramKind::kForeign;
}

}  // namespace tolvex

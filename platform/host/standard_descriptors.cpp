#include "platform/host/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tolvex {

bool OpenClosedStandardDescriptors() {
  for (int wanted = 0; wanted <= 2; ++wanted) {
    if (::fcntl(wanted, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    // The lowest free number is taken, which is this one: the lower ones are open by now.
    const int fd = ::open("/dev/null", O_RDWR);
    if (fd < 0) {
      return false;
    }
    if (fd != wanted) {
      const bool moved = ::dup2(fd, wanted) == wanted;
      ::close(fd);
      if (!moved) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace tolvex

/*
 * Closes a held descriptor once and reports the result.
 */
#include "platform/host/owned_fd.h"

#include <unistd.h>

namespace tolvex {

int OwnedFd::Close() {
  if (fd_ < 0) {
    return 0;
  }
  // Emptied first, so even a failed close isn't repeated.
  return ::close(std::exchange(fd_, -1));
}

}  // namespace tolvex

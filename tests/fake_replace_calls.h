#pragma once
// The host's calls of a file's replacement and its lock, but for a disk that takes only so many bytes more
// and a clock that moves only while a lock is waited for: a full disk and a lock's whole patience, in no
// time and without a real full disk.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <optional>

#include "platform/host/file_replace.h"

namespace tolvex::tests {

class FakeReplaceCalls : public HostReplaceCalls {
 public:
  // While set, the bytes the disk still takes, counted down across writes; a write beyond them fails as
  // on a full disk.
  std::optional<std::size_t> room;
  // The time waited for locks so far.
  std::chrono::milliseconds waited{0};

  std::ptrdiff_t Write(int fd, const char* bytes, std::size_t count) override {
    if (!room) {
      return HostReplaceCalls::Write(fd, bytes, count);
    }
    if (*room == 0 && count > 0) {
      errno = ENOSPC;
      return -1;
    }
    const std::ptrdiff_t written = HostReplaceCalls::Write(fd, bytes, std::min(count, *room));
    if (written > 0) {
      *room -= static_cast<std::size_t>(written);
    }
    return written;
  }
  std::chrono::steady_clock::time_point Now() override {
    return std::chrono::steady_clock::time_point() + waited;
  }
  void Pause(std::chrono::milliseconds pause) override { waited += pause; }
};

}  // namespace tolvex::tests

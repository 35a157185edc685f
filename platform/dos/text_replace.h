#pragma once
// A text file of the current directory written anew, and the lock of its read-change-write.
#include "platform/host/file_replace.h"
#include "platform/host/owned_fd.h"

namespace tolvex {

// A read-change-write of one text file, held against every other that takes the same lock, in this
// process or another. The lock is on the folder the file really lives in, so that it covers a file not
// made yet and outlasts the renames that replace it. Advisory: only those who lock wait for it.
class TextFileLock {
 public:
  // Without a valid descriptor the file system keeps no locks: the change then goes ahead unguarded.
  explicit TextFileLock(OwnedFd lock) : lock_(std::move(lock)) {}

 private:
  OwnedFd lock_;
};

}  // namespace tolvex

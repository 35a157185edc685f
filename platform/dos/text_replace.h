#pragma once
// A text file of the current directory written anew, and the lock of its read-change-write.
#include "platform/host/file_replace.h"

namespace tolvex {

// A read-change-write of one text file, held against every other that takes the same lock, in this
// process or another, until this goes. The lock lives in the folder the file really lives in, so that it
// covers a file not made yet and outlasts the renames that replace it. Advisory: only those who lock wait
// for it.
class TextFileLock {
 public:
  explicit TextFileLock(HostFileLock lock) : lock_(std::move(lock)) {}

  // kNone when the lock is held, or when none is needed since the file can't be written anyway; kBusy
  // when another held it past the patience; kUnlockable when no lock can be had in that folder.
  ReplaceError Error() const { return lock_.error; }

 private:
  HostFileLock lock_;
};

}  // namespace tolvex

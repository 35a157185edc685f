#pragma once
// A host file written anew with no moment at which it is cut or shared with another writer, and the lock
// that makes a read-change-write of it one step against other programs.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/owned_fd.h"

namespace tolvex {

// Why a file could not be written anew.
enum class ReplaceError : uint8_t {
  kNone,
  kReadOnly,        // this user may not write the file: it is left as it is, as DOS would leave it
  kNotAFile,        // a directory, a device or a pipe has the name
  kForeignLink,     // a symbolic link another user made; following it would write wherever they chose
  kBrokenLink,      // a link that leads nowhere: a loop, or into a folder that is not there
  kFolderReadOnly,  // no new file can be made in the folder the file lives in
  kDiskFull,
  kWriteFailed,  // any other error of the host while the new text was written or put in place
  kBusy,         // another program held the file's lock and did not let it go in time
  kUnreadable,   // the file is there but cannot be read, so it cannot be changed
};

// How many bytes the writes may put on the disk in all, and how many they did; without a most, as many as
// the disk takes.
struct WriteAllowance {
  std::optional<std::size_t> most_bytes;
  std::size_t written = 0;
};

// Writes contents as the file's new version: into a new file that only this call made, beside the file
// (beside the file a link of this user's points to, so that the link stays), flushed to the disk, given
// the old file's mode and, where the host permits, its owner, then renamed over it. Readers see the old
// version or the new one, whole; on any failure the old file is left as it was.
ReplaceError ReplaceHostFile(const std::string& name, std::string_view contents, WriteAllowance& allowance);

// Takes the lock of a read-change-write of the file, on the folder it really lives in, waiting for
// another holder at most `patience`. Nothing when another held it all that time; a descriptor that is
// not valid when no lock can be taken there (the file can't be written, or its file system keeps no
// locks), in which case the change goes ahead unguarded.
std::optional<OwnedFd> LockFolderOfHostFile(const std::string& name, std::chrono::milliseconds patience);

}  // namespace tolvex

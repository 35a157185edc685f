#pragma once
// A host file written anew with no moment at which it is cut or shared with another writer, and the lock
// that makes a read-change-write of it one step against other programs.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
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
  kFolderGone,   // the folder the file lives in was removed (the working folder, say)
  kForeignFile,  // another user's file, which this user may not replace
  kTooLarge,     // the file is beyond any size the launcher reads: it is kept as it is
  kNoMemory,     // the host had no memory left for the save
  kAbandoned,    // the writer of the new version gave it up before its end: the old one stays
  kUnlockable,   // the lock of its read-change-write cannot be had in that folder
};

// The host calls of a replacement and its lock that can fail or make it wait, behind one interface, so that
// a test can have the disk run out of room, or wait out a lock, without a full disk or the real wait.
class ReplaceCalls {
 public:
  virtual ~ReplaceCalls() = default;
  // As write(2): the count written, or -1 with errno set.
  virtual std::ptrdiff_t Write(int fd, const char* bytes, std::size_t count) = 0;
  // One attempt at the exclusive lock of an open folder or lock file, not waiting: 0, or -1 with errno set as
  // flock(2) sets it.
  virtual int TryLock(int fd) = 0;
  // The clock a lock is waited for by, and a pause between attempts.
  virtual std::chrono::steady_clock::time_point Now() = 0;
  virtual void Pause(std::chrono::milliseconds pause) = 0;
};

// The host's own calls.
class HostReplaceCalls : public ReplaceCalls {
 public:
  std::ptrdiff_t Write(int fd, const char* bytes, std::size_t count) override;
  int TryLock(int fd) override;
  std::chrono::steady_clock::time_point Now() override;
  void Pause(std::chrono::milliseconds pause) override;
};

// The host's own calls, for every replacement the program makes.
ReplaceCalls& HostCalls();

// Where the new version of a file is written, piece by piece; the pieces are gathered and written in
// blocks, so that a text of any length goes to the disk with memory that does not grow with it.
class NewVersionWriter {
 public:
  virtual ~NewVersionWriter() = default;
  virtual void Write(std::string_view text) = 0;
  // True once a write failed: what follows is dropped, and the old version stays.
  virtual bool Failed() const = 0;
};
// Gives the new version's text to the writer; false to give up the new version.
using NewVersionText = std::function<bool(NewVersionWriter&)>;

// Writes contents as the file's new version: into a new file that only this call made, beside the file
// (beside the file a link of this user's points to, so that the link stays), flushed to the disk, given
// the old file's mode and, where the host permits, its owner, then renamed over it. Readers see the old
// version or the new one, whole; on any failure the old file is left as it was.
//
// Temporaries beside the file that earlier writes of it left when they were killed are removed first:
// hidden names of this form, this user's, that no running write holds (each write holds an exclusive
// lock on its temporary until it has been renamed; the host lets go of a killed process's locks).
ReplaceError ReplaceHostFile(const std::string& name, std::string_view contents, ReplaceCalls& calls);
// The same, with the new version's text given piece by piece: kAbandoned when text gave it up.
ReplaceError ReplaceHostFile(const std::string& name, const NewVersionText& text, ReplaceCalls& calls);

// A file opened for reading only through links this user or the super-user made: another user's link
// may lead to a file of this user's that its maker can't read, and what is read through it must never
// reach a file they can. Without a valid descriptor, `refusal` says why: kNone when nothing has the
// name (or a link of the user's leads to nothing yet), kForeignLink, kBrokenLink, kNotAFile (a folder,
// a device, a pipe) or kUnreadable.
struct HostReading {
  OwnedFd file;
  ReplaceError refusal = ReplaceError::kNone;
};
HostReading OpenHostFileToRead(const std::string& name);

// The lock of a read-change-write, held while this lives.
struct HostFileLock {
  ReplaceError error = ReplaceError::kNone;  // kBusy, kUnlockable, or kNone when it is held or not needed
  OwnedFd folder;                            // the folder's own flock, where the folder may be read
  OwnedFd lock_file;
};

// The name of the file beside the changed one whose flock is the lock: it needs no right to list the
// folder, only to enter it.
inline constexpr std::string_view kLockFileName = ".tolvex.lock";

// Takes the lock of a read-change-write of the file, in the folder it really lives in, waiting for
// another holder at most `patience` by the clock of `calls`, which also make the attempts: an flock on
// kLockFileName there, made when missing, and before it the flock on the folder itself where the folder can
// be opened for reading, which is the lock earlier launchers took. kBusy when another held it all that time;
// kUnlockable when the lock file is not one that can be opened and locked (a link, a folder, another user's
// file this user may not open, a file system without locks). No lock is needed, and none is taken, when the
// file itself can't be written or no file can be made in its folder: the change fails there and says why.
HostFileLock LockHostFileChange(const std::string& name, std::chrono::milliseconds patience,
                                ReplaceCalls& calls);

}  // namespace tolvex

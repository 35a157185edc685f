#include "platform/host/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "platform/host/file_system.h"

namespace tolvex {

namespace {

// As many links in a row as the host itself follows before it calls them a loop.
constexpr int kMostLinks = 40;
constexpr auto kLockRetry = std::chrono::milliseconds(2);
constexpr int kTemporaryTries = 100;
constexpr std::size_t kWriteBlock = 64 * 1024;
constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The file a name stands for, every link of the name followed.
struct Target {
  ReplaceError error = ReplaceError::kNone;
  std::string path;
  bool exists = false;
  bool through_link = false;  // the name was a link: a missing folder is where the link points
  struct stat info {};
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastPartOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is followed only when this user or the super-user made it. A link that another user put into
// a folder both may write would otherwise have this program overwrite any file that user chose, with
// this program's rights: run by the super-user, any file at all.
Target FindTarget(const std::string& name) {
  Target target;
  target.path = name;
  const uid_t user = ::geteuid();
  for (int links = 0; links <= kMostLinks; ++links) {
    if (::lstat(target.path.c_str(), &target.info) != 0) {
      // A name that is not there yet is a new file; a link into a folder that is missing shows as such
      // when the temporary cannot be made there.
      if (errno != ENOENT) {
        target.error = links > 0 || errno == ELOOP ? ReplaceError::kBrokenLink : ReplaceError::kWriteFailed;
      }
      return target;
    }
    if (S_ISREG(target.info.st_mode)) {
      target.exists = true;
      return target;
    }
    if (!S_ISLNK(target.info.st_mode)) {
      target.error = ReplaceError::kNotAFile;
      return target;
    }
    if (target.info.st_uid != user && target.info.st_uid != 0) {
      target.error = ReplaceError::kForeignLink;
      return target;
    }
    char points_to[PATH_MAX];
    const ssize_t length = ::readlink(target.path.c_str(), points_to, sizeof points_to);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof points_to) {
      target.error = ReplaceError::kBrokenLink;
      return target;
    }
    const std::string next(points_to, static_cast<std::size_t>(length));
    target.through_link = true;
    target.path = next.starts_with('/') ? next : FolderOf(target.path) + "/" + next;
  }
  target.error = ReplaceError::kBrokenLink;
  return target;
}

ReplaceError WriteErrorOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return ReplaceError::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return ReplaceError::kFolderReadOnly;
    case ENOENT:
    case ENOTDIR:
      return ReplaceError::kBrokenLink;
    case EISDIR:
      return ReplaceError::kNotAFile;
    default:
      return ReplaceError::kWriteFailed;
  }
}

// The hidden name beside the file that its temporaries begin with (the DOS view never shows dot-files): the
// file's own name, cut so that a temporary's stays within the host's limit of 255 bytes.
std::string TemporaryStem(const std::string& file_path) {
  return "." + LastPartOf(file_path).substr(0, 200) + ".";
}

bool IsTemporaryName(std::string_view name, std::string_view stem) {
  if (name.size() != stem.size() + kRandomLetters || !name.starts_with(stem)) {
    return false;
  }
  return name.substr(stem.size()).find_first_not_of(kLetters) == std::string_view::npos;
}

// A temporary of the file that a write of this user's left when it was killed. Only a regular file of
// this user's is taken, and only once its lock is had: a running write holds the lock from the moment it
// made the file until it has renamed it, and a file system that keeps no locks gives none, so that
// nothing is removed there. The name is checked to be that very file again before it goes.
void RemoveIfLeft(int folder, const char* name) {
  int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    fd = ::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }
  const OwnedFd file(fd);
  struct stat held {};
  if (!file.Valid() || ::fstat(file.Get(), &held) != 0 || !S_ISREG(held.st_mode) ||
      held.st_uid != ::geteuid() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
    return;
  }
  struct stat named {};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
      named.st_ino == held.st_ino) {
    ::unlinkat(folder, name, 0);
  }
}

void RemoveLeftTemporaries(const std::string& file_path) {
  DIR* listing = ::opendir(FolderOf(file_path).c_str());
  if (listing == nullptr) {
    return;
  }
  const std::string stem = TemporaryStem(file_path);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    if (IsTemporaryName(entry->d_name, stem)) {
      names.emplace_back(entry->d_name);
    }
  }
  for (const std::string& name : names) {
    RemoveIfLeft(::dirfd(listing), name.c_str());
  }
  ::closedir(listing);
}

// A random hidden name beside the file, made with O_EXCL, which also refuses a link: whatever anyone put
// into the folder before, the file is this call's own. It is locked at once, and held locked until it has
// taken the file's place, so that another launcher's clean-up leaves it alone; one that took it in the
// moment before the lock has removed it, and another is made.
int CreateTemporary(const Target& target, mode_t mode, std::string& temporary_path, ReplaceError& error) {
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  const std::string stem = FolderOf(target.path) + "/" + TemporaryStem(target.path);
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    temporary_path = stem;
    for (std::size_t i = 0; i < kRandomLetters; ++i) {
      temporary_path += kLetters[pick(random)];
    }
    const int fd = ::open(temporary_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) {
        continue;
      }
      // A file that is no link, in a folder that is not there: the folder was removed, as a working
      // folder can be while the program runs in it.
      error = errno == ENOENT && !target.through_link ? ReplaceError::kFolderGone : WriteErrorOf(errno);
      return -1;
    }
    struct stat made {};
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    if (::fstat(fd, &made) == 0 && made.st_nlink == 0) {
      ::close(fd);
      continue;
    }
    return fd;
  }
  error = ReplaceError::kWriteFailed;
  return -1;
}

// The new version's pieces gathered into blocks and written through the calls.
class BlockWriter final : public NewVersionWriter {
 public:
  BlockWriter(int fd, ReplaceCalls& calls) : fd_(fd), calls_(calls) { block_.reserve(kWriteBlock); }

  void Write(std::string_view text) override {
    while (!text.empty() && error_ == ReplaceError::kNone) {
      const std::size_t take = std::min(kWriteBlock - block_.size(), text.size());
      block_.append(text.substr(0, take));
      text.remove_prefix(take);
      if (block_.size() == kWriteBlock) {
        Flush();
      }
    }
  }
  bool Failed() const override { return error_ != ReplaceError::kNone; }

  ReplaceError Finish() {
    Flush();
    return error_;
  }

 private:
  void Flush() {
    std::size_t done = 0;
    while (done < block_.size() && error_ == ReplaceError::kNone) {
      const std::ptrdiff_t count = calls_.Write(fd_, block_.data() + done, block_.size() - done);
      if (count > 0) {
        done += static_cast<std::size_t>(count);
      } else if (count == 0) {
        error_ = ReplaceError::kWriteFailed;
      } else if (errno != EINTR) {
        error_ = WriteErrorOf(errno);
      }
    }
    block_.clear();
  }

  int fd_;
  ReplaceCalls& calls_;
  std::string block_;
  ReplaceError error_ = ReplaceError::kNone;
};

// Whether this user can give a new file the old one's owner: the old file is its own, or it is the
// super-user.
bool KeepsOwner(const struct stat& old) {
  const uid_t user = ::geteuid();
  return old.st_uid == user || user == 0;
}

// The group alone is kept when the owner cannot be: in a folder a group shares, its members can then
// still reach the file. The old mode goes only to a file that has the old owner: it is what that owner
// gave themself and the others, and another member's file shared with everyone must not make this
// user's own file writable by everyone. Such a file keeps the mode it was made with, this user's default.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  if (!KeepsOwner(old) || (::fchown(fd, old.st_uid, old.st_gid) != 0)) {
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
      // Not a group of this user's: the file is in this user's own group, as any file this user makes.
    }
  }
  struct stat now;
  if (::fstat(fd, &now) == 0 && now.st_uid == old.st_uid) {
    // A text file has no use for set-id bits, and a program run by the super-user must not make them.
    ::fchmod(fd, old.st_mode & 0777);
  }
}

}  // namespace

std::ptrdiff_t HostReplaceCalls::Write(int fd, const char* bytes, std::size_t count) {
  return ::write(fd, bytes, count);
}

int HostReplaceCalls::TryLock(int fd) {
  return ::flock(fd, LOCK_EX | LOCK_NB);
}

std::chrono::steady_clock::time_point HostReplaceCalls::Now() {
  return std::chrono::steady_clock::now();
}

void HostReplaceCalls::Pause(std::chrono::milliseconds pause) {
  std::this_thread::sleep_for(pause);
}

ReplaceCalls& HostCalls() {
  static HostReplaceCalls calls;
  return calls;
}

ReplaceError ReplaceHostFile(const std::string& name, std::string_view contents, ReplaceCalls& calls) {
  return ReplaceHostFile(
      name,
      [contents](NewVersionWriter& writer) {
        writer.Write(contents);
        return true;
      },
      calls);
}

ReplaceError ReplaceHostFile(const std::string& name, const NewVersionText& text, ReplaceCalls& calls) {
  const Target target = FindTarget(name);
  if (target.error != ReplaceError::kNone) {
    return target.error;
  }
  if (target.exists) {
    if (const auto entry = InspectHostPath(target.path); entry && !entry->writable) {
      return ReplaceError::kReadOnly;
    }
  }
  RemoveLeftTemporaries(target.path);
  std::string temporary;
  ReplaceError error = ReplaceError::kNone;
  // A new file is made as any other, under the user's umask, and so is the replacement of another user's
  // file, which this user can't give its owner; the replacement of an old file that keeps its owner is
  // private until it has the old file's mode, so that no one may open it who could not read the old file.
  const bool private_until_moded = target.exists && KeepsOwner(target.info);
  const int fd = CreateTemporary(target, private_until_moded ? 0600 : 0666, temporary, error);
  if (fd < 0) {
    return error;
  }
  if (target.exists) {
    TakeOwnerAndMode(fd, target.info);
  }
  // The lock goes with every descriptor of the open file: this one keeps it while the temporary is
  // closed (whose errors still count) and renamed.
  const OwnedFd lock(::dup(fd));
  try {
    BlockWriter writer(fd, calls);
    if (!text(writer) && !writer.Failed()) {
      error = ReplaceError::kAbandoned;
    }
    if (const ReplaceError written = writer.Finish(); error == ReplaceError::kNone) {
      error = written;
    }
  } catch (const std::bad_alloc&) {
    error = ReplaceError::kNoMemory;
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  // Only what reached the disk counts: the new text is synced before it takes the file's place.
  if (error == ReplaceError::kNone && ::fsync(fd) != 0) {
    error = WriteErrorOf(errno);
  }
  if (::close(fd) != 0 && error == ReplaceError::kNone) {
    error = WriteErrorOf(errno);
  }
  if (error == ReplaceError::kNone && ::rename(temporary.c_str(), target.path.c_str()) != 0) {
    // In a folder where anyone may make files but only their owners remove them, another user's file
    // cannot be replaced, though it may be written.
    const bool foreign =
        (errno == EPERM || errno == EACCES) && target.exists && target.info.st_uid != ::geteuid();
    error = foreign ? ReplaceError::kForeignFile : WriteErrorOf(errno);
  }
  if (error != ReplaceError::kNone) {
    ::unlink(temporary.c_str());
  }
  return error;
}

HostReading OpenHostFileToRead(const std::string& name) {
  HostReading reading;
  const Target target = FindTarget(name);
  if (target.error != ReplaceError::kNone) {
    reading.refusal = target.error == ReplaceError::kWriteFailed ? ReplaceError::kUnreadable : target.error;
    return reading;
  }
  if (!target.exists) {
    return reading;
  }
  // The file the links led to is opened without following a link of its own name: one put there since
  // it was looked at was never checked. Opened without waiting, so that a pipe put there can't block.
  reading.file = OwnedFd(::open(target.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  if (!reading.file.Valid()) {
    reading.refusal = errno == ENOENT  ? ReplaceError::kNone
                      : errno == ELOOP ? ReplaceError::kForeignLink
                                       : ReplaceError::kUnreadable;
    return reading;
  }
  struct stat info;
  if (::fstat(reading.file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      ::fcntl(reading.file.Get(), F_SETFL, 0) != 0) {
    reading.file = OwnedFd();
    reading.refusal = ReplaceError::kNotAFile;
  }
  return reading;
}

namespace {

enum class Flocked { kHeld, kBusy, kNoLocks };

Flocked FlockBefore(const OwnedFd& fd, std::chrono::steady_clock::time_point deadline, ReplaceCalls& calls) {
  for (;;) {
    if (calls.TryLock(fd.Get()) == 0) {
      return Flocked::kHeld;
    }
    const int error = errno;
    if (error == EINTR) {
      continue;
    }
    if (error != EWOULDBLOCK) {
      return Flocked::kNoLocks;
    }
    if (calls.Now() >= deadline) {
      return Flocked::kBusy;
    }
    calls.Pause(kLockRetry);
  }
}

// The lock file, made readable by everyone whatever this user's umask: everyone who may change a file
// of the folder must be able to open it, and an flock needs no more than a descriptor for reading. It
// holds nothing. Nothing when the folder takes no new file, which no change could then make either.
std::optional<OwnedFd> OpenLockFile(const std::string& path) {
  // Made, or opened when it is there; someone may take it away in between, however rarely.
  for (int attempt = 0; attempt < 3; ++attempt) {
    OwnedFd made(
        ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0444));
    if (made.Valid()) {
      ::fchmod(made.Get(), 0444);
      return made;
    }
    // Whatever keeps the lock file from being made keeps the change's new file from being made too.
    if (errno != EEXIST) {
      return std::nullopt;
    }
    OwnedFd found(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (found.Valid()) {
      return ::fstat(found.Get(), &info) == 0 && S_ISREG(info.st_mode) ? std::move(found) : OwnedFd();
    }
    if (errno != ENOENT) {
      return OwnedFd();
    }
  }
  return OwnedFd();
}

}  // namespace

HostFileLock LockHostFileChange(const std::string& name, std::chrono::milliseconds patience,
                                ReplaceCalls& calls) {
  HostFileLock lock;
  const Target target = FindTarget(name);
  // A file that cannot be written needs no lock: its change fails, and says why.
  if (target.error != ReplaceError::kNone) {
    return lock;
  }
  const std::string folder = FolderOf(target.path);
  std::optional<OwnedFd> lock_file = OpenLockFile(folder + "/" + std::string(kLockFileName));
  if (!lock_file) {
    return lock;
  }
  if (!lock_file->Valid()) {
    lock.error = ReplaceError::kUnlockable;
    return lock;
  }
  const auto deadline = calls.Now() + patience;
  // The folder's flock first and the lock file's second, always in this order: a launcher that waits
  // for the folder then holds nothing another could be waiting for. A folder this user may not read, or
  // one whose file system keeps no locks on folders, has the lock file alone.
  lock.folder = OwnedFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (lock.folder.Valid()) {
    switch (FlockBefore(lock.folder, deadline, calls)) {
      case Flocked::kHeld:
        break;
      case Flocked::kBusy:
        return HostFileLock{ReplaceError::kBusy, {}, {}};
      case Flocked::kNoLocks:
        lock.folder = OwnedFd();
        break;
    }
  }
  switch (FlockBefore(*lock_file, deadline, calls)) {
    case Flocked::kHeld:
      lock.lock_file = std::move(*lock_file);
      return lock;
    case Flocked::kBusy:
      return HostFileLock{ReplaceError::kBusy, {}, {}};
    case Flocked::kNoLocks:
      break;
  }
  return HostFileLock{ReplaceError::kUnlockable, {}, {}};
}

}  // namespace tolvex

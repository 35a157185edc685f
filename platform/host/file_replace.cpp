#include "platform/host/file_replace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

#include "platform/host/file_system.h"

namespace tolvex {

namespace {

// As many links in a row as the host itself follows before it calls them a loop.
constexpr int kMostLinks = 40;
constexpr auto kLockRetry = std::chrono::milliseconds(2);
constexpr int kTemporaryTries = 100;

// The file a name stands for, every link of the name followed.
struct Target {
  ReplaceError error = ReplaceError::kNone;
  std::string path;
  bool exists = false;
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

// A hidden name beside the file (the DOS view never shows dot-files), random, and made with O_EXCL, which
// also refuses a link: whatever anyone put into the folder before, the file is this call's own.
int CreateTemporary(const std::string& file_path, mode_t mode, std::string& temporary_path,
                    ReplaceError& error) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  // The file's own name, cut so that the temporary's stays within the host's limit of 255 bytes.
  const std::string stem = FolderOf(file_path) + "/." + LastPartOf(file_path).substr(0, 200) + ".";
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    temporary_path = stem;
    for (int i = 0; i < 6; ++i) {
      temporary_path += kLetters[pick(random)];
    }
    const int fd = ::open(temporary_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      return fd;
    }
    if (errno != EEXIST) {
      error = WriteErrorOf(errno);
      return -1;
    }
  }
  error = ReplaceError::kWriteFailed;
  return -1;
}

// The group alone is kept when the owner cannot be: in a folder a group shares, its members can then
// still write the file.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Not permitted: the file is this user's, as any file this user makes.
  }
  // A text file has no use for set-id bits, and a program run by the super-user must not make them.
  ::fchmod(fd, old.st_mode & 0777);
}

}  // namespace

ReplaceError ReplaceHostFile(const std::string& name, std::string_view contents, WriteAllowance& allowance) {
  const Target target = FindTarget(name);
  if (target.error != ReplaceError::kNone) {
    return target.error;
  }
  if (target.exists) {
    if (const auto entry = InspectHostPath(target.path); entry && !entry->writable) {
      return ReplaceError::kReadOnly;
    }
  }
  std::string temporary;
  ReplaceError error = ReplaceError::kNone;
  // A new file is made as any other, under the user's umask; the replacement of an old one is private
  // until it has the old file's mode, so that no one may open it who could not read the old file.
  const int fd = CreateTemporary(target.path, target.exists ? 0600 : 0666, temporary, error);
  if (fd < 0) {
    return error;
  }
  if (target.exists) {
    TakeOwnerAndMode(fd, target.info);
  }

  std::size_t allowed = contents.size();
  if (allowance.most_bytes) {
    allowed = std::min(allowed, *allowance.most_bytes - std::min(*allowance.most_bytes, allowance.written));
  }
  std::size_t done = 0;
  while (done < allowed && error == ReplaceError::kNone) {
    const ssize_t count = ::write(fd, contents.data() + done, allowed - done);
    if (count > 0) {
      done += static_cast<std::size_t>(count);
    } else if (count == 0) {
      error = ReplaceError::kWriteFailed;
    } else if (errno != EINTR) {
      error = WriteErrorOf(errno);
    }
  }
  allowance.written += done;
  if (error == ReplaceError::kNone && allowed < contents.size()) {
    error = ReplaceError::kDiskFull;
  }
  // Only what reached the disk counts: the new text is synced before it takes the file's place.
  if (error == ReplaceError::kNone && ::fsync(fd) != 0) {
    error = WriteErrorOf(errno);
  }
  if (::close(fd) != 0 && error == ReplaceError::kNone) {
    error = WriteErrorOf(errno);
  }
  if (error == ReplaceError::kNone && ::rename(temporary.c_str(), target.path.c_str()) != 0) {
    error = WriteErrorOf(errno);
  }
  if (error != ReplaceError::kNone) {
    ::unlink(temporary.c_str());
  }
  return error;
}

std::optional<OwnedFd> LockFolderOfHostFile(const std::string& name, std::chrono::milliseconds patience) {
  const Target target = FindTarget(name);
  // A file that cannot be written needs no lock: its change fails, and says why.
  OwnedFd folder(target.error == ReplaceError::kNone
                     ? ::open(FolderOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                     : -1);
  if (!folder.Valid()) {
    return OwnedFd();
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(folder.Get(), LOCK_EX | LOCK_NB) == 0) {
      return folder;
    }
    const int error = errno;
    if (error == EINTR) {
      continue;
    }
    // A file system that keeps no locks (some network ones) still lets the change go ahead, as before
    // there were locks at all.
    if (error != EWOULDBLOCK) {
      return OwnedFd();
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(kLockRetry);
  }
}

}  // namespace tolvex

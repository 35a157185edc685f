/*
 * Answers questions about host files and folders through POSIX calls and turns the results into
 * plain values, so that callers need no stat buffers or DIR handles. Most failures come back as an
 * empty optional, false or an invalid descriptor. A folder is read in one pass into a compact
 * listing. Entries whose kind the listing could not tell can then be looked up by name through a
 * folder held open, which shares its inspection routine with the look-up by path. A folder's
 * stamp, taken separately, lets a caller compare two moments of it.
 */
#include "platform/host/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace tolvex {

namespace {

// The super-user may write anything, so a file is also read-only when no write bit is set at all, as a
// DOS program would expect of a file marked so. The owner's own bit answers for the owner; only other cases
// need the system's full check, which costs as much again as the stat itself.
std::optional<HostEntry> InspectAt(int folder, const char* name, uid_t user) {
  struct stat info;
  if (::fstatat(folder, name, &info, 0) != 0) {
    return std::nullopt;
  }
  HostEntry entry;
  entry.kind = S_ISREG(info.st_mode)   ? HostKind::kRegular
               : S_ISDIR(info.st_mode) ? HostKind::kDirectory
                                       : HostKind::kOther;
  if ((info.st_mode & 0222) == 0) {
    entry.writable = false;
  } else if (user == 0) {
    entry.writable = true;
  } else if (info.st_uid == user) {
    // Mode 0464 on the user's own file has a write bit, the group's, yet gives false here: the
    // system checks an owner by the owner's bits alone.
    entry.writable = (info.st_mode & S_IWUSR) != 0;
  } else {
    // AT_EACCESS asks for the effective user, the one compared above; without it the real user's
    // rights would be checked.
    entry.writable = ::faccessat(folder, name, W_OK, AT_EACCESS) == 0;
  }
  entry.size = entry.kind == HostKind::kRegular ? static_cast<int64_t>(info.st_size) : 0;
  return entry;
}

std::optional<HostKind> ListedKind(unsigned char type) {
  switch (type) {
    case DT_REG:
      return HostKind::kRegular;
    case DT_DIR:
      return HostKind::kDirectory;
    case DT_FIFO:
    case DT_CHR:
    case DT_BLK:
    case DT_SOCK:
      return HostKind::kOther;
    default:  // DT_LNK follows to its target, DT_UNKNOWN says nothing
      return std::nullopt;
  }
}

}  // namespace

std::optional<HostEntry> InspectHostPath(const std::string& path) {
  return InspectAt(AT_FDCWD, path.c_str(), ::geteuid());
}

bool IsHostDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

OpenHostFolder::OpenHostFolder(std::string path) : path_(std::move(path)) {}

OpenHostFolder::~OpenHostFolder() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
  }
}

void OpenHostFolder::OpenNow() const {
  // Only the untouched state opens. A failed open leaves -1, which differs from kNotOpened, so
  // later look-ups give nothing at once instead of trying again.
  if (descriptor_ == kNotOpened) {
    descriptor_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    user_ = ::geteuid();
  }
}

std::optional<HostEntry> OpenHostFolder::Inspect(const std::string& name) const {
  OpenNow();
  if (descriptor_ < 0) {
    return std::nullopt;
  }
  return InspectAt(descriptor_, name.c_str(), static_cast<uid_t>(user_));
}

namespace {

// A path that now names something other than a folder counts as gone too, since ENOTDIR is grouped
// with ENOENT.
ListingFailure ListingFailureOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ListingFailure::kGone;
    case EACCES:
    case EPERM:
      return ListingFailure::kNoAccess;
    case EIO:
      return ListingFailure::kReadError;
    default:
      return ListingFailure::kOther;
  }
}

}  // namespace

namespace {

// A listing grows by halves, not by doubling: what it has no use for at its end is then at most a third
// of it, not half, which counts in a folder of a million names.
template <typename Vector>
void GrowForOneMore(Vector& vector, std::size_t more) {
  if (vector.size() + more > vector.capacity()) {
    // Asking for just the bytes needed would copy the whole run on nearly every Add. From empty,
    // single additions ask for 64, then 64 + 32 + 64 = 160, then 160 + 80 + 64 = 304; a name
    // longer than that step gets the room it needs.
    vector.reserve(std::max(vector.size() + more, vector.capacity() + vector.capacity() / 2 + 64));
  }
}

}  // namespace

HostListing::HostListing(const std::vector<std::string>& names,
                         const std::vector<std::optional<HostKind>>& kinds) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    Add(names[i], i < kinds.size() ? kinds[i] : std::nullopt);
  }
}

// Keeps the three vectors in step: one end and one kind for each name. Adding "AB" and then "CDE"
// leaves five bytes and the ends 2 and 5, so Name(1) starts at 2 and is 3 long. The length check
// comes before any change, so a refused name leaves the listing as it was.
void HostListing::Add(std::string_view name, std::optional<HostKind> kind) {
  // The ends are counted in 32 bits: no folder holds 4 GB of names.
  if (bytes_.size() + name.size() > UINT32_MAX) {
    throw std::length_error("folder listing too long");
  }
  GrowForOneMore(bytes_, name.size());
  bytes_.insert(bytes_.end(), name.begin(), name.end());
  GrowForOneMore(ends_, 1);
  ends_.push_back(static_cast<uint32_t>(bytes_.size()));
  GrowForOneMore(kinds_, 1);
  kinds_.push_back(kind ? static_cast<uint8_t>(*kind) : kNotTold);
}

std::optional<HostListing> ListHostFolder(const std::string& path, ListingFailure* failure) {
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) {
    if (failure != nullptr) {
      *failure = ListingFailureOf(errno);
    }
    return std::nullopt;
  }
  HostListing listing;
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared on each pass because the work on the previous entry may have set it.
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      listing.Add(name, ListedKind(entry->d_type));
    }
  }
  // Kept before closedir, which may change errno.
  const int error = errno;
  ::closedir(folder);
  // A listing cut short by an error is dropped whole, so a caller cannot take part of a folder for
  // all of it.
  if (error != 0) {
    if (failure != nullptr) {
      *failure = ListingFailureOf(error);
    }
    return std::nullopt;
  }
  return listing;
}

std::optional<FolderStamp> StampOfHostFolder(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return std::nullopt;
  }
  const auto ns = [](const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  };
  // Device and inode tell apart another folder that has taken the same path, even with equal
  // times. The change time also moves when a program sets the modification time back.
  return FolderStamp{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), ns(info.st_mtim),
                     ns(info.st_ctim)};
}

std::optional<int64_t> BytesOfHostFolder(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return std::nullopt;
  }
  return static_cast<int64_t>(info.st_size);
}

int64_t HostClockNs() {
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Nanoseconds since the epoch, as in a folder's stamp, so the two can be compared; this clock
  // can jump when the host's time is set.
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

OwnedFd OpenRegularHostFile(const std::string& path) {
  OwnedFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0666));
  if (!file.Valid()) {
    return file;
  }
  struct stat info;
  // The check is made on the open descriptor, not the path, so it holds for the very file that
  // will be read. F_SETFL with 0 then clears O_NONBLOCK and leaves the access mode alone.
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(file.Get(), F_SETFL, 0) != 0) {
    return OwnedFd();
  }
  return file;
}

// One read may give fewer bytes than asked before the end is reached, so only 0 means the end.
std::ptrdiff_t ReadHostBytes(const OwnedFd& file, char* into, std::size_t most) {
  ssize_t count;
  do {
    count = ::read(file.Get(), into, most);
  } while (count < 0 && errno == EINTR);
  return count;
}

std::optional<int64_t> SizeOfOpenHostFile(const OwnedFd& file) {
  struct stat info;
  if (::fstat(file.Get(), &info) != 0) {
    return std::nullopt;
  }
  return static_cast<int64_t>(info.st_size);
}

bool HostNameExists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

std::optional<bool> HostNameSurelyExists(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) {
    return true;
  }
  // ENOENT also covers a missing folder on the way to the name, where the name surely does not
  // exist either.
  if (errno == ENOENT) {
    return false;
  }
  return std::nullopt;
}

bool RemoveHostFile(const std::string& path) {
  // Removes a symbolic link itself, not the file it leads to.
  return ::unlink(path.c_str()) == 0;
}

bool RenameHostFile(const std::string& from, const std::string& to) {
  // A rename cannot cross file systems: it then fails and both names stay as they were.
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> MakeTemporaryHostFolder(const std::string& prefix) {
  std::string folder = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so the string holds the real name afterwards.
  if (!::mkdtemp(folder.data())) {
    return std::nullopt;
  }
  return folder;
}

std::optional<std::string> HostWorkingDirectory() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) {
    return std::nullopt;
  }
  return std::string(buffer);
}

std::optional<std::string> RealHostPath(const std::string& path) {
  // Given a null buffer, realpath allocates the result itself, which must go back through free
  // once copied.
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) {
    return std::nullopt;
  }
  std::string result(real);
  std::free(real);
  return result;
}

std::optional<std::string> OwnHostExecutable() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink adds no terminator and cuts a long target without saying so; a result that fills the
  // buffer may be cut, so it is refused.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
    return std::nullopt;
  }
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace tolvex

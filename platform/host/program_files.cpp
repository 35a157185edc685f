#include "platform/host/program_files.h"

#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace tolvex {

namespace {

// As many links in a row as the host itself follows before it calls them a loop.
constexpr int kMostLinks = 40;
constexpr int kHighDescriptor = 100;

bool MadeByUserOrSuperUser(uid_t owner) {
  return owner == ::geteuid() || owner == 0;
}

struct Resolved {
  std::string path;
  bool found = false;
  bool foreign_link = false;
};

// The file a path stands for, its links followed only while this user or the super-user made them: a
// link another user put into a folder both may write chooses what runs.
Resolved ResolveLinks(const std::string& path) {
  Resolved resolved;
  resolved.path = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat info;
    if (::lstat(resolved.path.c_str(), &info) != 0) {
      return resolved;
    }
    if (!S_ISLNK(info.st_mode)) {
      resolved.found = true;
      return resolved;
    }
    if (!MadeByUserOrSuperUser(info.st_uid)) {
      resolved.foreign_link = true;
      return resolved;
    }
    char points_to[PATH_MAX];
    const ssize_t length = ::readlink(resolved.path.c_str(), points_to, sizeof points_to);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof points_to) {
      return resolved;
    }
    const std::string next(points_to, static_cast<std::size_t>(length));
    if (next.starts_with('/')) {
      resolved.path = next;
    } else {
      const std::size_t slash = resolved.path.rfind('/');
      resolved.path = slash == std::string::npos ? next : resolved.path.substr(0, slash + 1) + next;
    }
  }
  return resolved;
}

// A user private group, as Debian makes one for each user: named as the user, and no one else's,
// neither as a listed member nor as their own group. Its write bit lets no one else in.
bool IsPrivateGroupOf(gid_t group, uid_t user) {
  std::vector<char> buffer(16384);
  passwd account{};
  passwd* found_account = nullptr;
  if (::getpwuid_r(user, &account, buffer.data(), buffer.size(), &found_account) != 0 || !found_account) {
    return false;
  }
  const std::string name = account.pw_name;
  std::vector<char> group_buffer(65536);
  struct group entry {};
  struct group* found_group = nullptr;
  if (::getgrgid_r(group, &entry, group_buffer.data(), group_buffer.size(), &found_group) != 0 ||
      !found_group || name != entry.gr_name) {
    return false;
  }
  for (char** member = entry.gr_mem; *member != nullptr; ++member) {
    if (name != *member) {
      return false;
    }
  }
  bool alone = true;
  ::setpwent();
  passwd other{};
  passwd* next = nullptr;
  while (::getpwent_r(&other, buffer.data(), buffer.size(), &next) == 0 && next) {
    if (other.pw_gid == group && other.pw_uid != user) {
      alone = false;
      break;
    }
  }
  ::endpwent();
  return alone;
}

ProgramTrust TrustOf(const struct stat& info) {
  const uid_t user = ::geteuid();
  if (!MadeByUserOrSuperUser(info.st_uid)) {
    return ProgramTrust::kOtherOwner;
  }
  if ((info.st_mode & S_IWOTH) != 0 ||
      ((info.st_mode & S_IWGRP) != 0 && !IsPrivateGroupOf(info.st_gid, user))) {
    return ProgramTrust::kChangeable;
  }
  return ProgramTrust::kTrusted;
}

// What the file's first bytes make it, read through a descriptor of its own opened by the checked one.
HostProgramKind KindOf(const OpenedProgram& program, const struct stat& info, bool& is_script) {
  const bool runnable =
      (info.st_mode & 0111) != 0 && ::faccessat(AT_FDCWD, program.run_path.c_str(), X_OK, AT_EACCESS) == 0;
  const int fd = ::open(program.run_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return runnable && errno == EACCES ? HostProgramKind::kRunnable : HostProgramKind::kForeign;
  }
  char head[4] = {};
  ssize_t count;
  do {
    count = ::read(fd, head, sizeof head);
  } while (count < 0 && errno == EINTR);
  ::close(fd);
  const std::string_view start(head, count > 0 ? static_cast<std::size_t>(count) : 0);
  is_script = start.starts_with("#!");
  if (start == std::string_view("\x7f"
                                "ELF",
                                4) ||
      is_script) {
    return runnable ? HostProgramKind::kRunnable : HostProgramKind::kWithoutRunBit;
  }
  return HostProgramKind::kForeign;
}

}  // namespace

OpenedProgram OpenProgram(const std::string& path) {
  OpenedProgram program;
  const Resolved resolved = ResolveLinks(path);
  if (resolved.foreign_link) {
    program.trust = ProgramTrust::kForeignLink;
    return program;
  }
  if (!resolved.found) {
    return program;
  }
  // A descriptor that only names the file, so that one this user may run but not read is held as well;
  // the last name is not followed, since a link put there since it was looked at was never checked.
  program.file = OwnedFd(::open(resolved.path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat info;
  if (!program.file.Valid() || ::fstat(program.file.Get(), &info) != 0) {
    return OpenedProgram{};
  }
  if (S_ISLNK(info.st_mode)) {
    program.file = OwnedFd();
    program.trust = ProgramTrust::kForeignLink;
    return program;
  }
  if (!S_ISREG(info.st_mode)) {
    return OpenedProgram{};
  }
  program.trust = TrustOf(info);
  if (program.trust != ProgramTrust::kTrusted) {
    program.file = OwnedFd();
    return program;
  }
  // Far from the low numbers a program is handed descriptors by (TOLVEX_NOTICE_FD among them), which a
  // shell's redirections reach only up to 9.
  if (const int high = ::fcntl(program.file.Get(), F_DUPFD_CLOEXEC, kHighDescriptor); high >= 0) {
    program.file = OwnedFd(high);
  }
  program.run_path = "/proc/self/fd/" + std::to_string(program.file.Get());
  bool is_script = false;
  program.kind = KindOf(program, info, is_script);
  if (is_script) {
    ::fcntl(program.file.Get(), F_SETFD, 0);
  }
  return program;
}

EntryOwner OwnerOfHostEntry(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    return EntryOwner::kOther;
  }
  return info.st_uid == ::geteuid() ? EntryOwner::kUser
         : info.st_uid == 0         ? EntryOwner::kSuperUser
                                    : EntryOwner::kOther;
}

}  // namespace tolvex

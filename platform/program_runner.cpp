#include "platform/program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/dos_host.h"

extern char** environ;

namespace tolvex {

namespace {

// DOS keeps the command tail in the program segment prefix, which holds 126 characters of it.
constexpr std::size_t kMaxTail = 126;

std::vector<std::string> SplitTail(std::string_view tail) {
  std::vector<std::string> arguments;
  std::string piece;
  for (char c : tail.substr(0, kMaxTail)) {
    if (c == ' ' || c == '\t') {
      if (!piece.empty()) {
        arguments.push_back(std::move(piece));
        piece.clear();
      }
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) {
    arguments.push_back(std::move(piece));
  }
  return arguments;
}

enum class Format { kHostExecutable, kUnknown };

// A host executable is an ELF image or a script naming its interpreter, with its run bit. One that may
// be run but not read is taken as an image and left to the host's loader.
Format FormatOf(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 0111) == 0 ||
      ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) {
    return Format::kUnknown;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return errno == EACCES ? Format::kHostExecutable : Format::kUnknown;
  }
  char head[4] = {};
  ssize_t count;
  do {
    count = ::read(fd, head, sizeof head);
  } while (count < 0 && errno == EINTR);
  ::close(fd);
  const std::string_view start(head, count > 0 ? static_cast<std::size_t>(count) : 0);
  if (start == std::string_view("\x7f"
                                "ELF",
                                4) ||
      start.starts_with("#!")) {
    return Format::kHostExecutable;
  }
  return Format::kUnknown;
}

int DosErrorFor(int spawn_error) {
  switch (spawn_error) {
    case ENOMEM:
    case EAGAIN:
    case E2BIG:
      return kDosNotEnoughMemory;
    case ENOENT:
    case ENOTDIR:
      return kDosFileNotFound;  // for a script, its interpreter
    default:
      return kDosBadFormat;
  }
}

}  // namespace

int RunProgram(const DosView& dos, std::string_view bare_name, std::string_view tail) {
  const auto name = dos.ExistingHostName(bare_name);
  const auto cwd = HostWorkingDirectory();
  if (!name || !cwd) {
    return kDosFileNotFound;
  }
  const std::string path = (*cwd == "/" ? "" : *cwd) + "/" + *name;
  if (FormatOf(path) != Format::kHostExecutable) {
    return kDosBadFormat;
  }

  std::vector<std::string> arguments = SplitTail(tail);
  arguments.insert(arguments.begin(), path);
  std::vector<char*> argv;
  for (auto& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  // The program gets the terminal's break key back: the launcher ignores it for itself only, the way it
  // hands its interrupt vectors back to DOS around a run.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigset_t no_mask;
  sigemptyset(&no_mask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &no_mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::cout.flush();
  std::fflush(nullptr);
  pid_t child = 0;
  const int error = ::posix_spawn(&child, path.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    return DosErrorFor(error);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return kDosOk;
}

}  // namespace tolvex

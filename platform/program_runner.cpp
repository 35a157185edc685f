#include "platform/program_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos_host.h"
#include "platform/dosbox_route.h"
#include "platform/drive_table_text.h"
#include "platform/host_process.h"

namespace tolvex {

namespace {

std::vector<std::string> SplitTail(std::string_view tail) {
  std::vector<std::string> arguments;
  std::string piece;
  for (char c : tail) {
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

enum class Format { kNotAFile, kHostExecutable, kHostWithoutRunBit, kDosProgram };

// A host executable is an ELF image or a script naming its interpreter, with its run bit. One that may be
// run but not read is taken as an image and left to the host's loader. Anything else is what DOS itself
// would load: an MZ executable, or a memory image under that name.
Format FormatOf(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return Format::kNotAFile;
  }
  const bool runnable =
      (info.st_mode & 0111) != 0 && ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return runnable && errno == EACCES ? Format::kHostExecutable : Format::kDosProgram;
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
    return runnable ? Format::kHostExecutable : Format::kHostWithoutRunBit;
  }
  return Format::kDosProgram;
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
  switch (FormatOf(path)) {
    case Format::kNotAFile:
      return kDosFileNotFound;
    case Format::kDosProgram: {
      // DOSBox is asked for the program by the DOS name it gives this very file, which two host names
      // equal but for case would otherwise leave to DOSBox's choice.
      const auto dos_path = dos.DosPathOf(path);
      return RunInDosBox(dos, dos_path ? dos_path->substr(dos_path->rfind('\\') + 1) : std::string(bare_name),
                         tail);
    }
    case Format::kHostWithoutRunBit:
      return kDosBadFormat;
    case Format::kHostExecutable:
      break;
  }
  // A host program gets the whole tail: the 126-character cut is DOS's, not the launcher's.
  std::vector<std::string> arguments = SplitTail(tail);
  arguments.insert(arguments.begin(), path);
  const HostRun run = SpawnAndWait(path, arguments, {{kDriveTableVariable, FormatDriveTable(dos.Drives())}});
  return run.started ? kDosOk : DosErrorFor(run.spawn_error);
}

}  // namespace tolvex

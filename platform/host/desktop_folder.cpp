#include "platform/host/desktop_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/host/file_system.h"
#include "platform/host/process.h"

namespace tolvex {

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::string(value);
}

std::string HomeFolder() {
  if (const std::optional<std::string> home = Variable("HOME")) {
    return *home;
  }
  const passwd* user = getpwuid(getuid());
  return user != nullptr && user->pw_dir != nullptr ? std::string(user->pw_dir) : std::string();
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error) && !error;
}

// The data folders the base directory rules make are for the user alone.
bool MakeFolders(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) {
    return true;
  }
  if (folder.has_parent_path() && folder.parent_path() != folder && !MakeFolders(folder.parent_path())) {
    return false;
  }
  return mkdir(folder.c_str(), 0700) == 0 || std::filesystem::is_directory(folder, error);
}

bool CopyExecutable(const std::string& source, const std::filesystem::path& target) {
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    return false;
  }
  std::string temporary = (target.parent_path() / ".tolvex-copy-XXXXXX").string();
  const int out = mkstemp(temporary.data());
  if (out < 0) {
    close(in);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  bool copied = true;
  for (;;) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got == 0) {
      break;
    }
    if (got < 0) {
      copied = false;
      break;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put <= 0) {
        copied = false;
        break;
      }
      done += put;
    }
    if (!copied) {
      break;
    }
  }
  close(in);
  copied = copied && fchmod(out, 0755) == 0 && fsync(out) == 0;
  copied = close(out) == 0 && copied;
  if (copied && rename(temporary.c_str(), target.c_str()) == 0) {
    return true;
  }
  unlink(temporary.c_str());
  return false;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool StartedFromMenu(const StartPlace& place) {
  return !place.terminal && SameFolder(place.working_folder, place.home);
}

std::string DesktopFolderPath(const std::optional<std::string>& xdg_data_home, const std::string& home,
                              const std::string& name) {
  const std::filesystem::path data = xdg_data_home && !xdg_data_home->empty() && xdg_data_home->front() == '/'
                                         ? std::filesystem::path(*xdg_data_home)
                                         : std::filesystem::path(home) / ".local" / "share";
  return (data / name).string();
}

bool PrepareDesktopFolder(const std::string& folder, const std::string& program_source,
                          const std::string& program_name, ProgramPlacing placing) {
  std::error_code error;
  const bool existed = std::filesystem::exists(folder, error);
  if (!MakeFolders(folder)) {
    return false;
  }
  if (!existed && placing == ProgramPlacing::kWanted && IsExecutableFile(program_source)) {
    CopyExecutable(program_source, std::filesystem::path(folder) / program_name);
  }
  return true;
}

void EnterDesktopFolderWhenStartedFromMenu(const DesktopFolderSetup& setup) {
  StartPlace place;
  place.terminal = isatty(STDIN_FILENO) != 0 || isatty(STDOUT_FILENO) != 0 || isatty(STDERR_FILENO) != 0;
  place.working_folder = HostWorkingDirectory().value_or("");
  place.home = HomeFolder();
  if (!StartedFromMenu(place)) {
    return;
  }
  const std::string folder = DesktopFolderPath(Variable("XDG_DATA_HOME"), place.home, setup.name);
  const std::optional<std::string> own = OwnHostExecutable();
  const std::string source =
      own ? (std::filesystem::path(*own).parent_path() / setup.program_source).string() : std::string();
  const ProgramPlacing placing = !source.empty() && !FindOnPath(setup.program_needs).empty()
                                     ? ProgramPlacing::kWanted
                                     : ProgramPlacing::kNotWanted;
  // A folder that can't be made or entered leaves the program in the home folder, as any start from
  // there would.
  if (PrepareDesktopFolder(folder, source, setup.program_name, placing) && chdir(folder.c_str()) != 0) {
    return;
  }
}

}  // namespace tolvex

/*
 * Moves a program started from the menu into a data folder of its own and tells where the user's
 * files are looked for. StartedFromMenu and UserFilesFolder judge a StartPlace taken earlier, not
 * the live process, so their answer holds after the working folder has changed. Entering the
 * folder runs from that check through building the path and deciding whether a program is to be
 * placed to making the folder, and the chdir comes last.
 */
#include "platform/host/desktop_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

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

// An empty HOME falls through to the password database. An empty result means that no home is
// known; SameFolder never matches it, so such a start doesn't count as one from the menu.
std::string HomeFolder() {
  if (const std::optional<std::string> home = Variable("HOME")) {
    return *home;
  }
  const passwd* user = getpwuid(getuid());
  return user != nullptr && user->pw_dir != nullptr ? std::string(user->pw_dir) : std::string();
}

// Compares the folders themselves, not their spelling, so a home reached through a symbolic link
// or written with a trailing slash still matches. A path that can't be looked up counts as
// different.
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
  // Parents come first, since mkdir makes one level only: when just /home/u is there,
  // /home/u/.local/share/x makes .local, share and x in turn. The root is its own parent, which
  // ends the recursion.
  if (folder.has_parent_path() && folder.parent_path() != folder && !MakeFolders(folder.parent_path())) {
    return false;
  }
  // A failed mkdir still counts as success when another process made the folder in between.
  return mkdir(folder.c_str(), 0700) == 0 || std::filesystem::is_directory(folder, error);
}

// A failed link leaves the folder without the program, which Launch then tells.
bool LinkTo(const std::string& source, const std::filesystem::path& link) {
  std::error_code error;
  // A relative target would be resolved from the link's own folder, not from the working folder.
  const std::filesystem::path target = std::filesystem::absolute(source, error);
  return !error && symlink(target.c_str(), link.c_str()) == 0;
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
  // Asked before MakeFolders, because afterwards a new folder looks like an old one.
  const bool existed = std::filesystem::exists(folder, error);
  if (!MakeFolders(folder)) {
    return false;
  }
  // A link, not a copy: an upgrade of the installed program reaches the folder too. symlink() never
  // replaces a name that is there, so a program the user put in first stays.
  if (!existed && placing == ProgramPlacing::kWanted && IsExecutableFile(program_source)) {
    LinkTo(program_source, std::filesystem::path(folder) / program_name);
  }
  return true;
}

StartPlace ThisStart() {
  StartPlace place;
  place.terminal = isatty(STDIN_FILENO) != 0 || isatty(STDOUT_FILENO) != 0 || isatty(STDERR_FILENO) != 0;
  place.working_folder = HostWorkingDirectory().value_or("");
  place.home = HomeFolder();
  return place;
}

void EnterDesktopFolderWhenStartedFromMenu(const StartPlace& place, const DesktopFolderSetup& setup) {
  if (!StartedFromMenu(place)) {
    return;
  }
  const std::string folder = DesktopFolderPath(Variable("XDG_DATA_HOME"), place.home, setup.name);
  const std::optional<std::string> own = OwnHostExecutable();
  // Without the running program's path the source stays empty, and no program is placed.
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

bool IsSystemFolder(std::string_view folder) {
  while (folder.size() > 1 && folder.back() == '/') {
    folder.remove_suffix(1);
  }
  // The slash after the name keeps /usrdata out. In the same way the leading slash of the trees
  // below keeps /srv/myusr/bin out, while /stage/usr/bin matches.
  if (folder == "/bin" || folder == "/sbin" || folder == "/usr" || folder == "/opt" ||
      folder.starts_with("/usr/") || folder.starts_with("/opt/")) {
    return true;
  }
  for (const char* tree : {"/usr/", "/usr/local/", "/.local/"}) {
    for (const char* programs : {"bin", "sbin", "games"}) {
      if (folder.ends_with(std::string(tree) + programs)) {
        return true;
      }
    }
  }
  return false;
}

std::optional<std::string> UserFilesFolder(const StartPlace& place, std::string_view program_folder) {
  // An empty program folder is no system folder, so then only a menu start leads to the home
  // folder.
  if (place.home.empty() || !(StartedFromMenu(place) || IsSystemFolder(program_folder))) {
    return std::nullopt;
  }
  return place.home;
}

std::string OwnProgramFolder() {
  const std::optional<std::string> own = OwnHostExecutable();
  return own ? std::filesystem::path(*own).parent_path().string() : std::string();
}

}  // namespace tolvex

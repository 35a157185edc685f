#pragma once
// Where a program started from the desktop's menu works: a launcher menu starts it with no terminal and
// the home folder as its working folder, where its files do not belong, so it works in a folder of its
// own under the user's data folder ($XDG_DATA_HOME/NAME), made on the first start. Started from a
// terminal, it works where it was started.
#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

struct DesktopFolderSetup {
  std::string name;  // the folder under the data folder
  // A program put into the folder when it is made: the executable of this name beside the running one,
  // linked to as program_name, and only when the tool it needs is found on PATH.
  std::string program_source;
  std::string program_name;
  std::string program_needs;
};

// What tells a start from the menu: no standard stream is a terminal, and the working folder is home.
struct StartPlace {
  bool terminal = false;
  std::string working_folder;
  std::string home;
};
bool StartedFromMenu(const StartPlace& place);

// $XDG_DATA_HOME/NAME; the variable counts only when it holds an absolute path, otherwise
// HOME/.local/share stands for it.
std::string DesktopFolderPath(const std::optional<std::string>& xdg_data_home, const std::string& home,
                              const std::string& name);

enum class ProgramPlacing { kWanted, kNotWanted };

// Makes the folder (and its parents) when it is missing. Only a folder made now gets the program: when
// placing is wanted and the source is an executable file, a symbolic link to it by its absolute path goes
// in under the new name, so the folder runs whatever version of the source is installed now. False when
// the folder is not there to work in.
bool PrepareDesktopFolder(const std::string& folder, const std::string& program_source,
                          const std::string& program_name, ProgramPlacing placing);

// How this process was started. Read before anything changes the working folder.
StartPlace ThisStart();

// All of it for this process: when started from the menu, the folder is prepared and becomes the working
// folder. Nothing changes for a start from a terminal, or when the folder can't be made.
void EnterDesktopFolderWhenStartedFromMenu(const StartPlace& place, const DesktopFolderSetup& setup);

// A folder (absolute, on the host) that programs are installed into, where no user keeps files of their
// own: /bin and /sbin, anything under /usr or /opt, and the bin, sbin or games folder of a usr, usr/local
// or .local tree wherever it stands (an install staged under another root, the user's ~/.local/bin).
bool IsSystemFolder(std::string_view folder);

// Where a program's file choices start looking for the user's files: the home folder when the program was
// started from the menu or is kept in a system folder, where its own folder is no place for them; nothing
// when its own folder is the place (started from a terminal, and kept in a folder of the user's), or when
// there is no home folder to go to.
std::optional<std::string> UserFilesFolder(const StartPlace& place, std::string_view program_folder);

// The host folder of the running program; empty when it can't be told.
std::string OwnProgramFolder();

}  // namespace tolvex

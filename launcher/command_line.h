#pragma once
// The program's command line: files to open as if dropped on the window, and the two questions a desktop
// program answers without opening its window.
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

struct CommandLine {
  enum class Action {
    kRun,         // start, and take the files once the screen is up
    kHelp,        // print the usage and end
    kVersion,     // print the version and end
    kWrongUsage,  // say what was wrong and print the usage on the error output
  };
  Action action = Action::kRun;
  std::vector<std::string> files;  // as given, in their order
  std::string wrong;               // for kWrongUsage: what was not understood
};

// The arguments after the program's name. "--" ends the options, so a file whose name begins with "-"
// can follow it; a lone "-" is a file's name. The first question asked wins over what follows it.
CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments);

// What the error output says of each file that can't be opened for reading ("tolvex: NAME: why"), in
// their order; nothing when every one can. A mistyped name is told here, before any window opens,
// rather than as a drop that found nothing.
std::vector<std::string> UnreadableFiles(const std::vector<std::string>& files);

std::string UsageText();
std::string VersionText();

}  // namespace tolvex

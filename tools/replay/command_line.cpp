/*
 * Turns the argument list into the settings for one replay, and answers two host questions: where
 * the tool lives and what the script file holds. ParseCommandLine walks the arguments once and
 * stops at the first mistake; its defaults wait until after the walk, because they depend on which
 * options were seen. AddDrive normalises each host folder before it enters the drive table, and
 * the default own path is then looked up in that same table.
 */
#include "tools/replay/command_line.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text/dos_text.h"

namespace tolvex {

namespace {

// Host folders are kept absolute and without a trailing separator, so that the DOS view's longest-prefix
// matches see one spelling of each folder.
std::string AbsoluteFolder(std::string_view folder) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(folder), error);
  if (error) {
    path = std::filesystem::path(folder);
  }
  std::string text = path.lexically_normal().string();
  // The size test keeps the root: "/" stays whole, while "/srv/a/../b/" has been normalised to
  // "/srv/b/" and ends as "/srv/b".
  while (text.size() > 1 && text.back() == '/') {
    text.pop_back();
  }
  return text;
}

std::optional<CommandLineError> AddDrive(std::string_view mapping, DriveTable& drives) {
  // The shortest mapping has three characters, as in C=/, so an empty folder is refused. The cast
  // is needed because isalpha is undefined for negative char values.
  if (mapping.size() < 3 || mapping[1] != '=' || !std::isalpha(static_cast<unsigned char>(mapping[0]))) {
    return CommandLineError{"--drive wants L=HOSTDIR, not \"" + std::string(mapping) + "\""};
  }
  const char letter = UpperCaseChar(mapping[0]);
  drives.Map(letter, AbsoluteFolder(mapping.substr(2)));
  return std::nullopt;
}

}  // namespace

std::variant<ReplayCommand, CommandLineError> ParseCommandLine(const std::vector<std::string>& args,
                                                               std::string_view tool_host_path) {
  ReplayCommand command;
  bool drive_given = false;
  bool exe_given = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    const bool takes_value = arg == "--drive" || arg == "--exe" || arg == "--text-log";
    // This must come before the branches below, so that args[++k] can't run past the end. The next
    // word is taken whatever it looks like: --exe --help makes --help the path.
    if (takes_value && k + 1 == args.size()) {
      return CommandLineError{arg + " wants a value"};
    }
    if (arg == "--help" || arg == "-h") {
      command.show_help = true;
      return command;
    } else if (arg == "--drive") {
      if (std::optional<CommandLineError> error = AddDrive(args[++k], command.options.drives)) {
        return *error;
      }
      drive_given = true;
    } else if (arg == "--exe") {
      command.options.own_path = args[++k];
      exe_given = true;
    } else if (arg == "--no-mouse") {
      command.options.mouse_present = false;
    } else if (arg == "--text-log") {
      command.options.text_log_path = args[++k];
      if (command.options.text_log_path.empty()) {
        return CommandLineError{"--text-log wants a file name"};
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return CommandLineError{"unknown option " + arg};
    } else if (!command.script_path.empty()) {
      return CommandLineError{"one SCRIPT only, not also " + arg};
    } else {
      command.script_path = arg;
    }
  }
  if (command.script_path.empty()) {
    return CommandLineError{"no SCRIPT given"};
  }
  // Like the real program, C: is the host's root unless the drives are given.
  if (!drive_given) {
    command.options.drives.Map('C', "/");
  }
  if (!exe_given) {
    // Done after the loop because a --drive later on the line can still change which drive holds
    // the tool.
    const DosView dos(command.options.drives);
    std::optional<std::string> own = dos.DosPathOf(tool_host_path);
    if (!own) {
      return CommandLineError{"the tool's own path " + std::string(tool_host_path) +
                              " is on no mapped drive; give --exe"};
    }
    command.options.own_path = *own;
  }
  return command;
}

std::string ToolHostPath(std::string_view argv0) {
  std::error_code error;
  const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !running.empty()) {
    return running.string();
  }
  // A relative argv[0] is joined to the current folder; PATH is not searched.
  return AbsoluteFolder(argv0);
}

std::optional<std::string> ReadScriptFile(const std::string& path) {
  std::error_code error;
  // On Linux a directory can be opened as a stream, so it is turned away before the open.
  if (std::filesystem::is_directory(path, error)) {
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file sets the fail bit of text, not of file, and so comes back as an empty string.
  text << file.rdbuf();
  if (file.bad()) {
    return std::nullopt;
  }
  return text.str();
}

}  // namespace tolvex

/*
 * Turns the arguments into an action and a list of file names, tests that named files open for
 * reading, and builds the help and version texts. Parsing opens no file, and nothing here prints:
 * results go back to the caller as values. The functions share no state.
 */
#include "launcher/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "screen/launcher_context.h"

namespace tolvex {

CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine command;
  bool options_ended = false;
  for (const std::string_view argument : arguments) {
    // After "--" even "-x" or a second "--" is a file name. An empty argument also lands here, as
    // it has no leading dash.
    if (options_ended || argument == "-" || !argument.starts_with("-")) {
      if (argument.empty()) {
        command.action = CommandLine::Action::kWrongUsage;
        command.wrong = "an empty file name";
        return command;
      }
      command.files.emplace_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      // Later arguments stay unread: "--help --bogus" gives help, "--bogus --help" wrong usage.
      command.action = CommandLine::Action::kHelp;
      return command;
    } else if (argument == "--version") {
      command.action = CommandLine::Action::kVersion;
      return command;
    } else {
      command.action = CommandLine::Action::kWrongUsage;
      command.wrong = "unknown option " + std::string(argument);
      return command;
    }
  }
  return command;
}

std::vector<std::string> UnreadableFiles(const std::vector<std::string>& files) {
  std::vector<std::string> lines;
  for (const std::string& file : files) {
    // Standard C does not oblige fopen to set errno, so a stale value could pass for the reason.
    errno = 0;
    if (std::FILE* opened = std::fopen(file.c_str(), "rb")) {
      std::fclose(opened);
      continue;
    }
    // Saved first, because building the strings may change errno.
    const int why = errno;
    lines.push_back("tolvex: " + file + ": " + (why ? std::strerror(why) : "cannot be read"));
  }
  return lines;
}

std::string UsageText() {
  return "Usage: tolvex [FILE]...\n"
         "The mouse-driven launcher for the MSX emulator FMSX-DOS, in a window.\n"
         "Each FILE is taken as if dropped on the window: a ROM image (.rom, .mx1, .mx2, .ri)\n"
         "becomes the first ROM, a disk image (.dsk) goes into drive A, a tape (.cas) becomes\n"
         "the tape.\n"
         "\n"
         "  -h, --help     print this and end\n"
         "      --version  print the version and end\n"
         "\n"
         "On the main screen Return launches the emulator and Escape asks whether to end;\n"
         "F11 or Alt+Enter switches full screen on and off.\n";
}

std::string VersionText() {
  return "tolvex " + std::string(LauncherVersion) + "\n";
}

}  // namespace tolvex

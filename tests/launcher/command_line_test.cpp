#include "launcher/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvex {
namespace {

using Action = CommandLine::Action;

TEST(ReadCommandLine, FilesOptionsAndWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    std::vector<std::string> files;
    std::string wrong;
  };
  const Case cases[] = {
      {{}, Action::kRun, {}, ""},
      {{"GAME.ROM"}, Action::kRun, {"GAME.ROM"}, ""},
      {{"a.rom", "b.dsk", "c.cas"}, Action::kRun, {"a.rom", "b.dsk", "c.cas"}, ""},
      {{"--help"}, Action::kHelp, {}, ""},
      {{"-h"}, Action::kHelp, {}, ""},
      {{"--version"}, Action::kVersion, {}, ""},
      {{"GAME.ROM", "--version"}, Action::kVersion, {"GAME.ROM"}, ""},
      // The first question wins; an unknown option after it is never looked at.
      {{"--help", "--bogus"}, Action::kHelp, {}, ""},
      {{"--bogus", "--help"}, Action::kWrongUsage, {}, "unknown option --bogus"},
      {{"-v"}, Action::kWrongUsage, {}, "unknown option -v"},
      {{"--help=all"}, Action::kWrongUsage, {}, "unknown option --help=all"},
      // After "--" everything is a file, even what looks like an option; a lone "-" is a file's name.
      {{"--", "--help", "-x.rom"}, Action::kRun, {"--help", "-x.rom"}, ""},
      {{"-"}, Action::kRun, {"-"}, ""},
      {{"GAME.ROM", ""}, Action::kWrongUsage, {"GAME.ROM"}, "an empty file name"},
  };
  for (const Case& c : cases) {
    std::string given;
    for (const std::string_view argument : c.arguments) {
      given += " [" + std::string(argument) + "]";
    }
    const CommandLine command = ReadCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action) << given;
    EXPECT_EQ(command.files, c.files) << given;
    EXPECT_EQ(command.wrong, c.wrong) << given;
  }
}

}  // namespace
}  // namespace tolvex

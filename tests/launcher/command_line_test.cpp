#include "launcher/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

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

// Each file the program can't open is told with the system's reason, in the order given; the others are
// not. A file without read rights is readable all the same to root, so that row says nothing there; the
// suite runs this test once more as an ordinary user.
TEST(UnreadableFiles, SaysWhyOfEachFileInItsOrder) {
  const tests::TempFolder folder;
  const std::string game = folder.Write("GAME.ROM", "rom").string();
  const std::string locked = folder.Write("LOCKED.ROM", "rom").string();
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  const std::string missing = (folder.path() / "GMAE.ROM").string();
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"a file that is there", {game}, {}},
      {"a mistyped name", {missing}, {"tolvex: " + missing + ": No such file or directory"}},
      {"in a folder that is not there",
       {(folder.path() / "nowhere" / "GAME.ROM").string()},
       {"tolvex: " + (folder.path() / "nowhere" / "GAME.ROM").string() + ": No such file or directory"}},
      {"a file taken for a folder", {game + "/GAME.ROM"}, {"tolvex: " + game + "/GAME.ROM: Not a directory"}},
      {"no read right",
       {locked},
       root ? std::vector<std::string>{}
            : std::vector<std::string>{"tolvex: " + locked + ": Permission denied"}},
      {"only the missing ones, in their order",
       {missing, game, missing + ".DSK"},
       {"tolvex: " + missing + ": No such file or directory",
        "tolvex: " + missing + ".DSK: No such file or directory"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnreadableFiles(c.files), c.lines) << c.what;
  }
}

}  // namespace
}  // namespace tolvex

/*
 * Checks how the replay tool's arguments become either a ReplayCommand or a CommandLineError,
 * which ParseCommandLine returns as one variant. The tables hold argument lists with the expected
 * fields or the exact message, and each test asserts which alternative it got before reading it.
 * The second argument is the tool's own host path, which matters when --exe is absent: it must
 * then be expressible as a DOS path on one of the mapped drives. The last test works out that
 * expected path with DosView itself.
 */
#include "tools/replay/command_line.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tolvex {
namespace {

// Puts brackets around each argument so that an empty one still shows in a failure trace: "a.txt",
// "--text-log" and "" give [a.txt][--text-log][].
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) {
    text += "[" + arg + "]";
  }
  return text;
}

TEST(ParseCommandLine, OptionsAndTheScript) {
  // Relative drive folders are resolved against the current directory, so the expected value is
  // built from it: E=rel/dir becomes this folder plus /rel/dir.
  const std::string here = std::filesystem::current_path().string();
  struct Case {
    std::vector<std::string> args;
    std::map<char, std::string> drives;
    std::string own_path;
    bool mouse_present;
    std::string text_log;
    std::string script;
  };
  // Drives are compared after normalising: the trailing slash of /tmp/roms/ goes. When a letter is
  // given twice the last one wins, so C=/a/../b followed by C=/c leaves only /c. The script may
  // stand before, between or after the options.
  const Case cases[] = {
      {{"--exe", "C:\\TOLVEX.EXE", "go.txt"}, {{'C', "/"}}, "C:\\TOLVEX.EXE", true, "", "go.txt"},
      {{"--no-mouse", "--text-log", "t.log", "--exe", "A:\\X", "go.txt"},
       {{'C', "/"}},
       "A:\\X",
       false,
       "t.log",
       "go.txt"},
      // Drives given replace the default C:, letters in either case, folders made absolute.
      {{"go.txt", "--drive", "d=/tmp/roms/", "--drive", "E=rel/dir", "--exe", "D:\\T.EXE"},
       {{'D', "/tmp/roms"}, {'E', here + "/rel/dir"}},
       "D:\\T.EXE",
       true,
       "",
       "go.txt"},
      {{"--drive", "C=/a/../b", "--drive", "C=/c", "--exe", "C:\\T", "s"},
       {{'C', "/c"}},
       "C:\\T",
       true,
       "",
       "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const auto parsed = ParseCommandLine(c.args, "/opt/tolvex/tolvex-replay");
    const ReplayCommand* command = std::get_if<ReplayCommand>(&parsed);
    // The message is streamed only if the assertion fails, so std::get on the error alternative
    // isn't reached when a command was parsed, where it would throw.
    ASSERT_NE(command, nullptr) << std::get<CommandLineError>(parsed).message;
    EXPECT_FALSE(command->show_help);
    EXPECT_EQ(command->options.drives.Entries(), c.drives);
    EXPECT_EQ(command->options.own_path, c.own_path);
    EXPECT_EQ(command->options.mouse_present, c.mouse_present);
    EXPECT_EQ(command->options.text_log_path, c.text_log);
    EXPECT_EQ(command->script_path, c.script);
  }
}

TEST(ParseCommandLine, MistakesAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // A missing value and an empty one are different mistakes with different messages, as the two
  // --text-log cases show. In the last case D=/tmp has replaced the default C:, so no drive covers
  // the tool's path under /opt and --exe becomes necessary.
  const Case cases[] = {
      {{}, "no SCRIPT given"},
      {{"--exe", "C:\\T"}, "no SCRIPT given"},
      {{"--exe", "C:\\T", "a.txt", "b.txt"}, "one SCRIPT only, not also b.txt"},
      {{"--exe", "C:\\T", "--mouse", "a.txt"}, "unknown option --mouse"},
      {{"a.txt", "--exe"}, "--exe wants a value"},
      {{"a.txt", "--drive"}, "--drive wants a value"},
      {{"a.txt", "--text-log"}, "--text-log wants a value"},
      {{"a.txt", "--text-log", ""}, "--text-log wants a file name"},
      {{"a.txt", "--drive", "C:/tmp"}, "--drive wants L=HOSTDIR, not \"C:/tmp\""},
      {{"a.txt", "--drive", "C="}, "--drive wants L=HOSTDIR, not \"C=\""},
      {{"a.txt", "--drive", "1=/tmp"}, "--drive wants L=HOSTDIR, not \"1=/tmp\""},
      {{"a.txt", "--drive", "CD=/tmp"}, "--drive wants L=HOSTDIR, not \"CD=/tmp\""},
      {{"a.txt", "--drive", "D=/tmp"},
       "the tool's own path /opt/tolvex/tolvex-replay is on no mapped drive; give --exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const auto parsed = ParseCommandLine(c.args, "/opt/tolvex/tolvex-replay");
    const CommandLineError* error = std::get_if<CommandLineError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, c.message);
  }
}

// Neither a script nor --exe is given, and either absence would otherwise be able to make the
// parse fail.
TEST(ParseCommandLine, HelpNeedsNothingElse) {
  const auto parsed = ParseCommandLine({"--help"}, "/opt/tolvex/tolvex-replay");
  ASSERT_TRUE(std::holds_alternative<ReplayCommand>(parsed));
  EXPECT_TRUE(std::get<ReplayCommand>(parsed).show_help);
}

// Without --exe the program's own path is what the DOS view makes of the tool's host path.
TEST(ParseCommandLine, TheOwnPathDefaultsToTheToolsDosPath) {
  const tests::TempFolder temp;
  const std::filesystem::path& folder = temp.path();
  std::filesystem::create_directories(folder / "TOOLS");
  const std::string tool = (folder / "TOOLS" / "REPLAY").string();
  std::ofstream(tool) << "a stand-in for the tool\n";
  // This table repeats the mapping passed through --drive below, so that the expected path and the
  // parsed one rest on the same drive.
  DriveTable drives;
  drives.Map('D', folder.string());
  const std::optional<std::string> dos_form = DosView(drives).DosPathOf(tool);

  const auto parsed = ParseCommandLine({"--drive", "D=" + folder.string(), "go.txt"}, tool);
  // Whether the temporary path has a DOS form is left to DosView: if it has one, own_path must
  // equal it, and if not, the parse must fail because --exe wasn't given.
  if (dos_form) {
    ASSERT_TRUE(std::holds_alternative<ReplayCommand>(parsed));
    EXPECT_EQ(std::get<ReplayCommand>(parsed).options.own_path, *dos_form);
  } else {
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed));
  }
}

}  // namespace
}  // namespace tolvex

/*
 * Starts small scripts and host programs through RunProgram and checks the DOS code it returns,
 * the arguments that arrive and the outcome it fills in. A test writes a program into a temporary
 * folder that is the current directory, runs it by its DOS name and reads the files it left there.
 * The DOS code speaks of the start alone: a program that starts and then fails still gives kDosOk,
 * and the outcome tells how it ended. Some tests change the search path, the environment or signal
 * handling for the whole process, and put them back for the tests that follow.
 */
#include "platform/run/program_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using tests::InFolder;
using tests::TempFolder;

// Stands in for the emulator: writes its arguments, one per line in brackets, and fails on purpose.
constexpr char kRecordingScript[] =
    "#!/bin/sh\n"
    ": > args.txt\n"
    "for a in \"$0\" \"$@\"; do printf '[%s]\\n' \"$a\" >> args.txt; done\n"
    "exit 7\n";

// Sets the mode to exactly the owner's read, write and run bits. With a write bit for others the
// program would be refused.
void Executable(const TempFolder& folder, const std::string& name, std::string_view content) {
  folder.Write(name, content);
  fs::permissions(folder.path() / name, fs::perms::owner_all);
}

class ProgramRunnerTest : public testing::Test {
 protected:
  ProgramRunnerTest() : here_(tmp_.path()) {}

  // Reads back what the recording script wrote, the script's own path first and then its
  // arguments.
  std::vector<std::string> RecordedArguments() const {
    std::vector<std::string> arguments;
    std::istringstream lines(tmp_.Read("args.txt"));
    for (std::string line; std::getline(lines, line);) {
      // Takes off the brackets: "[a]" gives "a", and "[]" gives an empty argument that a bare line
      // would not show as clearly.
      arguments.push_back(line.substr(1, line.size() - 2));
    }
    return arguments;
  }

  // The order of these members matters: here_ is built from the path of tmp_, and is destroyed
  // before the folder is.
  TempFolder tmp_;
  InFolder here_;
  // No drive is mapped, so a path such as C:\ROMS\GAME.ROM in a tail has to arrive as it was
  // written.
  DosView dos_{DriveTable()};
};

struct TailCase {
  std::string tail;
  std::vector<std::string> arguments;
};

TEST_F(ProgramRunnerTest, TailReachesTheProgramWordForWordWithoutAShell) {
  // Written in small letters and run in capitals, so the name must be found without regard to
  // case. The script ends with status 7, yet kDosOk is expected because it did start.
  Executable(tmp_, "fmsx-dos.exe", kRecordingScript);
  const std::string long_path = "C:\\" + std::string(130, 'R');
  // Blanks and tabs separate words and have no other effect. Quotes, backquotes, $, *, | and > are
  // ordinary characters, so the line with the touch commands arrives as nine words. The last tail
  // is 143 characters long, well past 126.
  const TailCase cases[] = {
      {"@FMSX.CFG", {"@FMSX.CFG"}},
      {"@FMSX.CFG C:\\ROMS\\GAME.ROM D:\\B.ROM", {"@FMSX.CFG", "C:\\ROMS\\GAME.ROM", "D:\\B.ROM"}},
      {"  a \t b\t\t", {"a", "b"}},
      {"", {}},
      {"C:\\R$HOME\\A&B;C.ROM", {"C:\\R$HOME\\A&B;C.ROM"}},
      {"`touch x` $(touch y) 'q' \"d\" * |z >w",
       {"`touch", "x`", "$(touch", "y)", "'q'", "\"d\"", "*", "|z", ">w"}},
      // The 126-character cut is DOS's: a host program gets the whole tail.
      {"@FMSX.CFG " + long_path, {"@FMSX.CFG", long_path}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunProgram(dos_, "FMSX-DOS.EXE", c.tail), kDosOk) << "tail " << c.tail;
    std::vector<std::string> recorded = RecordedArguments();
    // A script is run through the descriptor its check was made on, which its interpreter reads it by.
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(recorded.front().starts_with("/proc/self/fd/")) << recorded.front();
    // The script's own path is not part of the tail.
    recorded.erase(recorded.begin());
    EXPECT_EQ(recorded, c.arguments) << "tail " << c.tail;
  }
  // Names that a shell could have created by acting on the backquotes, the $( ) or the
  // redirection.
  for (const char* made : {"x", "y", "z", "w", "x`"}) {
    EXPECT_FALSE(fs::exists(tmp_.path() / made)) << made;
  }
}

// One way a start can fail: make prepares a fresh folder, expected is the DOS code for it.
struct FailureCase {
  std::string what;
  std::function<void(const TempFolder&)> make;
  int expected;
};

TEST_F(ProgramRunnerTest, ErrorCodesOfTheStart) {
  const FailureCase cases[] = {
      {"missing", [](const TempFolder&) {}, kDosFileNotFound},
      // Only the current directory is looked in.
      {"elsewhere", [](const TempFolder& d) { Executable(d, "SUB/FMSX-DOS.EXE", kRecordingScript); },
       kDosFileNotFound},
      {"no run bit", [](const TempFolder& d) { d.Write("FMSX-DOS.EXE", kRecordingScript); }, kDosBadFormat},
      // DOS programs go to DOSBox, which this test keeps off the search path.
      {"DOS image", [](const TempFolder& d) { Executable(d, "FMSX-DOS.EXE", "MZ\x90\x00\x03"); },
       kDosFileNotFound},
      {"memory image", [](const TempFolder& d) { Executable(d, "FMSX-DOS.EXE", "\xb4\x4c\xcd\x21"); },
       kDosFileNotFound},
      {"directory", [](const TempFolder& d) { d.MakeDir("FMSX-DOS.EXE"); }, kDosFileNotFound},
      {"missing interpreter",
       [](const TempFolder& d) { Executable(d, "FMSX-DOS.EXE", "#!/nonexistent/interpreter\n"); },
       kDosFileNotFound},
  };
  // Copied into a string, since the pointer from getenv need not stay valid once setenv has
  // changed the variable.
  const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);
  for (const auto& c : cases) {
    TempFolder folder;
    // A new current directory for each case, so that no program of an earlier case can be found.
    InFolder here(folder.path());
    c.make(folder);
    EXPECT_EQ(RunProgram(dos_, "FMSX-DOS.EXE", "@FMSX.CFG"), c.expected) << c.what;
  }
  setenv("PATH", saved_path.c_str(), 1);
  // This program exists and may be run, yet a name with a folder in it must not be found.
  Executable(tmp_, "SUB/FMSX-DOS.EXE", kRecordingScript);
  EXPECT_EQ(RunProgram(dos_, "SUB/FMSX-DOS.EXE", ""), kDosFileNotFound);
  EXPECT_EQ(RunProgram(dos_, "", ""), kDosFileNotFound);
}

// What runs is checked on the very file that is started: this user's own or the super-user's, which no
// one else may change, reached through no other user's link. Of names equal but for case, this user's own
// is the one looked at.
TEST_F(ProgramRunnerTest, OnlyAProgramNoOneElseMayChangeRuns) {
  constexpr uid_t kNobody = 65534;
  struct Case {
    std::string what;
    std::function<void(const TempFolder&)> make;
    int expected;
    // Why the program was turned down; kTrusted where it was not.
    ProgramTrust refused;
    // Giving a file to another user takes the super-user's rights, so these cases are passed over
    // for anyone else.
    bool needs_root;
  };
  // lchown changes a link itself and not what it points to, which the case of another user's link
  // depends on.
  const auto give = [](const TempFolder& d, const std::string& name, uid_t owner) {
    ASSERT_EQ(::lchown((d.path() / name).c_str(), owner, owner), 0);
  };
  const Case cases[] = {
      {"writable by everyone",
       [](const TempFolder& d) {
         Executable(d, "FMSX-DOS.EXE", kRecordingScript);
         fs::permissions(d.path() / "FMSX-DOS.EXE", fs::perms::others_write, fs::perm_options::add);
       },
       kDosAccessDenied, ProgramTrust::kChangeable, false},
      {"a link of this user's to the super-user's program",
       [](const TempFolder& d) { fs::create_symlink("/bin/true", d.path() / "FMSX-DOS.EXE"); }, kDosOk,
       ProgramTrust::kTrusted, false},
      {"another user's",
       [&](const TempFolder& d) {
         Executable(d, "FMSX-DOS.EXE", kRecordingScript);
         give(d, "FMSX-DOS.EXE", kNobody);
       },
       kDosAccessDenied, ProgramTrust::kOtherOwner, true},
      {"another user's link to this user's program",
       [&](const TempFolder& d) {
         Executable(d, "MINE", kRecordingScript);
         fs::create_symlink("MINE", d.path() / "FMSX-DOS.EXE");
         give(d, "FMSX-DOS.EXE", kNobody);
       },
       kDosAccessDenied, ProgramTrust::kForeignLink, true},
      {"a group with others in it may write it",
       [](const TempFolder& d) {
         Executable(d, "FMSX-DOS.EXE", kRecordingScript);
         // The owner stays the super-user, so the group's write bit is the one thing left to
         // refuse.
         ASSERT_EQ(::chown((d.path() / "FMSX-DOS.EXE").c_str(), 0, kNobody), 0);
         fs::permissions(d.path() / "FMSX-DOS.EXE", fs::perms::group_write, fs::perm_options::add);
       },
       kDosAccessDenied, ProgramTrust::kChangeable, true},
      {"this user's beside another user's of the same name but for case",
       [&](const TempFolder& d) {
         Executable(d, "fmsx-dos.exe", kRecordingScript);
         // The other user's program also ends well but records nothing, so args.txt tells which of
         // the two ran.
         Executable(d, "FMSX-DOS.EXE", "#!/bin/sh\nexit 0\n");
         give(d, "FMSX-DOS.EXE", kNobody);
       },
       kDosOk, ProgramTrust::kTrusted, true},
  };
  for (const auto& c : cases) {
    if (c.needs_root && ::geteuid() != 0) {
      continue;
    }
    TempFolder folder;
    InFolder here(folder.path());
    c.make(folder);
    RunOutcome outcome;
    EXPECT_EQ(RunProgram(dos_, "FMSX-DOS.EXE", "@FMSX.CFG", &outcome), c.expected) << c.what;
    EXPECT_EQ(outcome.refused, c.refused) << c.what;
    // Just the last case runs the recording script. A refused program must not have run at all,
    // and /bin/true writes no file.
    EXPECT_EQ(fs::exists(folder.path() / "args.txt"), c.what.starts_with("this user's beside")) << c.what;
  }
}

TEST_F(ProgramRunnerTest, RunsAHostImage) {
  // A binary and not a script; the copy keeps the run bit of the original.
  fs::copy_file("/bin/true", tmp_.path() / "FMSX-DOS.EXE");
  EXPECT_EQ(RunProgram(dos_, "fmsx-dos.exe", "@FMSX.CFG"), kDosOk);
}

// The launcher waits for the end; the program sees the launcher's directory and environment, and gets
// the break key and the closed pipe's signal back even though the launcher ignores them.
TEST_F(ProgramRunnerTest, WaitsAndPassesTheSurroundings) {
  // The pause comes before the first file is written: a RunProgram that returned without waiting
  // would find none of them.
  Executable(tmp_, "FMSX-DOS.EXE",
             "#!/bin/sh\n"
             "sleep 0.2\n"
             "pwd > where.txt\n"
             "printf '%s' \"$TOLVEX_TEST_MARK\" > mark.txt\n"
             "grep SigIgn /proc/$$/status > ignored.txt\n");
  ::setenv("TOLVEX_TEST_MARK", "inherited", 1);
  // An ignored signal stays ignored across exec, unlike one with a handler, so the program gets
  // the default back only if the start resets it.
  const auto previous_break = std::signal(SIGINT, SIG_IGN);
  const auto previous_pipe = std::signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(RunProgram(dos_, "FMSX-DOS.EXE", ""), kDosOk);
  std::signal(SIGINT, previous_break);
  std::signal(SIGPIPE, previous_pipe);
  ::unsetenv("TOLVEX_TEST_MARK");

  // The temporary folder may be reached through a link, while pwd prints the resolved path.
  EXPECT_EQ(tmp_.Read("where.txt"), fs::canonical(tmp_.path()).string() + "\n");
  EXPECT_EQ(tmp_.Read("mark.txt"), "inherited");
  const std::string ignored = tmp_.Read("ignored.txt");
  ASSERT_FALSE(ignored.empty());
  // The mask is hexadecimal with bit n - 1 for signal n: SIGINT, 2, is 0x2 and SIGPIPE, 13, is
  // 0x1000.
  const unsigned long mask = std::stoul(ignored.substr(ignored.find(':') + 1), nullptr, 16);
  EXPECT_EQ(mask & (1ul << (SIGINT - 1)), 0u) << ignored;
  EXPECT_EQ(mask & (1ul << (SIGPIPE - 1)), 0u) << ignored;
}

// How the emulator ended and what it left to be shown; the start itself went well each time.
TEST_F(ProgramRunnerTest, TheOutcomeOfARun) {
  struct Case {
    const char* what;
    std::string body;
    bool failed;
    int exit_status, signal;
    std::string signal_name, said;
    std::vector<std::string> notices;
  };
  // A killed program has exit status 0 here and its signal in a field of its own, not the 128 plus
  // number of a host run. Notices are kept whether the run failed or not.
  const Case cases[] = {
      {"silent success", "exit 0", false, 0, 0, "", "", {}},
      {"a refused option",
       "echo 'usage: bad option -x' >&2\nexit 2",
       true,
       2,
       0,
       "",
       "usage: bad option -x",
       {}},
      {"a failure without a word", "exit 127", true, 127, 0, "", "", {}},
      {"killed", "echo 'working' >&2\nkill -KILL $$", true, 0, SIGKILL, "Killed", "working", {}},
      {"a notice on success",
       "echo 'Saved state in slot 1' >&$TOLVEX_NOTICE_FD",
       false,
       0,
       0,
       "",
       "",
       {"Saved state in slot 1"}},
      {"a notice and a failure",
       "echo note >&$TOLVEX_NOTICE_FD\necho fatal >&2\nexit 1",
       true,
       1,
       0,
       "",
       "fatal",
       {"note"}},
  };
  for (const Case& c : cases) {
    Executable(tmp_, "FMSX-DOS.EXE", "#!/bin/sh\n" + c.body + "\n");
    RunOutcome outcome;
    // What the program writes to standard error also reaches the launcher's, so it is caught here
    // to keep it out of the test's output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(dos_, "FMSX-DOS.EXE", "@FMSX.CFG", &outcome), kDosOk) << c.what;
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(outcome.started) << c.what;
    EXPECT_EQ(outcome.Failed(), c.failed) << c.what;
    EXPECT_EQ(outcome.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(outcome.signal, c.signal) << c.what;
    EXPECT_EQ(outcome.signal_name, c.signal_name) << c.what;
    EXPECT_EQ(outcome.said, c.said) << c.what;
    EXPECT_EQ(outcome.notices, c.notices) << c.what;
  }
  RunOutcome outcome;
  // An outcome may be used again: text from an earlier run must be gone even when the new start
  // fails.
  outcome.said = "left from before";
  EXPECT_EQ(RunProgram(dos_, "NOSUCH.EXE", "", &outcome), kDosFileNotFound);
  EXPECT_FALSE(outcome.started);
  EXPECT_EQ(outcome.said, "");
}

}  // namespace
}  // namespace tolvex

// What the launcher tells of an emulator run once its screen is back, and its end by a signal while the
// emulator runs: the real launcher through tolvex-replay, with stand-in emulators.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/process_group.h"
#include "tests/scripts/scenario.h"

extern char** environ;

namespace tolvex {
namespace {

using tests::LogLine;
using tests::PixelOf;
using tests::RunningInGroup;
using tests::Scenario;
using tests::ScenarioRun;

void PutEmulator(const Scenario& scenario, const std::string& body) {
  scenario.Write("FMSX-DOS.EXE", "#!/bin/sh\n" + body + "\n");
  std::filesystem::permissions(scenario.Folder() / "FMSX-DOS.EXE", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

TEST(LaunchReport, TheBoxTellsWhatTheEmulatorSaidOrHowItEnded) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> lines;  // the box's lines, top to bottom; none: no box
    bool alert;
  };
  const Case cases[] = {
      {"a message and exit 1",
       "echo 'loading' >&2\necho 'openmsx: Fatal error: no such ROM' >&2\nexit 1",
       {"FMSX-DOS failed: exit status 1", "openmsx: Fatal error: no such ROM"},
       true},
      {"killed by a signal", "kill -KILL $$", {"FMSX-DOS failed: ended by signal 9 (Killed)"}, true},
      {"a notice and exit 0",
       "echo 'State saved to slot 3' >&$TOLVEX_NOTICE_FD",
       {"State saved to slot 3"},
       false},
      {"silent success", "exit 0", {}, false},
  };
  for (const Case& c : cases) {
    Scenario scenario;
    PutEmulator(scenario, c.body);
    const ScenarioRun run = scenario.Run("launch_report");
    EXPECT_EQ(run.code, 0) << c.what << ": " << run.err;
    EXPECT_FALSE(tests::Logged(run.log, "Low on memory. Can't run FMSX-DOS")) << c.what;
    const PalettePicture before = scenario.Shot("before.png");
    const PalettePicture report = scenario.Shot("report.png");
    const PalettePicture after = scenario.Shot("after.png");
    EXPECT_TRUE(before.indices == after.indices) << c.what << ": the box leaves no trace";
    if (c.lines.empty()) {
      EXPECT_TRUE(before.indices == report.indices) << c.what << ": no box";
      EXPECT_FALSE(tests::Logged(run.log, "Ok")) << c.what;
      continue;
    }
    // The box's lines, drawn before its button, one under the other, in the alert colour (2) for a failure
    // and the light one (1) for notices alone.
    std::vector<std::string> shown;
    int first_y = -1;
    for (const LogLine& line : run.log) {
      if (line.text == c.lines.front() && first_y < 0) {
        first_y = line.y;
      }
      if (first_y >= 0 && line.text == "Ok") {
        break;
      }
      if (first_y >= 0) {
        shown.push_back(line.text);
        EXPECT_EQ(line.colour, c.alert ? 2 : 1) << c.what << ": " << line.text;
        EXPECT_EQ(line.y, first_y + 10 * (static_cast<int>(shown.size()) - 1)) << c.what << ": " << line.text;
      }
    }
    EXPECT_EQ(shown, c.lines) << c.what;
    EXPECT_TRUE(tests::Logged(run.log, "Ok")) << c.what;
    EXPECT_FALSE(before.indices == report.indices) << c.what;
    ASSERT_GE(first_y, 0) << c.what;
    // The first character's cell holds the text's colour somewhere; the well around it is dark.
    const int x = (640 - 16 -
                   8 * static_cast<int>(
                           std::max_element(c.lines.begin(), c.lines.end(),
                                            [](const auto& a, const auto& b) { return a.size() < b.size(); })
                               ->size())) /
                      2 +
                  8;
    bool coloured = false;
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        coloured = coloured || PixelOf(report, x + dx, first_y + dy) == (c.alert ? 2 : 1);
      }
    }
    EXPECT_TRUE(coloured) << c.what << " at " << x << ", " << first_y;
  }
}

// The launcher is sent the signal while the emulator runs, which has started a child of its own as the
// bridge starts openMSX: every process of the launch ends, and so does the launcher, by that signal.
TEST(LaunchReport, EndingTheLauncherEndsTheEmulatorAndWhatItStarted) {
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    Scenario scenario;
    // The child takes the break key as a program started by a program does, not ignored as a shell's
    // background job would.
    PutEmulator(scenario,
                "env --default-signal=INT sleep 30 &\n"
                "cut -d' ' -f5 /proc/$$/stat > GROUP.TXT\n"
                "wait");
    const std::string replay = TOLVEX_REPLAY;
    const std::string drive = "C=" + scenario.Folder().string();
    const std::string script = (tests::ScriptsFolder() / "launch_report.script").string();
    std::vector<std::string> texts = {replay, "--drive", drive, "--exe", "C:\\TOLVEX.EXE", script};
    std::vector<char*> argv;
    for (std::string& text : texts) {
      argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, scenario.Folder().c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t launcher = 0;
    ASSERT_EQ(posix_spawn(&launcher, replay.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(scenario.Exists("GROUP.TXT") && !scenario.Read("GROUP.TXT").empty()) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(scenario.Exists("GROUP.TXT")) << strsignal(signal_number) << ": the emulator did not start";
    const int group = std::stoi(scenario.Read("GROUP.TXT"));
    EXPECT_NE(group, launcher) << "the emulator runs in a group of its own";
    EXPECT_EQ(RunningInGroup(group).size(), 2u);
    ::kill(launcher, signal_number);
    int status = 0;
    ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
        << strsignal(signal_number) << ": status " << status;
    EXPECT_EQ(RunningInGroup(group), std::vector<int>{}) << strsignal(signal_number);
  }
}

}  // namespace
}  // namespace tolvex

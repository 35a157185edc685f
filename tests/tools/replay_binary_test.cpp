// The tolvex-replay executable itself: its command line, its output and its exit codes, with the real
// launcher inside. The cases hold whatever the launcher draws: they look only at what the tool does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/headless/png_file.h"

namespace tolvex {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

class ReplayBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("replay_binary_test_" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "c");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Runs the tool in the test's folder (the launcher writes its files into the current directory) with C:
  // on a folder of its own. The shell only redirects and reports the exit code.
  ToolRun RunTool(const std::string& script, const std::string& args) {
    std::ofstream(folder_ / "script.txt", std::ios::binary) << script;
    const std::string command = "cd '" + folder_.string() + "' && '" + TOLVEX_REPLAY + "' " + args +
                                " >out.txt 2>err.txt </dev/null; echo $? >code.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    ToolRun run;
    run.code = std::stoi(ReadFile(folder_ / "code.txt"));
    run.out = ReadFile(folder_ / "out.txt");
    run.err = ReadFile(folder_ / "err.txt");
    return run;
  }
  std::string Drives() const { return "--drive C=" + (folder_ / "c").string() + " --exe 'C:\\TOLVEX.EXE'"; }

  std::filesystem::path folder_;
};

TEST_F(ReplayBinaryTest, CommandLineAndExitCodes) {
  const std::string usage =
      "usage: tolvex-replay [--drive L=HOSTDIR]... [--exe DOSPATH] [--no-mouse] [--text-log FILE] SCRIPT\n";
  struct Case {
    const char* what;
    std::string script;
    std::string args;
    int code;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {"the script runs out", "move 10 10\nwait 200\n", Drives() + " script.txt", 3, "script ended\n", ""},
      {"a bad script", "move 10 10\njump\n", Drives() + " script.txt", 2, "",
       "tolvex-replay: bad script, line 2: unknown step \"jump\"\n"},
      {"no script", "", Drives(), 2, "", "tolvex-replay: no SCRIPT given\n" + usage},
      {"an unknown option", "", Drives() + " --fast script.txt", 2, "",
       "tolvex-replay: unknown option --fast\n" + usage},
      {"a missing script", "", Drives() + " missing.txt", 2, "",
       "tolvex-replay: cannot read the script missing.txt\n"},
      {"help", "", "--help", 0, usage, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = RunTool(c.script, c.args);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(ReplayBinaryTest, AShotAndTheTextLogLandWhereTheyAreNamed) {
  std::ofstream(folder_ / "text.log") << "kept\n";
  const ToolRun run = RunTool("wait 100\nshot screen.png\n", Drives() + " --text-log text.log script.txt");
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.out, "script ended\n");
  const std::optional<PngContents> png = ReadPng((folder_ / "screen.png").string());
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->bit_depth, 8);
  EXPECT_EQ(png->colour_type, kPngColourTypePalette);
  EXPECT_EQ(png->picture.width, 640);
  EXPECT_EQ(png->picture.height, 480);
  EXPECT_EQ(png->picture.palette.size(), 16u);
  EXPECT_EQ(ReadFile(folder_ / "text.log").rfind("kept\n", 0), 0u);
}

// The reader of the launcher's standard output has gone before the launcher says goodbye (tolvex | true):
// the lines are lost, but the launcher still ends by itself with its own exit code, not by the signal.
TEST_F(ReplayBinaryTest, AClosedStandardOutputDoesNotEndTheProgram) {
  std::ofstream(folder_ / "script.txt", std::ios::binary) << "key Escape\nwait 100\nkey Enter\n";
  const std::string command = "cd '" + folder_.string() + "' && { sleep 0.2; '" + TOLVEX_REPLAY + "' " +
                              Drives() + " script.txt 2>err.txt </dev/null; echo $? >code.txt; } | true";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(std::stoi(ReadFile(folder_ / "code.txt")), 0) << ReadFile(folder_ / "err.txt");
}

}  // namespace
}  // namespace tolvex

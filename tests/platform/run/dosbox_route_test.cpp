/*
 * Checks the text of the DOSBox configuration made for one program, without starting DOSBox. Each
 * test sets up a drive table, passes it with a current directory and a command tail through one
 * helper, and searches the result for exact lines. An empty result means that the run was refused.
 * The tests cover the order of the startup commands, the cut of the tail, percent signs, input
 * that is refused, and folders that are left out while the rest is still mounted.
 */
#include "platform/run/dosbox_route.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tolvex {
namespace {

DriveTable RootAsC() {
  DriveTable drives;
  drives.Map('C', "/");
  return drives;
}

// Fills in ordinary values for whatever a test does not vary, so that a refusal can be put down to
// the one part it changes.
std::optional<std::string> Conf(const DriveTable& drives, std::string_view current, std::string_view tail,
                                DosBoxSound sound = DosBoxSound::kOff,
                                std::string_view program = "FMSX-DOS.EXE",
                                std::string_view scratch = "/tmp/scratch") {
  return DosBoxConfiguration({drives, current, program, tail, sound, scratch});
}

TEST(DosBoxConfiguration, MountsChangesDirectoryChecksAndRunsWithTheTail) {
  const auto conf = Conf(RootAsC(), "C:\\TMP\\DEMO\\", "@FMSX.CFG C:\\ROMS\\A.ROM");
  ASSERT_TRUE(conf);
  // The order matters. The first check looks for the program by its full path, the second by its
  // bare name, which fails if the cd did not get there. STARTED.TXT is written only after both, so
  // it is missing when the program was never reached. Either way the script comes to exit, which
  // closes DOSBox.
  const std::string expected_autoexec =
      "[autoexec]\r\n@echo off\r\nmount C \"/\"\r\nmount Y \"/tmp/scratch\"\r\nC:\r\ncd \\TMP\\DEMO\r\n"
      "if not exist C:\\TMP\\DEMO\\FMSX-DOS.EXE goto end\r\nif not exist FMSX-DOS.EXE goto end\r\n"
      "echo started> Y:\\STARTED.TXT\r\nFMSX-DOS.EXE @FMSX.CFG C:\\ROMS\\A.ROM\r\n:end\r\nexit\r\n";
  EXPECT_NE(conf->find(expected_autoexec), std::string::npos) << *conf;
  EXPECT_NE(conf->find("nosound=true"), std::string::npos);
}

TEST(DosBoxConfiguration, RootDirectoryAndSoundOn) {
  const auto conf = Conf(RootAsC(), "C:\\", "@FMSX.CFG", DosBoxSound::kOn);
  ASSERT_TRUE(conf);
  // At the root the closing backslash stays in cd, and the full path gets no second one.
  EXPECT_NE(conf->find("C:\r\ncd \\\r\nif not exist C:\\FMSX-DOS.EXE goto end\r\n"), std::string::npos)
      << *conf;
  EXPECT_EQ(conf->find("nosound"), std::string::npos);
}

TEST(DosBoxConfiguration, CutsTheTailToWhatDosBoxPasses) {
  // 213 characters long. The blank after the program's name counts as one of the 126 that are
  // passed, which leaves 125 for the tail itself.
  const std::string tail = "@FMSX.CFG C:\\" + std::string(200, 'A');
  const auto conf = Conf(RootAsC(), "C:\\", tail);
  ASSERT_TRUE(conf);
  EXPECT_NE(conf->find("FMSX-DOS.EXE " + tail.substr(0, 125) + "\r\n"), std::string::npos);
  // A tail that brings its own blank keeps it in the 126.
  const auto blank_first = Conf(RootAsC(), "C:\\", " " + tail);
  ASSERT_TRUE(blank_first);
  EXPECT_NE(blank_first->find("FMSX-DOS.EXE " + tail.substr(0, 125) + "\r\n"), std::string::npos);
  // What lies beyond the cut is never looked at.
  EXPECT_TRUE(Conf(RootAsC(), "C:\\", "@FMSX.CFG " + std::string(120, 'A') + " >C:\\OUT"));
}

TEST(DosBoxConfiguration, DoublesEveryPercentSign) {
  DriveTable drives;
  drives.Map('C', "/");
  drives.Map('D', std::filesystem::temp_directory_path().string());
  // In a batch file %PATH% would be replaced by the variable and %1 by an argument, while %%
  // stands for a single percent sign. So /tmp/s%1 must be written as /tmp/s%%1.
  const auto conf =
      Conf(drives, "C:\\100%\\A%B\\", "@FMSX.CFG C:\\%PATH%.ROM", DosBoxSound::kOff, "F%.EXE", "/tmp/s%1");
  ASSERT_TRUE(conf);
  EXPECT_NE(conf->find("mount Y \"/tmp/s%%1\"\r\n"), std::string::npos) << *conf;
  EXPECT_NE(conf->find("cd \\100%%\\A%%B\r\n"), std::string::npos) << *conf;
  EXPECT_NE(conf->find("if not exist C:\\100%%\\A%%B\\F%%.EXE goto end\r\n"), std::string::npos) << *conf;
  EXPECT_NE(conf->find("\r\nF%%.EXE @FMSX.CFG C:\\%%PATH%%.ROM\r\n"), std::string::npos) << *conf;
}

TEST(DosBoxConfiguration, RefusesWhatDosBoxShellWouldActOn) {
  struct Case {
    const char* current;
    const char* program;
    std::string tail;
  };
  // Redirections and pipes would be acted on, a line end would start a second command, and a blank
  // in the program's name would split it into a command and an argument. The explicit length of 10
  // keeps the zero byte in the tail.
  const Case cases[] = {
      {"C:\\", "FMSX-DOS.EXE", "@FMSX.CFG >C:\\OUT"},
      {"C:\\", "FMSX-DOS.EXE", "@FMSX.CFG <IN"},
      {"C:\\", "FMSX-DOS.EXE", "@FMSX.CFG | DEL *.*"},
      {"C:\\", "FMSX-DOS.EXE", "@FMSX.CFG\r\nDEL *.*"},
      {"C:\\", "FMSX-DOS.EXE", std::string("@FMSX.CFG\0", 10)},
      {"C:\\A>B\\", "FMSX-DOS.EXE", "@FMSX.CFG"},
      {"C:\\A|B\\", "FMSX-DOS.EXE", "@FMSX.CFG"},
      {"C:\\A\nB\\", "FMSX-DOS.EXE", "@FMSX.CFG"},
      {"C:\\", "F>X.EXE", "@FMSX.CFG"},
      {"C:\\", "FMSX DOS.EXE", "@FMSX.CFG"},
      {"C:\\", "", "@FMSX.CFG"},
      {"", "FMSX-DOS.EXE", "@FMSX.CFG"},
      {"NOWHERE", "FMSX-DOS.EXE", "@FMSX.CFG"},
      {"Q:\\", "FMSX-DOS.EXE", "@FMSX.CFG"},  // not a drive of the table
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Conf(RootAsC(), c.current, c.tail, DosBoxSound::kOff, c.program))
        << c.tail << " in " << c.current << " for " << c.program;
  }
  // The scratch folder must be mountable, and a letter must be free for it.
  EXPECT_FALSE(Conf(RootAsC(), "C:\\", "@FMSX.CFG", DosBoxSound::kOff, "FMSX-DOS.EXE", "/tmp/a\"b"));
  EXPECT_FALSE(Conf(RootAsC(), "C:\\", "@FMSX.CFG", DosBoxSound::kOff, "FMSX-DOS.EXE", "/tmp/a\nb"));
  DriveTable full;
  // All 26 letters are taken, so none is left for the scratch folder.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    full.Map(letter, "/");
  }
  EXPECT_FALSE(Conf(full, "C:\\", "@FMSX.CFG"));
}

TEST(DosBoxConfiguration, LeavesUnmountedTheFoldersThatCannotBeWrittenSafely) {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  DriveTable drives;
  drives.Map('C', "/");
  drives.Map('D', "/no/such/folder");
  drives.Map('E', base.string());
  drives.Map('F', (base / "a\"b").string());
  // H is not in the table, so "mount H" could only appear if this name broke out into a line of
  // its own.
  drives.Map('G', (base / "line\r\nmount H /").string());
  drives.Map('I', (base / "a>b").string());
  // These folders really exist, so their names alone can be why they are left out; D is the one
  // that is missing.
  for (const char* name : {"a\"b", "line\r\nmount H /", "a>b"}) {
    std::filesystem::create_directory(base / name);
  }
  const auto conf = Conf(drives, "C:\\", "@FMSX.CFG");
  // Removed before the first ASSERT, which would leave the test and the folders behind.
  for (const char* name : {"a\"b", "line\r\nmount H /", "a>b"}) {
    std::filesystem::remove(base / name);
  }
  ASSERT_TRUE(conf);
  EXPECT_NE(conf->find("mount E"), std::string::npos);
  for (const char* absent : {"mount D", "mount F", "mount G", "mount H", "mount I"}) {
    EXPECT_EQ(conf->find(absent), std::string::npos) << absent;
  }
}

}  // namespace
}  // namespace tolvex

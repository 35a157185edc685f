/*
 * Checks the text that DosBoxConfiguration builds from a drive table, a current DOS directory, a
 * program, its command tail and a sound switch. The tests search the returned text for fragments,
 * or expect no result where the input is refused. RootAsC gives most of them a table with one
 * drive; the mount test fills its own.
 */
#include "platform/dosbox_route.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tolvex {
namespace {

DriveTable RootAsC() {
  DriveTable drives;
  drives.Map('C', "/");
  return drives;
}

TEST(DosBoxConfiguration, MountsChangesDirectoryAndRunsWithTheTail) {
  const auto conf =
      DosBoxConfiguration(RootAsC(), "C:\\TMP\\DEMO\\", "FMSX-DOS.EXE", "@FMSX.CFG C:\\ROMS\\A.ROM",
                          /*sound=*/false);
  ASSERT_TRUE(conf);
  // Searching for one unbroken string pins the order too: the mount must come before the change to
  // C:, and the closing backslash of the directory is gone from the cd line.
  const std::string expected_autoexec =
      "[autoexec]\r\n@echo off\r\nmount C \"/\"\r\nC:\r\ncd \\TMP\\DEMO\r\nFMSX-DOS.EXE @FMSX.CFG "
      "C:\\ROMS\\A.ROM\r\n"
      "exit\r\n";
  EXPECT_NE(conf->find(expected_autoexec), std::string::npos) << *conf;
  EXPECT_NE(conf->find("nosound=true"), std::string::npos);
}

TEST(DosBoxConfiguration, RootDirectoryAndSoundOn) {
  const auto conf = DosBoxConfiguration(RootAsC(), "C:\\", "FMSX-DOS.EXE", "@FMSX.CFG", /*sound=*/true);
  ASSERT_TRUE(conf);
  EXPECT_NE(conf->find("C:\r\ncd \\\r\nFMSX-DOS.EXE @FMSX.CFG\r\n"), std::string::npos) << *conf;
  EXPECT_EQ(conf->find("nosound"), std::string::npos);
}

TEST(DosBoxConfiguration, CutsTheTailAtDosLimit) {
  // 213 characters in all; the line end expected straight after the cut shows that nothing beyond
  // the limit follows.
  const std::string tail = "@FMSX.CFG C:\\" + std::string(200, 'A');
  const auto conf = DosBoxConfiguration(RootAsC(), "C:\\", "FMSX-DOS.EXE", tail, false);
  ASSERT_TRUE(conf);
  EXPECT_NE(conf->find("FMSX-DOS.EXE " + tail.substr(0, kDosTailLimit) + "\r\n"), std::string::npos);
}

TEST(DosBoxConfiguration, RefusesWhatDosShellWouldActOn) {
  struct Case {
    const char* tail;
    const char* current;
  };
  // The last two rows have a harmless tail, so the refusal there comes from the directory alone:
  // empty, or without a drive.
  const Case cases[] = {
      {"@FMSX.CFG C:\\A%PATH%.ROM", "C:\\"},
      {"@FMSX.CFG >C:\\OUT", "C:\\"},
      {"@FMSX.CFG <IN", "C:\\"},
      {"@FMSX.CFG | DEL *.*", "C:\\"},
      {"@FMSX.CFG", ""},
      {"@FMSX.CFG", "NOWHERE"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DosBoxConfiguration(RootAsC(), c.current, "FMSX-DOS.EXE", c.tail, false))
        << c.tail << " in " << c.current;
  }
}

TEST(DosBoxConfiguration, SkipsFoldersThatCannotBeMounted) {
  DriveTable drives;
  drives.Map('C', "/");
  drives.Map('D', "/no/such/folder");
  drives.Map('E', std::filesystem::temp_directory_path().string());
  const auto conf = DosBoxConfiguration(drives, "C:\\", "FMSX-DOS.EXE", "@FMSX.CFG", false);
  ASSERT_TRUE(conf);
  EXPECT_EQ(conf->find("mount D"), std::string::npos);
  EXPECT_NE(conf->find("mount E"), std::string::npos);
}

}  // namespace
}  // namespace tolvex

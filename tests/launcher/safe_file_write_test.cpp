/*
 * Checks that the launcher's saved files keep their old text when writing new text fails. The
 * fixture puts three old files into a fresh folder and prepares settings and a ROM record that
 * differ from them; the tests then make the disk full, block a temporary name or withdraw access
 * rights before saving. Saving goes through the DOS view, while the results are read straight from
 * the host folder, so a simulated full disk doesn't affect the checks.
 */
#include "launcher/safe_file_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "launcher/configuration_writer.h"
#include "launcher/rom_database.h"
#include "settings_description.h"
#include "temp_directory.h"

namespace tolvex {
namespace {

const std::string kOldOptions = "-verbose 0\r\n-msx2\r\n-volume 3\r\n-unknown\r\n";
const std::string kOldDirectories = "rpath C:\\OLD\\\r\ndpath C:\\OLD\\\r\ntpath C:\\OLD\\\r\n";
const std::string kOldDatabase = "GAME.ROM\r\n6\r\n1\r\nGame\r\nPub\r\nInfo\r\n";

class NoLossTest : public TempDirectoryTest {
 protected:
  // The base SetUp must run first: it makes the fresh folder current, and the file names here are
  // relative to it.
  void SetUp() override {
    TempDirectoryTest::SetUp();
    WriteHostFile("FMSX.CFG", kOldOptions);
    WriteHostFile("tolvex.cfg", kOldDirectories);
    WriteHostFile("ROMS.CFG", kOldDatabase);
    settings_ = StartingSettings();
    settings_.RomPath = "C:\\NEW\\";
    rom_.FileName = "NEW.ROM";
    rom_.FullName = "A new game";
  }

  void ExpectOldFiles(std::initializer_list<std::string> names) {
    const std::map<std::string, std::string> old{
        {"FMSX.CFG", kOldOptions}, {"tolvex.cfg", kOldDirectories}, {"ROMS.CFG", kOldDatabase}};
    // at() throws for a name outside the map, so a mistyped file name can't pass unnoticed.
    for (const std::string& name : names) {
      EXPECT_EQ(ReadHostFile(name), old.at(name)) << name;
    }
  }

  void ExpectNoTemporaries() {
    for (const std::string& name : HostNames()) {
      // The temporaries used here end in .$$$, so a dollar sign marks a leftover. Tests that
      // create a folder of such a name must not call this.
      EXPECT_EQ(name.find('$'), std::string::npos) << name;
    }
  }

  LauncherSettings settings_;
  RomInfo rom_;
};

TEST_F(NoLossTest, AFullDiskLeavesEveryOldFileAsItWas) {
  // Even 150 bytes must be too few for the new option file, or FMSX.CFG would change; kOldOptions
  // is only 40 bytes long.
  for (std::size_t room : {0, 1, 40, 150}) {
    SCOPED_TRACE(room);
    dos().SimulateDiskFullAfter(room);
    WriteConfiguration(settings_, dos());
    SaveRomInfo(dos(), rom_);
    dos().SimulateDiskFullAfter(std::nullopt);
    ExpectOldFiles({"FMSX.CFG", "tolvex.cfg", "ROMS.CFG"});
    ExpectNoTemporaries();
  }
}

TEST_F(NoLossTest, TheDirectoryFileIsWrittenWhenTheOptionFileWasAndThenTheDiskIsFull) {
  const std::string new_options = FormatOptionFile(settings_);
  // The room is shared by successive writes: the option file uses its exact size, and the 10 bytes
  // left can't hold even a line such as "rpath C:\NEW\", so the old directory file must stay.
  dos().SimulateDiskFullAfter(new_options.size() + 10);
  WriteConfiguration(settings_, dos());
  EXPECT_EQ(ReadHostFile("FMSX.CFG"), new_options);
  ExpectOldFiles({"tolvex.cfg"});
  ExpectNoTemporaries();
}

TEST_F(NoLossTest, AnOptionFileThatCannotBeWrittenDoesNotStopTheDirectoryFile) {
  // A folder where the temporary file should go makes the option file impossible to write, even for root.
  std::filesystem::create_directory("FMSX.$$$");
  WriteConfiguration(settings_, dos());
  ExpectOldFiles({"FMSX.CFG"});
  EXPECT_EQ(ReadHostFile("tolvex.cfg"), FormatDirectoryFile(settings_));
}

TEST_F(NoLossTest, ADatabaseThatCannotBeWrittenStaysAsItWas) {
  std::filesystem::create_directory("ROMS.$$$");
  SaveRomInfo(dos(), rom_);
  ExpectOldFiles({"ROMS.CFG"});
}

TEST_F(NoLossTest, AReadOnlyDirectoryLeavesEveryOldFileAsItWas) {
  // Read and search rights still let the checks list the folder and open its files; only creating
  // or renaming entries is barred. TearDown gives the rights back before deleting.
  std::filesystem::permissions(folder(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // WriteHostFile reports no error, so the probe's existence tells whether the rights bind this
  // user; root can write regardless.
  WriteHostFile("probe", "x");
  if (HostFileExists("probe")) {
    GTEST_SKIP() << "this user may write into a read-only folder";
  }
  WriteConfiguration(settings_, dos());
  SaveRomInfo(dos(), rom_);
  ExpectOldFiles({"FMSX.CFG", "tolvex.cfg", "ROMS.CFG"});
  ExpectNoTemporaries();
}

TEST_F(NoLossTest, ADatabaseThatCannotBeOpenedIsNotReplaced) {
  std::filesystem::permissions("ROMS.CFG", std::filesystem::perms::none);
  if (std::ifstream("ROMS.CFG").is_open()) {
    GTEST_SKIP() << "this user may read a file without read rights";
  }
  SaveRomInfo(dos(), rom_);
  // Reading must be allowed again before the comparison, or ReadHostFile would return an empty
  // string.
  std::filesystem::permissions("ROMS.CFG", std::filesystem::perms::owner_read);
  ExpectOldFiles({"ROMS.CFG"});
  ExpectNoTemporaries();
}

// Reading the process's own memory at address 0 fails with an I/O error: a file that breaks off unread.
TEST_F(NoLossTest, ADatabaseWhoseReadingFailsIsNotReplaced) {
  if (std::ifstream memory("/proc/self/mem"); !memory.is_open() || memory.get() != EOF) {
    GTEST_SKIP() << "no file here fails on reading";
  }
  std::filesystem::remove("ROMS.CFG");
  std::filesystem::create_symlink("/proc/self/mem", "ROMS.CFG");
  RomInfo found;
  LookUpRomInfo(dos(), "GAME.ROM", found);
  EXPECT_EQ(found.EmulatorType, 2);
  SaveRomInfo(dos(), rom_);
  // Renaming a temporary over ROMS.CFG would put a regular file in place of the link, so a
  // surviving link shows that no replacement took place.
  EXPECT_TRUE(std::filesystem::is_symlink("ROMS.CFG"));
  ExpectNoTemporaries();
}

TEST_F(NoLossTest, ReportsWhetherTheNewTextIsInPlace) {
  EXPECT_TRUE(ReplaceFileSafely(dos(), "ROMS.CFG", "ROMS.$$$", "new"));
  EXPECT_EQ(ReadHostFile("ROMS.CFG"), "new");
  // With no room at all the second call must return false and leave the text of the first, "new".
  dos().SimulateDiskFullAfter(0);
  EXPECT_FALSE(ReplaceFileSafely(dos(), "ROMS.CFG", "ROMS.$$$", "newer"));
  EXPECT_EQ(ReadHostFile("ROMS.CFG"), "new");
  ExpectNoTemporaries();
}

}  // namespace
}  // namespace tolvex

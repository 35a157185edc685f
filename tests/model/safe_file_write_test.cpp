#include "model/safe_file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "model/configuration_reader.h"
#include "model/configuration_writer.h"
#include "model/rom_database.h"
#include "platform/dos/text_replace.h"
#include "settings_description.h"
#include "temp_directory.h"

namespace tolvex {
namespace {

const std::string kOldOptions = "-verbose 0\r\n-msx2\r\n-volume 3\r\n-unknown\r\n";
const std::string kOldDirectories = "rpath C:\\OLD\\\r\ndpath C:\\OLD\\\r\ntpath C:\\OLD\\\r\n";
const std::string kOldDatabase = "GAME.ROM\r\n6\r\n1\r\nGame\r\nPub\r\nInfo\r\n";

class NoLossTest : public TempDirectoryTest {
 protected:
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
    for (const std::string& name : names) {
      EXPECT_EQ(ReadHostFile(name), old.at(name)) << name;
    }
  }

  // A write's temporaries are hidden names beside the file.
  void ExpectNoTemporaries() {
    for (const std::string& name : HostNames()) {
      EXPECT_FALSE(name.starts_with('.')) << name;
    }
  }

  LauncherSettings settings_;
  RomInfo rom_;
};

TEST_F(NoLossTest, AFullDiskLeavesEveryOldFileAsItWas) {
  for (std::size_t room : {0, 1, 40, 150}) {
    SCOPED_TRACE(room);
    host().room = room;
    EXPECT_EQ(WriteConfiguration(settings_, dos()),
              (SaveFailures{{"FMSX.CFG", ReplaceError::kDiskFull}, {"tolvex.cfg", ReplaceError::kDiskFull}}));
    EXPECT_EQ(SaveRomInfo(dos(), rom_), (SaveFailure{"ROMS.CFG", ReplaceError::kDiskFull}));
    host().room.reset();
    ExpectOldFiles({"FMSX.CFG", "tolvex.cfg", "ROMS.CFG"});
    ExpectNoTemporaries();
  }
}

TEST_F(NoLossTest, TheDirectoryFileIsWrittenWhenTheOptionFileWasAndThenTheDiskIsFull) {
  const std::string new_options = FormatOptionFile(settings_);
  host().room = new_options.size() + 10;
  WriteConfiguration(settings_, dos());
  EXPECT_EQ(ReadHostFile("FMSX.CFG"), new_options);
  ExpectOldFiles({"tolvex.cfg"});
  ExpectNoTemporaries();
}

// A read-only file is left as it is, as DOS would leave it, even by the super-user.
TEST_F(NoLossTest, AReadOnlyOptionFileIsKeptAndDoesNotStopTheDirectoryFile) {
  std::filesystem::permissions("FMSX.CFG", std::filesystem::perms::owner_read);
  EXPECT_EQ(WriteConfiguration(settings_, dos()), (SaveFailures{{"FMSX.CFG", ReplaceError::kReadOnly}}));
  ExpectOldFiles({"FMSX.CFG"});
  EXPECT_EQ(ReadHostFile("tolvex.cfg"), FormatDirectoryFile(settings_));
}

TEST_F(NoLossTest, AReadOnlyDatabaseStaysAsItWas) {
  std::filesystem::permissions("ROMS.CFG", std::filesystem::perms::owner_read);
  EXPECT_EQ(SaveRomInfo(dos(), rom_), (SaveFailure{"ROMS.CFG", ReplaceError::kReadOnly}));
  ExpectOldFiles({"ROMS.CFG"});
}

TEST_F(NoLossTest, AReadOnlyDirectoryLeavesEveryOldFileAsItWas) {
  std::filesystem::permissions(folder(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  WriteHostFile("probe", "x");
  if (HostFileExists("probe")) {
    GTEST_SKIP() << "this user may write into a read-only folder";
  }
  EXPECT_EQ(WriteConfiguration(settings_, dos()),
            (SaveFailures{{"FMSX.CFG", ReplaceError::kFolderReadOnly},
                          {"tolvex.cfg", ReplaceError::kFolderReadOnly}}));
  EXPECT_EQ(SaveRomInfo(dos(), rom_), (SaveFailure{"ROMS.CFG", ReplaceError::kFolderReadOnly}));
  ExpectOldFiles({"FMSX.CFG", "tolvex.cfg", "ROMS.CFG"});
  ExpectNoTemporaries();
}

TEST_F(NoLossTest, ADatabaseThatCannotBeOpenedIsNotReplaced) {
  std::filesystem::permissions("ROMS.CFG", std::filesystem::perms::none);
  if (std::ifstream("ROMS.CFG").is_open()) {
    GTEST_SKIP() << "this user may read a file without read rights";
  }
  EXPECT_EQ(SaveRomInfo(dos(), rom_), (SaveFailure{"ROMS.CFG", ReplaceError::kUnreadable}));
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
  EXPECT_EQ(SaveRomInfo(dos(), rom_), (SaveFailure{"ROMS.CFG", ReplaceError::kUnreadable}));
  EXPECT_TRUE(std::filesystem::is_symlink("ROMS.CFG"));
  ExpectNoTemporaries();
}

// Another launcher that holds the database's lock past the ten seconds this one waits: the save is told as
// busy and the file is left as that launcher has it.
TEST_F(NoLossTest, ADatabaseHeldByAnotherLauncherIsBusyAndLeftAlone) {
  DosView other{DriveTable()};
  const auto held = other.LockText("ROMS.CFG");
  ASSERT_EQ(held->Error(), ReplaceError::kNone);
  EXPECT_EQ(SaveRomInfo(dos(), rom_), (SaveFailure{"ROMS.CFG", ReplaceError::kBusy}));
  EXPECT_EQ(host().waited, std::chrono::seconds(10));
  ExpectOldFiles({"ROMS.CFG"});
  ExpectNoTemporaries();
}

// A configuration file that is there but was not read gave the settings nothing: what the launcher would
// write in its place holds none of it, so it is kept and told, as long as it is there. The reading tells
// which files those are.
TEST_F(NoLossTest, AConfigurationFileThatWasNotReadIsNotReplaced) {
  struct Case {
    std::string what;
    std::function<void()> make;
    UnreadFiles unread;
    bool needs_ordinary_user = false;
  };
  const bool memory_fails = [] {
    std::ifstream memory("/proc/self/mem");
    return memory.is_open() && memory.get() == EOF;
  }();
  const Case cases[] = {
      {"no read right",
       [] { std::filesystem::permissions("FMSX.CFG", std::filesystem::perms::owner_write); },
       {{"FMSX.CFG", ReplaceError::kUnreadable}},
       true},
      // Only what the reading gave before it broke off would be written back.
      {"a reading that breaks off",
       [] {
         std::filesystem::remove("tolvex.cfg");
         std::filesystem::create_symlink("/proc/self/mem", "tolvex.cfg");
       },
       {{"tolvex.cfg", ReplaceError::kUnreadable}}},
      {"a folder",
       [] { std::filesystem::remove("FMSX.CFG"), std::filesystem::create_directory("FMSX.CFG"); },
       {}},
  };
  for (const Case& c : cases) {
    if ((c.needs_ordinary_user && ::geteuid() == 0) ||
        (c.what == "a reading that breaks off" && !memory_fails)) {
      continue;
    }
    SCOPED_TRACE(c.what);
    WriteHostFile("ROMS.CFG", kOldDatabase);
    c.make();
    LauncherSettings read = StartingSettings();
    const UnreadFiles unread = ReadConfiguration(read, dos());
    EXPECT_EQ(unread, c.unread);
    const SaveFailures failures = WriteConfiguration(settings_, dos(), unread);
    for (const UnreadFile& file : c.unread) {
      EXPECT_NE(std::find(failures.begin(), failures.end(), SaveFailure{file.file, file.why}),
                failures.end());
    }
    std::filesystem::permissions("FMSX.CFG",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove_all("FMSX.CFG");
    std::filesystem::remove("tolvex.cfg");
    WriteHostFile("FMSX.CFG", kOldOptions);
    WriteHostFile("tolvex.cfg", kOldDirectories);
  }
  // Kept while it is there, for the reading was of that file; once it is gone, a new one goes in.
  const UnreadFiles unread{{"FMSX.CFG", ReplaceError::kUnreadable}};
  EXPECT_EQ(WriteConfiguration(settings_, dos(), unread),
            (SaveFailures{{"FMSX.CFG", ReplaceError::kUnreadable}}));
  ExpectOldFiles({"FMSX.CFG"});
  std::filesystem::remove("FMSX.CFG");
  EXPECT_EQ(WriteConfiguration(settings_, dos(), unread), SaveFailures{});
  EXPECT_EQ(ReadHostFile("FMSX.CFG"), FormatOptionFile(settings_));
}

TEST_F(NoLossTest, ReportsWhetherTheNewTextIsInPlace) {
  EXPECT_EQ(ReplaceFileSafely(dos(), "ROMS.CFG", "new"), std::nullopt);
  EXPECT_EQ(ReadHostFile("ROMS.CFG"), "new");
  host().room = 0;
  EXPECT_EQ(ReplaceFileSafely(dos(), "ROMS.CFG", "newer"),
            (SaveFailure{"ROMS.CFG", ReplaceError::kDiskFull}));
  EXPECT_EQ(ReadHostFile("ROMS.CFG"), "new");
  ExpectNoTemporaries();
}

// Whatever stands at the names the temporaries once had, in any case (left by a crash, or put there to
// have the launcher write through it), the saves go through and touch nothing of it.
TEST_F(NoLossTest, NothingAtTheOldTemporaryNamesStopsASaveOrIsWrittenThrough) {
  namespace fs = std::filesystem;
  const std::vector<std::string> names = {"FMSX.$$$",   "fmsx.$$$", "tolvex.$$$",
                                          "TOLVEX.$$$", "ROMS.$$$", "Roms.$$$"};
  struct Case {
    const char* what;
    std::function<void(const std::string&)> plant;
  };
  const Case cases[] = {
      {"a link to another file", [](const std::string& name) { fs::create_symlink("VICTIM", name); }},
      {"a hard link to another file", [](const std::string& name) { fs::create_hard_link("VICTIM", name); }},
      {"a directory", [](const std::string& name) { fs::create_directory(name); }},
      {"a pipe", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }},
      {"a read-only file",
       [this](const std::string& name) {
         WriteHostFile(name, "left");
         fs::permissions(name, fs::perms::owner_read);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHostFile("VICTIM", "victim");
    for (const std::string& name : names) {
      c.plant(name);
    }
    settings_.Volume = static_cast<uint8_t>(settings_.Volume + 1);
    EXPECT_EQ(WriteConfiguration(settings_, dos()), SaveFailures{});
    EXPECT_EQ(SaveRomInfo(dos(), rom_), std::nullopt);
    EXPECT_EQ(ReadHostFile("VICTIM"), "victim");
    EXPECT_EQ(ReadHostFile("FMSX.CFG"), FormatOptionFile(settings_));
    EXPECT_NE(ReadHostFile("ROMS.CFG").find("NEW.ROM\r\n"), std::string::npos);
    for (const std::string& name : names) {
      EXPECT_TRUE(fs::exists(fs::symlink_status(name))) << name;
      fs::remove_all(name);
    }
    ExpectNoTemporaries();
  }
}

// A link to a shared copy stays a link and the copy is updated; a file only its owner may read stays so.
TEST_F(NoLossTest, ASaveKeepsWhatTheUserSetUp) {
  namespace fs = std::filesystem;
  fs::remove("FMSX.CFG");
  WriteHostFile("shared/FMSX.CFG", kOldOptions);
  fs::create_symlink("shared/FMSX.CFG", "FMSX.CFG");
  fs::permissions("ROMS.CFG", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(WriteConfiguration(settings_, dos()), SaveFailures{});
  EXPECT_EQ(SaveRomInfo(dos(), rom_), std::nullopt);
  EXPECT_TRUE(fs::is_symlink("FMSX.CFG"));
  EXPECT_EQ(ReadHostFile("shared/FMSX.CFG"), FormatOptionFile(settings_));
  EXPECT_EQ(fs::status("ROMS.CFG").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(ReadHostFile("ROMS.CFG").find("NEW.ROM\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tolvex

// A text file of the current directory written anew: through a temporary only this write made, where a
// link of the user's points, with the old file's mode and owner, never over a read-only file; and the lock
// of a read-change-write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos_view.h"
#include "platform/dos/text_replace.h"
#include "tests/fake_replace_calls.h"
#include "tests/temp_folder.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using tests::InFolder;
using tests::TempFolder;

constexpr uid_t kNobody = 65534;

class ReplaceTextTest : public testing::Test {
 protected:
  ReplaceTextTest() : here_(tmp_.path()) {}

  // Every name in the folder and its sub-folders, the hidden temporaries of a write included.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(tmp_.path())) {
      names.push_back(entry.path().lexically_relative(tmp_.path()).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static mode_t ModeOf(const std::string& name) {
    struct stat info;
    EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
    return info.st_mode & 07777;
  }

  TempFolder tmp_;
  InFolder here_;
  DosView dos_{DriveTable()};
};

TEST_F(ReplaceTextTest, ANewFileTakesTheGivenCaseAndAnOldOneKeepsItsOwn) {
  const mode_t umask_before = ::umask(027);
  EXPECT_EQ(dos_.ReplaceText("tolvex.cfg", "rpath C:\\\r\n"), ReplaceError::kNone);
  ::umask(umask_before);
  EXPECT_EQ(ModeOf("tolvex.cfg"), 0640) << "a new file is made as any other, under the user's umask";

  tmp_.Write("FMSX.CFG", "an older and longer content\r\n");
  std::string big;
  for (int i = 0; i < 20'000; ++i) {
    big += "line " + std::to_string(i) + "\r\n";
  }
  EXPECT_EQ(dos_.ReplaceText("fmsx.cfg", big), ReplaceError::kNone);

  EXPECT_EQ(Listing(), (std::vector<std::string>{"FMSX.CFG", "tolvex.cfg"}));
  EXPECT_EQ(tmp_.Read("tolvex.cfg"), "rpath C:\\\r\n");
  EXPECT_TRUE(tmp_.Read("FMSX.CFG") == big);
  EXPECT_EQ(dos_.ExistingHostName("TOLVEX.CFG"), "tolvex.cfg");
  EXPECT_EQ(dos_.ExistingHostName("nothing"), std::nullopt);
  EXPECT_EQ(dos_.ReplaceText("sub/x", "x"), ReplaceError::kNotAFile);
}

// The bytes that fit are counted across writes; a write that does not fit leaves the old file and no
// temporary.
TEST_F(ReplaceTextTest, AFullDiskLeavesTheOldFile) {
  tmp_.Write("TWO.TXT", "old");
  tests::FakeReplaceCalls host;
  DosView dos{DriveTable(), host};
  host.room = 10;
  EXPECT_EQ(dos.ReplaceText("ONE.TXT", "123456"), ReplaceError::kNone);
  EXPECT_EQ(dos.ReplaceText("TWO.TXT", "abcde"), ReplaceError::kDiskFull);
  EXPECT_EQ(dos.ReplaceText("THREE.TXT", ""), ReplaceError::kNone);
  host.room.reset();
  EXPECT_EQ(dos.ReplaceText("FOUR.TXT", "x"), ReplaceError::kNone);
  EXPECT_EQ(tmp_.Read("ONE.TXT"), "123456");
  EXPECT_EQ(tmp_.Read("TWO.TXT"), "old");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"FOUR.TXT", "ONE.TXT", "THREE.TXT", "TWO.TXT"}));
}

struct PlaceCase {
  const char* what;
  std::function<void(const TempFolder&)> make;
  ReplaceError expected;
  std::function<void(const TempFolder&)> check;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.what;
}

class ReplaceTextPlaceTest : public ReplaceTextTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(ReplaceTextPlaceTest, WhatHasTheNameDecidesWhereTheTextGoes) {
  const PlaceCase& c = GetParam();
  c.make(tmp_);
  EXPECT_EQ(dos_.ReplaceText("FMSX.CFG", "new\r\n"), c.expected);
  c.check(tmp_);
  for (const std::string& name : Listing()) {
    EXPECT_EQ(fs::path(name).filename().string()[0] == '.', false) << "a temporary is left: " << name;
  }
}

void ExpectLinkKeptAndTargetNew(const TempFolder& t, const fs::path& target) {
  EXPECT_TRUE(fs::is_symlink(t.path() / "FMSX.CFG"));
  EXPECT_EQ(t.Read(target), "new\r\n");
}

const PlaceCase kPlaceCases[] = {
    {"a link to a shared copy",
     [](const TempFolder& t) {
       t.Write("shared/FMSX.CFG", "old");
       fs::create_symlink("shared/FMSX.CFG", t.path() / "FMSX.CFG");
     },
     ReplaceError::kNone, [](const TempFolder& t) { ExpectLinkKeptAndTargetNew(t, "shared/FMSX.CFG"); }},
    {"an absolute link",
     [](const TempFolder& t) {
       t.Write("shared/FMSX.CFG", "old");
       fs::create_symlink(t.path() / "shared/FMSX.CFG", t.path() / "FMSX.CFG");
     },
     ReplaceError::kNone, [](const TempFolder& t) { ExpectLinkKeptAndTargetNew(t, "shared/FMSX.CFG"); }},
    {"a link to a link, relative to where each lies",
     [](const TempFolder& t) {
       t.Write("a/b/REAL.CFG", "old");
       fs::create_symlink("b/REAL.CFG", t.path() / "a/LINK.CFG");
       fs::create_symlink("a/LINK.CFG", t.path() / "FMSX.CFG");
     },
     ReplaceError::kNone,
     [](const TempFolder& t) {
       EXPECT_TRUE(fs::is_symlink(t.path() / "a/LINK.CFG"));
       ExpectLinkKeptAndTargetNew(t, "a/b/REAL.CFG");
     }},
    {"a link to a file not made yet",
     [](const TempFolder& t) {
       t.MakeDir("shared");
       fs::create_symlink("shared/FMSX.CFG", t.path() / "FMSX.CFG");
     },
     ReplaceError::kNone, [](const TempFolder& t) { ExpectLinkKeptAndTargetNew(t, "shared/FMSX.CFG"); }},
    {"a link into a folder that is not there",
     [](const TempFolder& t) { fs::create_symlink("gone/FMSX.CFG", t.path() / "FMSX.CFG"); },
     ReplaceError::kBrokenLink,
     [](const TempFolder& t) { EXPECT_TRUE(fs::is_symlink(t.path() / "FMSX.CFG")); }},
    {"links in a loop",
     [](const TempFolder& t) {
       fs::create_symlink("LOOP.CFG", t.path() / "FMSX.CFG");
       fs::create_symlink("FMSX.CFG", t.path() / "LOOP.CFG");
     },
     ReplaceError::kBrokenLink,
     [](const TempFolder& t) { EXPECT_EQ(fs::read_symlink(t.path() / "FMSX.CFG"), "LOOP.CFG"); }},
    {"a hard link to another file",
     [](const TempFolder& t) {
       t.Write("VICTIM", "victim");
       fs::create_hard_link(t.path() / "VICTIM", t.path() / "FMSX.CFG");
     },
     ReplaceError::kNone,
     [](const TempFolder& t) {
       EXPECT_EQ(t.Read("VICTIM"), "victim");
       EXPECT_EQ(t.Read("FMSX.CFG"), "new\r\n");
     }},
    {"a read-only file",
     [](const TempFolder& t) {
       t.Write("FMSX.CFG", "old");
       fs::permissions(t.path() / "FMSX.CFG", fs::perms::owner_read | fs::perms::group_read);
     },
     ReplaceError::kReadOnly, [](const TempFolder& t) { EXPECT_EQ(t.Read("FMSX.CFG"), "old"); }},
    {"a directory", [](const TempFolder& t) { t.Write("FMSX.CFG/KEEP", "keep"); }, ReplaceError::kNotAFile,
     [](const TempFolder& t) { EXPECT_EQ(t.Read("FMSX.CFG/KEEP"), "keep"); }},
    {"a pipe", [](const TempFolder& t) { ASSERT_EQ(::mkfifo((t.path() / "FMSX.CFG").c_str(), 0644), 0); },
     ReplaceError::kNotAFile, [](const TempFolder& t) { EXPECT_TRUE(fs::is_fifo(t.path() / "FMSX.CFG")); }},
};

INSTANTIATE_TEST_SUITE_P(Places, ReplaceTextPlaceTest, testing::ValuesIn(kPlaceCases));

TEST_F(ReplaceTextTest, TheOldFilesModeAndOwnerStay) {
  struct Case {
    mode_t before;
    mode_t after;
  };
  // Set-id bits are not carried over to a text file.
  for (const Case& c : {Case{0600, 0600}, Case{0664, 0664}, Case{0640, 0640}, Case{04755, 0755}}) {
    SCOPED_TRACE(c.before);
    tmp_.Write("FMSX.CFG", "old");
    ASSERT_EQ(::chmod("FMSX.CFG", c.before), 0);
    EXPECT_EQ(dos_.ReplaceText("FMSX.CFG", "new"), ReplaceError::kNone);
    EXPECT_EQ(ModeOf("FMSX.CFG"), c.after);
  }
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only the super-user may give a file to another user";
  }
  ASSERT_EQ(::chown("FMSX.CFG", kNobody, kNobody), 0);
  EXPECT_EQ(dos_.ReplaceText("FMSX.CFG", "newer"), ReplaceError::kNone);
  struct stat info;
  ASSERT_EQ(::stat("FMSX.CFG", &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNobody);
}

// Another user could put such a link into a folder both may write, to have this user's (or the
// super-user's) program overwrite a file of their choosing.
TEST_F(ReplaceTextTest, AnotherUsersLinkIsNotFollowed) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only the super-user may give a link to another user";
  }
  tmp_.Write("VICTIM", "victim");
  fs::create_symlink("VICTIM", "FMSX.CFG");
  ASSERT_EQ(::lchown("FMSX.CFG", kNobody, kNobody), 0);
  EXPECT_EQ(dos_.ReplaceText("FMSX.CFG", "new"), ReplaceError::kForeignLink);
  EXPECT_EQ(tmp_.Read("VICTIM"), "victim");
  EXPECT_TRUE(fs::is_symlink("FMSX.CFG"));
}

TEST_F(ReplaceTextTest, AFolderThatCannotBeWrittenInKeepsTheOldFile) {
  tmp_.Write("FMSX.CFG", "old");
  fs::permissions(tmp_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(tmp_.str().c_str(), W_OK) == 0) {
    fs::permissions(tmp_.path(), fs::perms::owner_all);
    GTEST_SKIP() << "this user may write into a read-only folder";
  }
  EXPECT_EQ(dos_.ReplaceText("FMSX.CFG", "new"), ReplaceError::kFolderReadOnly);
  fs::permissions(tmp_.path(), fs::perms::owner_all);
  EXPECT_EQ(tmp_.Read("FMSX.CFG"), "old");
}

// Two names that lead into one folder share its lock, whichever view takes it; a lock held past the ten
// seconds the other waits leaves it without.
TEST_F(ReplaceTextTest, ALockIsHeldAgainstEveryOtherTakerUntilItEnds) {
  tmp_.Write("shared/ROMS.CFG", "");
  fs::create_symlink("shared/ROMS.CFG", "ROMS.CFG");
  fs::create_symlink("shared/ROMS.CFG", "OTHER.CFG");
  DosView other{DriveTable()};

  auto held = dos_.LockText("ROMS.CFG");
  ASSERT_EQ(held->Error(), ReplaceError::kNone);
  tests::FakeReplaceCalls host;
  const DosView impatient{DriveTable(), host};
  EXPECT_EQ(impatient.LockText("OTHER.CFG")->Error(), ReplaceError::kBusy);
  EXPECT_EQ(host.waited, std::chrono::seconds(10));

  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration waited{};
  std::thread waiter([&] {
    const auto lock = other.LockText("OTHER.CFG");
    waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(lock->Error(), ReplaceError::kNone);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  held.reset();
  waiter.join();
  EXPECT_GE(waited, std::chrono::milliseconds(100));
  EXPECT_EQ(dos_.LockText("ROMS.CFG")->Error(), ReplaceError::kNone) << "the waiter's lock ended with it";
}

// The lock is an flock on a file beside the changed one, which needs the right to enter the folder, not to
// list it. Everyone who shares the folder must be able to open it for the lock, whatever the umask of the
// one who made it.
TEST_F(ReplaceTextTest, TheLockFileServesAFolderNoOneMayList) {
  tmp_.Write("ROMS.CFG", "");
  const mode_t umask_before = ::umask(077);
  fs::permissions(tmp_.path(), fs::perms::owner_write | fs::perms::owner_exec);
  tests::FakeReplaceCalls host;
  const DosView other{DriveTable(), host};
  {
    const auto held = dos_.LockText("ROMS.CFG");
    EXPECT_EQ(held->Error(), ReplaceError::kNone);
    EXPECT_EQ(other.LockText("ROMS.CFG")->Error(), ReplaceError::kBusy);
  }
  EXPECT_EQ(other.LockText("ROMS.CFG")->Error(), ReplaceError::kNone);
  ::umask(umask_before);
  fs::permissions(tmp_.path(), fs::perms::owner_all);
  EXPECT_EQ(ModeOf(std::string(kLockFileName)), 0444u);
  EXPECT_EQ(Listing(), (std::vector<std::string>{std::string(kLockFileName), "ROMS.CFG"}));
}

// Whatever someone else put at the lock file's name is neither followed nor waited on: the save is
// refused and told. A folder that takes no new file needs no lock: the change fails there by itself.
TEST_F(ReplaceTextTest, ALockFileThatIsNoFileOrCanNotBeMadeIsTold) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> make;
    ReplaceError expected;
  };
  const Case cases[] = {
      {"a link", [](const TempFolder& t) { fs::create_symlink("VICTIM", t.path() / kLockFileName); },
       ReplaceError::kUnlockable},
      {"a folder", [](const TempFolder& t) { t.MakeDir(kLockFileName); }, ReplaceError::kUnlockable},
      {"a pipe",
       [](const TempFolder& t) { ASSERT_EQ(::mkfifo((t.path() / kLockFileName).c_str(), 0644), 0); },
       ReplaceError::kUnlockable},
      {"a file", [](const TempFolder& t) { t.Write(kLockFileName, ""); }, ReplaceError::kNone},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    InFolder here(folder.path());
    c.make(folder);
    EXPECT_EQ(dos_.LockText("ROMS.CFG")->Error(), c.expected) << c.what;
    EXPECT_FALSE(fs::exists(folder.path() / "VICTIM")) << c.what;
  }
  fs::permissions(tmp_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(tmp_.str().c_str(), W_OK) == 0) {
    GTEST_SKIP() << "this user may write into a read-only folder";
  }
  EXPECT_EQ(dos_.LockText("ROMS.CFG")->Error(), ReplaceError::kNone);
  EXPECT_EQ(dos_.ReplaceText("ROMS.CFG", "new"), ReplaceError::kFolderReadOnly);
  fs::permissions(tmp_.path(), fs::perms::owner_all);
}

// What a killed write left beside the file goes at the next write of it, and only that: a name of another
// form or of another file, anything that is no regular file, another user's file, or a temporary a write
// still holds locked stays.
TEST_F(ReplaceTextTest, AWriteRemovesTheTemporariesKilledWritesOfItsFileLeftAndNothingElse) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool removed;
  };
  OwnedFd held;  // the lock a running write would hold
  const std::vector<Case> cases = {
      {".FMSX.CFG.aZ09xY", [this](const std::string& n) { tmp_.Write(n, "cut"); }, true},
      {".FMSX.CFG.EMPTY0", [this](const std::string& n) { tmp_.Write(n, ""); }, true},
      {".FMSX.CFG.abcdefg", [this](const std::string& n) { tmp_.Write(n, "seven"); }, false},
      {".FMSX.CFG.abcde", [this](const std::string& n) { tmp_.Write(n, "five"); }, false},
      {".FMSX.CFG.ab$def", [this](const std::string& n) { tmp_.Write(n, "sign"); }, false},
      {".ROMS.CFG.abcdef", [this](const std::string& n) { tmp_.Write(n, "other file"); }, false},
      {"FMSX.CFG.abcdef", [this](const std::string& n) { tmp_.Write(n, "not hidden"); }, false},
      {".FMSX.CFG.DIRECT", [](const std::string& n) { fs::create_directory(n); }, false},
      {".FMSX.CFG.LINKED", [](const std::string& n) { fs::create_symlink("FMSX.CFG", n); }, false},
      {".FMSX.CFG.PIPE00", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0600), 0); }, false},
      {".FMSX.CFG.HELD00",
       [this, &held](const std::string& n) {
         tmp_.Write(n, "being written");
         held = OwnedFd(::open(n.c_str(), O_RDONLY | O_CLOEXEC));
         ASSERT_EQ(::flock(held.Get(), LOCK_EX), 0);
       },
       false},
  };
  tmp_.Write("FMSX.CFG", "old");
  for (const Case& c : cases) {
    c.make(c.name);
  }
  const bool root = ::geteuid() == 0;
  if (root) {
    tmp_.Write(".FMSX.CFG.NOBODY", "another user's");
    ASSERT_EQ(::chown(".FMSX.CFG.NOBODY", kNobody, kNobody), 0);
  }
  EXPECT_EQ(dos_.ReplaceText("FMSX.CFG", "new"), ReplaceError::kNone);
  for (const Case& c : cases) {
    EXPECT_EQ(!fs::exists(fs::symlink_status(c.name)), c.removed) << c.name;
  }
  if (root) {
    EXPECT_TRUE(fs::exists(".FMSX.CFG.NOBODY"));
  }
  held = OwnedFd();
  EXPECT_EQ(dos_.ReplaceText("FMSX.CFG", "newer"), ReplaceError::kNone);
  EXPECT_FALSE(fs::exists(".FMSX.CFG.HELD00")) << "its lock gone, the write that held it is gone too";
  EXPECT_EQ(tmp_.Read("FMSX.CFG"), "newer");
}

}  // namespace
}  // namespace tolvex

// The launcher run by one user in folders others may write too: a sticky folder everyone writes (as
// /tmp), a folder a group shares, or the user's own. Nothing another user put there runs with this
// user's rights, nothing is read through another user's link, a file that can't be read keeps what it
// holds, a launch whose options can't be saved asks first, and a replaced file of another user's gives
// no one more access than this user's own files get. The launcher runs as the second user; the other
// user is nobody.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/reliability/hostile_run.h"
#include "tests/reliability/second_user.h"

namespace tolvex::tests {
namespace {

enum class Folder {
  kSticky,       // root's, mode 1777: everyone may put files in, only their owners take them away
  kGroupShared,  // root's and the shared group's, mode 0770: every member may rename anything
  kOwn,          // the user's own, mode 0755
};

struct SharedCase {
  std::string name;
  Folder folder;
  std::function<void(const HostileFolder&, const SecondUser&)> make;
  std::string script;
  std::function<void(const HostileFolder&, const HostileRun&, const SecondUser&)> check;
};

void PrintTo(const SharedCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr char kYes[] = "key Enter\nwait 300\n";  // the question's first button; also a box's "Ok"
constexpr char kNo[] = "key Escape\nwait 300\n";

// A stand-in emulator that notes who it is in ARGS.TXT, and does what else it is given first.
void Emulator(const HostileFolder& f, const std::string& name, const std::string& says, uid_t owner,
              gid_t group, mode_t mode, const std::string& first = "") {
  const fs::path path = f.Write(name, "#!/bin/sh\n" + first + "echo " + says + " >> ARGS.TXT\n");
  Own(path, owner, group, mode);
}

// A file of the user's own that no one else may read, outside the run folder.
fs::path PrivateFile(const HostileFolder& f, const SecondUser& u, const std::string& name,
                     const std::string& text) {
  const fs::path folder = f.Root() / "private";
  fs::create_directories(folder);
  Own(folder, u.uid, u.private_group, 0700);
  const fs::path path = folder / name;
  std::ofstream(path, std::ios::binary) << text;
  Own(path, u.uid, u.private_group, 0600);
  return path;
}

// Another user's link in the run folder.
void ForeignLink(const HostileFolder& f, const std::string& name, const fs::path& to) {
  fs::create_symlink(to, f.Run() / name);
  Own(f.Run() / name, kOtherUser, kOtherUser);
}

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct stat StatOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

int Count(const HostileRun& run, const std::string& text) {
  int count = 0;
  for (const LogLine& line : run.log) {
    count += line.text == text ? 1 : 0;
  }
  return count;
}

void NotRun(const HostileFolder& f, const HostileRun& run, const std::string& why) {
  EXPECT_TRUE(run.Logged("Not run: " + why));
  EXPECT_FALSE(run.Logged("Low on memory. Can't run FMSX-DOS"));
  EXPECT_FALSE(f.Exists("ARGS.TXT")) << f.Read("ARGS.TXT");
}

// A refused launch ends in a box to close; one that runs does not.
const std::string kLaunchRefused = std::string(kLaunch) + kOk + kExitYes;
const std::string kLaunchRuns = std::string(kLaunch) + kExitYes;

const std::vector<SharedCase>& Cases() {
  static const std::vector<SharedCase> cases = {
      // The emulator program.
      {"AnotherUsersProgramIsNotRun", Folder::kSticky,
       [](const HostileFolder& f, const SecondUser&) {
         Emulator(f, "FMSX-DOS.EXE", "theirs", kOtherUser, kOtherUser, 0755);
       },
       kLaunchRefused,
       [](const HostileFolder& f, const HostileRun& run, const SecondUser&) {
         NotRun(f, run, "FMSX-DOS.EXE belongs to another user");
       }},
      // DOSBox would run it just the same, with the user's rights.
      {"AnotherUsersDosProgramIsNotRun", Folder::kSticky,
       [](const HostileFolder& f, const SecondUser&) {
         Own(f.Write("FMSX-DOS.EXE", std::string("MZ\x90\x00\x03", 5)), kOtherUser, kOtherUser, 0755);
       },
       kLaunchRefused,
       [](const HostileFolder& f, const HostileRun& run, const SecondUser&) {
         NotRun(f, run, "FMSX-DOS.EXE belongs to another user");
       }},
      {"TheUsersOwnProgramWinsOverAnotherUsersOfTheSameNameButForCase", Folder::kSticky,
       [](const HostileFolder& f, const SecondUser& u) {
         Emulator(f, "fmsx-dos.exe", "mine", u.uid, u.private_group, 0755);
         Emulator(f, "FMSX-DOS.exe", "theirs", kOtherUser, kOtherUser, 0755);
       },
       kLaunchRuns,
       [](const HostileFolder& f, const HostileRun&, const SecondUser&) {
         EXPECT_EQ(f.Read("ARGS.TXT"), "mine\n");
       }},
      // The same with the names the other way round, since the host's order of the two is its own.
      {"TheUsersOwnProgramWinsWhateverCaseEachHas", Folder::kSticky,
       [](const HostileFolder& f, const SecondUser& u) {
         Emulator(f, "FMSX-DOS.exe", "mine", u.uid, u.private_group, 0755);
         Emulator(f, "fmsx-dos.exe", "theirs", kOtherUser, kOtherUser, 0755);
       },
       kLaunchRuns,
       [](const HostileFolder& f, const HostileRun&, const SecondUser&) {
         EXPECT_EQ(f.Read("ARGS.TXT"), "mine\n");
       }},
      {"AProgramEveryoneMayChangeIsNotRun", Folder::kOwn,
       [](const HostileFolder& f, const SecondUser& u) {
         Emulator(f, "FMSX-DOS.EXE", "mine", u.uid, u.private_group, 0757);
       },
       kLaunchRefused,
       [](const HostileFolder& f, const HostileRun& run, const SecondUser&) {
         NotRun(f, run, "others may change FMSX-DOS.EXE");
       }},
      {"AProgramTheSharedGroupMayChangeIsNotRun", Folder::kGroupShared,
       [](const HostileFolder& f, const SecondUser& u) {
         Emulator(f, "FMSX-DOS.EXE", "mine", u.uid, u.shared_group, 0775);
       },
       kLaunchRefused,
       [](const HostileFolder& f, const HostileRun& run, const SecondUser&) {
         NotRun(f, run, "others may change FMSX-DOS.EXE");
       }},
      // Debian gives each user a group of their own: its write bit lets no one else in.
      {"AProgramOnlyTheUsersPrivateGroupMayChangeRuns", Folder::kOwn,
       [](const HostileFolder& f, const SecondUser& u) {
         Emulator(f, "FMSX-DOS.EXE", "mine", u.uid, u.private_group, 0775);
       },
       kLaunchRuns,
       [](const HostileFolder& f, const HostileRun&, const SecondUser&) {
         EXPECT_EQ(f.Read("ARGS.TXT"), "mine\n");
       }},
      {"AnotherUsersLinkToTheUsersOwnProgramIsNotFollowed", Folder::kSticky,
       [](const HostileFolder& f, const SecondUser& u) {
         const fs::path program = f.Write("../bin/emulator", "#!/bin/sh\necho mine >> ARGS.TXT\n");
         Own(program, u.uid, u.private_group, 0755);
         ForeignLink(f, "FMSX-DOS.EXE", program);
       },
       kLaunchRefused,
       [](const HostileFolder& f, const HostileRun& run, const SecondUser&) {
         NotRun(f, run, "FMSX-DOS.EXE is another user's link");
       }},
      // As make run and the menu's first start put the bridge in.
      {"TheUsersLinkToTheSuperUsersProgramRuns", Folder::kSticky,
       [](const HostileFolder& f, const SecondUser& u) {
         const fs::path program = f.Write("../bin/emulator", "#!/bin/sh\necho root\\'s >> ARGS.TXT\n");
         Own(program, 0, 0, 0755);
         fs::create_symlink(program, f.Run() / "FMSX-DOS.EXE");
         Own(f.Run() / "FMSX-DOS.EXE", u.uid, u.private_group);
       },
       kLaunchRuns,
       [](const HostileFolder& f, const HostileRun&, const SecondUser&) {
         EXPECT_EQ(f.Read("ARGS.TXT"), "root's\n");
       }},

      // Reading through another user's link. The emulator, run as the user, takes the links away, as their
      // owner may at any moment: the files written at Exit then hold nothing that was behind them.
      {"NothingIsReadThroughAnotherUsersLinkNorWrittenOutLater", Folder::kGroupShared,
       [](const HostileFolder& f, const SecondUser& u) {
         ForeignLink(f, "FMSX.CFG", PrivateFile(f, u, "options", "-video 2\r\n-secretoption\r\n"));
         ForeignLink(f, "tolvex.cfg", PrivateFile(f, u, "folders", "rpath C:\\SECRET\\\r\n"));
         Emulator(f, "FMSX-DOS.EXE", "ran", u.uid, u.private_group, 0755, "rm -f FMSX.CFG tolvex.cfg\n");
       },
       // Told at the start; asked at Launch, since FMSX.CFG can't be saved; tolvex.cfg told after the run.
       std::string(kOk) + kLaunch + kYes + kOk + kExitYes,
       [](const HostileFolder& f, const HostileRun& run, const SecondUser& u) {
         EXPECT_EQ(Count(run, "Not read FMSX.CFG, tolvex.cfg: another user's link"), 1);
         EXPECT_TRUE(run.Logged("Can't save FMSX.CFG: another user's link"));
         EXPECT_TRUE(run.Logged("Launch without FMSX.CFG?"));
         EXPECT_TRUE(run.Logged("Can't save tolvex.cfg: another user's link"));
         EXPECT_EQ(run.Captions(48, 105, 30).front(), "Video: 320x200");
         EXPECT_EQ(f.Read("ARGS.TXT"), "ran\n");
         for (const char* name : {"FMSX.CFG", "tolvex.cfg"}) {
           EXPECT_EQ(StatOf(f.Run() / name).st_uid, u.uid) << name;
         }
         EXPECT_EQ(f.Read("FMSX.CFG").find("secret"), std::string::npos) << f.Read("FMSX.CFG");
         EXPECT_EQ(f.Read("tolvex.cfg"), "rpath C:\\\r\ndpath C:\\\r\ntpath C:\\\r\n");
         EXPECT_EQ(Text(f.Root() / "private/options"), "-video 2\r\n-secretoption\r\n");
       }},
      {"NoRomRecordIsReadThroughAnotherUsersLink", Folder::kSticky,
       [](const HostileFolder& f, const SecondUser& u) {
         Own(f.Write("ROMS/GAME.ROM", "G"), u.uid, u.private_group, 0644);
         Own(f.Write("tolvex.cfg", "rpath C:\\ROMS\\\r\n"), u.uid, u.private_group, 0644);
         ForeignLink(
             f, "ROMS.CFG",
             PrivateFile(f, u, "roms", "GAME.ROM\r\n6\r\n1\r\nSecret title\r\nSomebody\r\nNotes\r\n"));
       },
       std::string(kOpenFirstRom) + DoubleClickRow(3) + kSaveRomInfo + kOk + kExitYes,
       [](const HostileFolder& f, const HostileRun& run, const SecondUser&) {
         EXPECT_FALSE(run.Logged("Secret title"));
         EXPECT_TRUE(run.Logged("Can't save ROMS.CFG: another user's link"));
         EXPECT_EQ(Text(f.Root() / "private/roms"),
                   "GAME.ROM\r\n6\r\n1\r\nSecret title\r\nSomebody\r\nNotes\r\n");
       }},

      // Files that are there but can't be read keep what they hold; the launch asks whether to go on.
      {"UnreadableConfigurationFilesAreKept", Folder::kOwn,
       [](const HostileFolder& f, const SecondUser& u) {
         Own(f.Write("FMSX.CFG", "-video 2\r\n-kept\r\n"), u.uid, u.private_group, 0200);
         Own(f.Write("tolvex.cfg", "rpath C:\\KEPT\\\r\n"), u.uid, u.private_group, 0200);
         Emulator(f, "FMSX-DOS.EXE", "ran", u.uid, u.private_group, 0755);
       },
       // "No!" to the launch; tolvex.cfg told then; both told at Exit.
       std::string(kLaunch) + kNo + kOk + kExitYes + kOk,
       [](const HostileFolder& f, const HostileRun& run, const SecondUser&) {
         EXPECT_TRUE(run.Logged("Can't save FMSX.CFG: unreadable"));
         EXPECT_TRUE(run.Logged("Launch without FMSX.CFG?"));
         EXPECT_TRUE(run.Logged("Can't save tolvex.cfg: unreadable"));
         EXPECT_TRUE(run.Logged("Can't save FMSX.CFG, tolvex.cfg: unreadable"));
         EXPECT_FALSE(f.Exists("ARGS.TXT"));
         EXPECT_EQ(f.Read("FMSX.CFG"), "-video 2\r\n-kept\r\n");
         EXPECT_EQ(f.Read("tolvex.cfg"), "rpath C:\\KEPT\\\r\n");
       }},
      {"ALaunchWhoseOptionsCanNotBeSavedAsksFirst", Folder::kOwn,
       [](const HostileFolder& f, const SecondUser& u) {
         Own(f.Write("FMSX.CFG", "-video 1\r\n"), u.uid, u.private_group, 0400);
         Emulator(f, "FMSX-DOS.EXE", "ran", u.uid, u.private_group, 0755);
       },
       // "No!" first, then "Yes"; Exit tells the file once more.
       std::string(kLaunch) + kNo + kLaunch + kYes + kExitYes + kOk,
       [](const HostileFolder& f, const HostileRun& run, const SecondUser&) {
         EXPECT_EQ(Count(run, "Launch with the options FMSX.CFG still holds?"), 2);
         EXPECT_EQ(f.Read("ARGS.TXT"), "ran\n");
         EXPECT_EQ(f.Read("FMSX.CFG"), "-video 1\r\n");
       }},

      // Another member's files that everyone may write: this user's replacements of them get this user's
      // own default mode, the umask's 0644, and keep the shared group; the user's own such file keeps
      // the mode its owner gave it.
      {"ReplacingAnotherMembersFileGivesOnlyTheUsersDefaultMode", Folder::kGroupShared,
       [](const HostileFolder& f, const SecondUser& u) {
         Own(f.Write("FMSX.CFG", "-video 1\r\n"), kOtherUser, u.shared_group, 0666);
         Own(f.Write("tolvex.cfg", "rpath C:\\\r\n"), kOtherUser, u.shared_group, 0664);
       },
       kExitYes,
       [](const HostileFolder& f, const HostileRun&, const SecondUser& u) {
         for (const char* name : {"FMSX.CFG", "tolvex.cfg"}) {
           const struct stat info = StatOf(f.Run() / name);
           EXPECT_EQ(info.st_uid, u.uid) << name;
           EXPECT_EQ(info.st_gid, u.shared_group) << name;
           EXPECT_EQ(info.st_mode & 07777, 0644u) << name;
         }
         EXPECT_TRUE(f.Read("FMSX.CFG").starts_with("-verbose 0\r\n-msx1\r\n-video 1\r\n"));
       }},
      {"ReplacingTheUsersOwnSharedFileKeepsItsMode", Folder::kGroupShared,
       [](const HostileFolder& f, const SecondUser& u) {
         Own(f.Write("FMSX.CFG", "-video 1\r\n"), u.uid, u.shared_group, 0666);
       },
       kExitYes,
       [](const HostileFolder& f, const HostileRun&, const SecondUser& u) {
         const struct stat info = StatOf(f.Run() / "FMSX.CFG");
         EXPECT_EQ(info.st_uid, u.uid);
         EXPECT_EQ(info.st_gid, u.shared_group);
         EXPECT_EQ(info.st_mode & 07777, 0666u);
       }},
  };
  return cases;
}

void ShapeFolder(const fs::path& folder, Folder shape, const SecondUser& u) {
  switch (shape) {
    case Folder::kSticky:
      Own(folder, 0, 0, 01777);
      break;
    case Folder::kGroupShared:
      Own(folder, 0, u.shared_group, 0770);
      break;
    case Folder::kOwn:
      Own(folder, u.uid, u.private_group, 0755);
      break;
  }
}

class SharedFolderTest : public testing::TestWithParam<SharedCase> {};

TEST_P(SharedFolderTest, NothingOfAnotherUsersRunsOrLeaksAndNothingUnreadIsReplaced) {
  const std::optional<SecondUser> user = TheSecondUser();
  if (!user) {
    GTEST_SKIP() << kNeedsSecondUser;
  }
  const SharedCase& c = GetParam();
  HostileFolder folder;
  folder.RunAs(user->setpriv, user->uid, user->private_group);
  c.make(folder, *user);
  ShapeFolder(folder.Run(), c.folder, *user);
  const mode_t umask_before = ::umask(022);
  const HostileRun run = folder.Replay(c.script);
  ::umask(umask_before);
  ASSERT_TRUE(run.EndedByItsOwnExit()) << "exit " << run.code << "\n" << run.out << run.err;
  EXPECT_TRUE(folder.LeftTemporaries().empty());
  c.check(folder, run, *user);
}

INSTANTIATE_TEST_SUITE_P(Folders, SharedFolderTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<SharedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tolvex::tests

// The launcher within bounds, and truthful about what it could not do: files of 20 GB (sparse, on no
// disk) where its three files should be, a ROM database of 36 MB saved with 200 MB of address space, paths
// DOS cannot carry, a pipe dropped as a ROM, a working folder removed under it, another user's file, and a
// start with its standard descriptors closed. Each case runs the real launcher through tolvex-replay.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "tests/reliability/hostile_run.h"

namespace tolvex::tests {
namespace {

constexpr std::uintmax_t k20Gigabytes = 20ull * 1024 * 1024 * 1024;
constexpr long kMostMemoryKb = 64 * 1024;
// A start among huge files may take this much longer than one among small files.
constexpr double kMostExtraSeconds = 1.0;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// The first shot is the first frame the launcher shows.
constexpr char kFirstShot[] = "shot first.png\n";
constexpr char kDropAtFirstRom[] = "drop 100 100 ";
// The user 65534 (nobody), as tests/run-unprivileged runs the tests.
constexpr char kOtherUser[] = "setpriv --reuid=65534 --regid=65534 --clear-groups --";

std::string Record(const std::string& name, const std::string& title) {
  return name + "\r\n6\r\n1\r\n" + title + "\r\nSomebody\r\nNotes\r\n";
}

// A database as a collection of that size would have it: 36 MB of six-line records.
std::string LargeCollection() {
  std::string text;
  text.reserve(37 * 1024 * 1024);
  for (int i = 0; text.size() < 36u * 1024 * 1024; ++i) {
    text +=
        Record("G" + std::to_string(i) + ".ROM", "A game of a large collection " + std::to_string(i % 10));
  }
  return text;
}

// C:\ROMS\ lists C:, (.), (..), GAME.ROM.
void RomFolder(const HostileFolder& f) {
  f.Write("ROMS/GAME.ROM", std::string(16384, 'G'));
  f.Write("tolvex.cfg", "rpath C:\\ROMS\\\r\n");
}
constexpr int kGameRow = 3;

// A ROM whose DOS path is C:\ + folders + GAME.ROM, 256 characters in all: one more than a text holds.
std::string RomOfPath256(const HostileFolder& f) {
  std::string folders;
  while (folders.size() + 9 <= 256 - 3 - 8 - 2) {
    folders += "DDDDDDDD/";
  }
  folders += std::string(256 - 3 - 8 - folders.size() - 1, 'E') + "/";
  f.Write(folders + "GAME.ROM", "rom");
  return folders + "GAME.ROM";
}

ReplaySetup Measured(std::string before = "") {
  ReplaySetup setup;
  setup.before = std::move(before);
  setup.measure = true;
  return setup;
}
ReplaySetup AsAnotherUser() {
  ReplaySetup setup;
  setup.wrapper = kOtherUser;
  return setup;
}
ReplaySetup WithStreamsClosed() {
  ReplaySetup setup;
  setup.streams = "<&- >&- 2>&-";
  return setup;
}

struct FileStamp {
  std::uintmax_t size = 0;
  fs::file_time_type modified;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp StampOf(const fs::path& path) {
  return FileStamp{fs::file_size(path), fs::last_write_time(path)};
}

struct BoundsCase {
  std::string name;
  std::function<void(const HostileFolder&)> make;
  std::function<std::string(const HostileFolder&)> script;
  std::function<void(const HostileFolder&, const HostileRun&)> check;
  // What the case needs and how it runs.
  std::string untouched;  // a file whose size and modification time must stay, and the start's time with it
  ReplaySetup setup;
  std::function<std::optional<std::string>()> skip_unless = [] { return std::nullopt; };
};

void PrintTo(const BoundsCase& c, std::ostream* os) {
  *os << c.name;
}

std::optional<std::string> NeedsPlainBuild() {
  if (kAddressSanitizer) {
    return "AddressSanitizer reserves terabytes of address space: it can't run under ulimit -v";
  }
  return std::nullopt;
}

std::optional<std::string> NeedsRootForAnotherUser() {
  if (::geteuid() != 0) {
    return "only the super-user can give a file to another user and run the launcher as that user";
  }
  if (std::system((std::string(kOtherUser) + " '" + TOLVEX_REPLAY + "' --help >/dev/null 2>&1").c_str()) !=
      0) {
    return "the user 65534 can't run tolvex-replay from this build folder";
  }
  return std::nullopt;
}

const std::vector<BoundsCase>& Cases() {
  static const std::vector<BoundsCase> cases = {
      {"OptionFileOf20Gigabytes",
       [](const HostileFolder& f) { f.WriteSparse("FMSX.CFG", "-video 1\r\n", k20Gigabytes, ""); },
       [](const HostileFolder&) { return std::string(kFirstShot) + kExitYes + kOk; },
       [](const HostileFolder&, const HostileRun& run) {
         EXPECT_EQ(run.Captions(48, 105, 30).front(), "Video: 320x200");
         EXPECT_TRUE(run.Logged("Can't save FMSX.CFG: file too big"));
       },
       "FMSX.CFG", Measured()},
      {"DirectoryFileOf20Gigabytes",
       [](const HostileFolder& f) {
         RomFolder(f);
         f.WriteSparse("tolvex.cfg", "rpath C:\\ROMS\\\r\n", k20Gigabytes, "");
       },
       [](const HostileFolder&) {
         return std::string(kFirstShot) + kOpenFirstRom + "key Escape\nwait 300\n" + kExitYes + kOk;
       },
       [](const HostileFolder&, const HostileRun& run) {
         EXPECT_EQ(run.TextsAt(189, 378).front(), "C:\\*.ROM");
         EXPECT_TRUE(run.Logged("Can't save tolvex.cfg: file too big"));
       },
       "tolvex.cfg", Measured()},
      {"RomDatabaseOf20Gigabytes",
       [](const HostileFolder& f) {
         RomFolder(f);
         f.WriteSparse("ROMS.CFG", Record("GAME.ROM", "The Game"), k20Gigabytes, "");
       },
       [](const HostileFolder&) {
         return std::string(kFirstShot) + kOpenFirstRom + DoubleClickRow(kGameRow) + kSaveRomInfo + kOk +
                kExitYes;
       },
       [](const HostileFolder&, const HostileRun& run) {
         // Not read at all: the pick finds no record, and the save says why it keeps the file.
         EXPECT_FALSE(run.Logged("The Game"));
         EXPECT_TRUE(run.Logged("Can't save ROMS.CFG: file too big"));
       },
       "ROMS.CFG", Measured()},
      {"RomDatabaseOf36MegabytesSavedIn200MegabytesOfAddressSpace",
       [](const HostileFolder& f) {
         RomFolder(f);
         f.Write("ROMS.CFG", LargeCollection());
       },
       [](const HostileFolder&) {
         return std::string(kOpenFirstRom) + DoubleClickRow(kGameRow) + kSaveRomInfo + "wait 300\n" +
                kExitYes;
       },
       [](const HostileFolder& f, const HostileRun& run) {
         const std::string saved = f.Read("ROMS.CFG");
         const std::string added = "GAME.ROM\r\n6\r\n2\r\n\r\n\r\n\r\n";
         EXPECT_TRUE(saved == LargeCollection() + added) << saved.size() << " bytes";
         std::cout << "36 MB ROMS.CFG saved: at most " << run.most_memory_kb / 1024 << " MB resident\n";
       },
       "", Measured("ulimit -v 204800 && "), NeedsPlainBuild},
      {"DroppedRomOfAPathDosCanNotCarry", [](const HostileFolder& f) { RomOfPath256(f); },
       [](const HostileFolder& f) {
         return kDropAtFirstRom + RomOfPath256(f) + "\nwait 300\n" + kOk + kExitYes;
       },
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_TRUE(run.Logged("That path is too long for DOS"));
         EXPECT_EQ(run.Captions(305, 90, 32).back(), "First rom-file:None");
         EXPECT_FALSE(f.Exists("ROMS.CFG"));
       },
       "", ReplaySetup()},
      {"DroppedPipeNamedLikeARom",
       [](const HostileFolder& f) { ASSERT_EQ(::mkfifo((f.Run() / "PIPE.ROM").c_str(), 0600), 0); },
       [](const HostileFolder&) { return std::string(kDropAtFirstRom) + "PIPE.ROM\nwait 300\n" + kExitYes; },
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_EQ(run.Captions(305, 90, 32).back(), "First rom-file:None");
         EXPECT_FALSE(f.Exists("ROMS.CFG"));
       },
       "", ReplaySetup()},
      {"WorkingFolderRemovedWhileTheEmulatorRan",
       [](const HostileFolder& f) {
         f.Write("FMSX-DOS.EXE", "#!/bin/sh\nrm -rf \"$PWD\"\n");
         fs::permissions(f.Run() / "FMSX-DOS.EXE", fs::perms::owner_all, fs::perm_options::add);
       },
       [](const HostileFolder&) { return std::string(kLaunch) + "wait 600\n" + kExitYes + kOk; },
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_FALSE(fs::exists(f.Run()));
         EXPECT_TRUE(run.Logged("Can't save FMSX.CFG, tolvex.cfg: its folder is gone"));
       },
       "", ReplaySetup()},
      {"AnotherUsersFileInAFolderAllMayWrite",
       [](const HostileFolder& f) {
         f.Write("FMSX.CFG", "-video 1\r\n");
         fs::permissions(f.Run() / "FMSX.CFG", fs::perms(0666));
         // Sticky, as /tmp: anyone may make files there, but only a file's owner replaces it.
         fs::permissions(f.Run(), fs::perms(01777));
         fs::permissions(f.Root(), fs::perms(0777));
       },
       [](const HostileFolder&) { return std::string(kExitYes) + kOk; },
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_TRUE(run.Logged("Can't save FMSX.CFG: another user's file"));
         EXPECT_EQ(f.Read("FMSX.CFG"), "-video 1\r\n");
       },
       "", AsAnotherUser(), NeedsRootForAnotherUser},
      {"StartWithTheStandardDescriptorsClosed",
       [](const HostileFolder& f) {
         f.Write("FMSX-DOS.EXE",
                 "#!/bin/sh\nfor n in 0 1 2; do readlink /proc/$PPID/fd/$n; done > FDS.TXT\n");
         fs::permissions(f.Run() / "FMSX-DOS.EXE", fs::perms::owner_all, fs::perm_options::add);
       },
       [](const HostileFolder&) { return std::string(kLaunch) + "wait 600\n" + kExitYes; },
       [](const HostileFolder& f, const HostileRun&) {
         // The launcher's own descriptors while it ran the emulator, its saves done.
         EXPECT_EQ(f.Read("FDS.TXT"), "/dev/null\n/dev/null\n/dev/null\n");
         EXPECT_TRUE(f.Read("FMSX.CFG").starts_with("-verbose 0\r\n-msx1\r\n"));
       },
       "", WithStreamsClosed()},
  };
  return cases;
}

class BoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(BoundsTest, TheLauncherStaysWithinItsBoundsAndTellsWhatItCouldNotDo) {
  const BoundsCase& c = GetParam();
  if (const std::optional<std::string> why = c.skip_unless()) {
    GTEST_SKIP() << *why;
  }
  HostileFolder folder;
  c.make(folder);
  const bool timed = !c.untouched.empty();
  const FileStamp before = timed ? StampOf(folder.Run() / c.untouched) : FileStamp{};
  const HostileRun run = folder.Replay(c.script(folder), 120, c.setup);
  if (c.setup.streams.empty()) {
    ASSERT_TRUE(run.EndedByItsOwnExit()) << "exit " << run.code << "\n" << run.out << run.err;
  } else {
    ASSERT_EQ(run.code, 0);
  }
  EXPECT_TRUE(run.Logged("Exit Tolvex V4.1"));
  if (fs::exists(folder.Run())) {
    EXPECT_TRUE(folder.LeftTemporaries().empty());
  }
  c.check(folder, run);
  if (!timed) {
    return;
  }
  EXPECT_TRUE(StampOf(folder.Run() / c.untouched) == before) << c.untouched << " was changed";
  // The same start and script among small files, for the time a start takes here.
  HostileFolder small;
  RomFolder(small);
  const HostileRun usual = small.Replay(c.script(small), 120, c.setup);
  std::cout << c.name << ": " << run.seconds << " s (" << usual.seconds << " s among small files), at most "
            << run.most_memory_kb / 1024 << " MB resident\n";
  EXPECT_LT(run.seconds, usual.seconds + kMostExtraSeconds);
  if (kAddressSanitizer) {
    std::cout << "memory not judged: AddressSanitizer's shadow memory counts as resident\n";
  } else {
    EXPECT_LT(run.most_memory_kb, kMostMemoryKb);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, BoundsTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tolvex::tests

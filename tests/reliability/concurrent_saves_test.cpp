// Two launchers at work in one folder at the same time (two windows, or a window and a script): each
// picks a ROM and saves its record into a large ROMS.CFG, and no record of either is lost; both save
// FMSX.CFG over and over while a reader polls it, and every read is one whole version.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <thread>

#include "tests/reliability/hostile_run.h"
#include "tests/reliability/second_user.h"

namespace tolvex::tests {
namespace {

constexpr int kStoredRecords = 20000;
constexpr char kDriveAButton[] = "click 538 125\n";           // disk A: the real drive A:
constexpr char kDriveBButton[] = "click 557 125\n";           // disk A: the real drive B:
constexpr char kExitNo[] = "click 172 331\nclick 290 281\n";  // Exit Tolvex, then "No!"

std::string StoredRecord(int i) {
  return "S" + std::to_string(i) + ".ROM\r\n" + std::to_string(i % 7) + "\r\n" + std::to_string(i % 3) +
         "\r\nStored game " + std::to_string(i) + "\r\nSomebody\r\nNotes " + std::to_string(i) + "\r\n";
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The command that runs one launcher on script in folder (in its sub-folder `working` when one is
// given), in the background of a shell, its process id left in pid_file.
std::string BackgroundReplay(const HostileFolder& folder, const std::string& name, const std::string& script,
                             const fs::path& pid_file = {}, const std::string& working = "") {
  const fs::path script_file = folder.Write("../" + name + ".txt", script);
  std::string command = "(cd '" + (folder.Run() / working).string() + "' && exec env " +
                        SanitizerEnvironment() + " " + folder.AsUser() + "'" + TOLVEX_REPLAY +
                        "' --drive C=" + folder.Run().string() + " --exe 'C:\\TOLVEX.EXE' '" +
                        script_file.string() + "' >/dev/null 2>&1 </dev/null) &";
  if (!pid_file.empty()) {
    command += " echo $! >'" + pid_file.string() + "';";
  }
  return command;
}

// The ROM folder C:\ROMS\ lists C:, (.), (..), GAME.ROM, OTHER.ROM; neither is in the database yet,
// which is in the folder `working`.
void FolderWithLargeDatabase(const HostileFolder& folder, const std::string& database,
                             const std::string& working = "") {
  folder.Write("ROMS/GAME.ROM", std::string(16384, 'G'));
  folder.Write("ROMS/OTHER.ROM", std::string(8192, 'O'));
  folder.Write((fs::path(working) / "tolvex.cfg").string(), "rpath C:\\ROMS\\\r\n");
  folder.Write((fs::path(working) / "ROMS.CFG").string(), database);
}

// Two launchers pick a ROM each and save its record into a 20,000-record ROMS.CFG at the same moment, in
// as many trials, each in a fresh folder that `shape` gives its owner and mode: no trial may lose a
// record. Gives how many did. The launchers work in the sub-folder `working` when one is given.
int TrialsLosingARecord(int trials, const std::function<void(HostileFolder&)>& shape,
                        const std::string& working = "") {
  std::string database;
  for (int i = 0; i < kStoredRecords; ++i) {
    database += StoredRecord(i);
  }
  const std::string game = "GAME.ROM\r\n6\r\n2\r\n\r\n\r\n\r\n";
  const std::string other = "OTHER.ROM\r\n6\r\n2\r\n\r\n\r\n\r\n";
  int lost = 0;
  for (int trial = 0; trial < trials; ++trial) {
    HostileFolder folder;
    FolderWithLargeDatabase(folder, database, working);
    shape(folder);
    const std::string command =
        BackgroundReplay(folder, "game",
                         std::string(kOpenFirstRom) + DoubleClickRow(3) + kSaveRomInfo + kExitYes, {},
                         working) +
        BackgroundReplay(folder, "other",
                         std::string(kOpenFirstRom) + DoubleClickRow(4) + kSaveRomInfo + kExitYes, {},
                         working) +
        " wait";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const std::string saved = folder.Read((fs::path(working) / "ROMS.CFG").string());
    const bool whole = saved == database + game + other || saved == database + other + game;
    if (!whole) {
      ++lost;
      ADD_FAILURE() << "trial " << trial << ": ROMS.CFG holds " << saved.size() << " bytes; "
                    << (saved.find(game) == std::string::npos ? "GAME.ROM lost " : "")
                    << (saved.find(other) == std::string::npos ? "OTHER.ROM lost " : "")
                    << (saved.starts_with(database) ? "" : "stored records changed");
    }
  }
  std::cout << lost << " of " << trials << " trials lost a record\n";
  return lost;
}

TEST(ConcurrentSavesTest, TwoLaunchersSavingTheirPicksIntoOneLargeDatabaseLoseNoRecord) {
  TrialsLosingARecord(20, [](HostileFolder&) {});
}

// The lock needs no right to list the folder, only to write and enter it: in a folder of mode 0300 the
// launchers still take turns. Root may list any folder, so they run as the second user. The folder is
// C:\WORK\: the ROMs are picked from C:\ROMS\, which DOS names reach only through a drive they may list.
TEST(SharedFolderConcurrencyTest, TwoLaunchersInAFolderTheyMayWriteButNotListLoseNoRecord) {
  const std::optional<SecondUser> user = TheSecondUser();
  if (!user) {
    GTEST_SKIP() << kNeedsSecondUser;
  }
  const std::string working = "WORK";
  const int lost = TrialsLosingARecord(
      20,
      [&](HostileFolder& folder) {
        folder.RunAs(user->setpriv, user->uid, user->private_group);
        for (const auto& entry : fs::recursive_directory_iterator(folder.Run())) {
          Own(entry.path(), user->uid, user->private_group);
        }
        Own(folder.Run() / working, user->uid, user->private_group, 0300);
      },
      working);
  EXPECT_EQ(lost, 0);
}

// A launcher's FMSX.CFG: drive A is set to a real drive (or left alone), then Exit is answered "No!"
// (which saves the configuration) as often as given. The drive is not read back from the file, so each
// launcher writes its own version whichever version it found at its start.
std::string DriveThenSaves(const std::string& drive_button, int saves) {
  std::string script = drive_button;
  for (int i = 0; i < saves; ++i) {
    script += kExitNo;
  }
  return script;
}

std::string OptionFileOf(const std::string& drive_button) {
  HostileFolder alone;
  const HostileRun run = alone.Replay(DriveThenSaves(drive_button, 1));
  EXPECT_EQ(run.code, 3) << run.out << run.err;
  return alone.Read("FMSX.CFG");
}

TEST(ConcurrentSavesTest, EveryReadOfAnOptionFileTwoLaunchersKeepSavingIsOneWholeVersion) {
  constexpr int kReads = 100000;
  const std::string defaults = OptionFileOf("");
  const std::set<std::string> versions = {defaults, OptionFileOf(kDriveAButton), OptionFileOf(kDriveBButton)};
  ASSERT_EQ(versions.size(), 3u);

  HostileFolder folder;
  folder.Write("FMSX.CFG", defaults);
  const fs::path first_pid = folder.Root() / "first.pid";
  const fs::path second_pid = folder.Root() / "second.pid";
  // Far more saves than the reads take: the launchers are stopped once the reader is done.
  const std::string command =
      BackgroundReplay(folder, "first", DriveThenSaves(kDriveAButton, 100000), first_pid) +
      BackgroundReplay(folder, "second", DriveThenSaves(kDriveBButton, 100000), second_pid) + " wait";
  std::thread launchers([&] { std::system(command.c_str()); });
  while (!fs::exists(first_pid) || !fs::exists(second_pid)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  int torn = 0;
  int changes = 0;
  std::string last;
  for (int i = 0; i < kReads; ++i) {
    const std::string read = ReadWhole(folder.Run() / "FMSX.CFG");
    if (!versions.contains(read)) {
      if (++torn <= 3) {
        ADD_FAILURE() << "read " << i << " is no whole version: " << read.size() << " bytes";
      }
    } else if (read != last) {
      ++changes;
      last = read;
    }
  }
  for (const fs::path& pid : {first_pid, second_pid}) {
    ::kill(std::stoi(ReadWhole(pid)), SIGKILL);
  }
  launchers.join();
  std::cout << kReads << " reads: " << torn << " not whole, " << changes << " changes of version seen\n";
  EXPECT_EQ(torn, 0);
  EXPECT_GT(changes, 2) << "the launchers did not save while the reader read";
}

}  // namespace
}  // namespace tolvex::tests

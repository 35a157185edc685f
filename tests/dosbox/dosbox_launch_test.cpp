// The emulator launched in DOSBox the way the launcher launches it: a file picked in the selector, the
// tail built from it, a DOS stand-in for the emulator (assembled here) that copies the file its tail
// names; and the DOSBox route's own guarantees: what it passes, what it refuses, how it fails, how it
// ends when the launcher is told to.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/directory_scan.h"
#include "dialogs/file_selector.h"
#include "model/settings.h"
#include "platform/host/process.h"
#include "platform/run/dosbox_route.h"
#include "platform/run/program_runner.h"
#include "screen/emulator_launch.h"
#include "tests/dialogs/drive_world.h"
#include "tests/dosbox/dosbox_session.h"
#include "tests/gui/scripted_input.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using tests::DriveWorld;
using tests::HaveDosBox;
using tests::InFolder;
using tests::TempFolder;

bool HaveTools() {
  return HaveDosBox() && !FindOnPath("nasm").empty();
}

// The stand-in: writes its tail to TAIL.TXT and copies the file its tail's last word names to
// LASTCOPY.TXT, both in the directory it runs in.
void AssembleStandIn(const fs::path& program) {
  const std::string nasm = FindOnPath("nasm");
  const std::string source =
      std::string(TOLVEX_SOURCE_DIR) + "/tests/platform/run/dos_programs/record_tail.asm";
  ASSERT_TRUE(SpawnAndWait(nasm, {nasm, "-f", "bin", "-o", program.string(), source}).started);
  ASSERT_TRUE(fs::exists(program));
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The row of a listed name, as the selector will show it for the pattern.
int RowOf(DriveWorld& world, std::string_view pattern, std::string_view name) {
  ScanDirectory(world.gui, pattern, Labels::No, DrivesAndDirectories::Yes);
  for (int i = 0; i <= world.gui.FileListLast; ++i) {
    if (FullName(world.gui.FileList[static_cast<std::size_t>(i)]) == name) {
      return i;
    }
  }
  return -1;
}

// Every file of a folder of colliding names, picked in turn in the selector and launched: the stand-in
// copies the very file that was picked.
TEST(DosBoxLaunch, EachPickedFileIsTheFileTheEmulatorOpens) {
  if (!HaveTools()) {
    GTEST_SKIP() << "needs dosbox and nasm";
  }
  DriveWorld world({{'C', "c"}});
  const fs::path root = world.Folder('C');
  const std::vector<std::string> colliding = {"Knightmare.rom", "Knightmare II.rom", "Knightmare III.rom",
                                              "knightmare-2.rom"};
  fs::create_directories(root / "roms");
  for (const std::string& name : colliding) {
    std::ofstream(root / "roms" / name, std::ios::binary) << "the cartridge " << name;
  }
  // A working folder whose own name is an alias among look-alikes, and a plain one.
  for (int i = 1; i <= 7; ++i) {
    fs::create_directories(root / ("Launch " + std::to_string(i)));
  }
  for (const char* home : {"work", "Launcher Home"}) {
    SCOPED_TRACE(home);
    const fs::path work = root / home;
    fs::create_directories(work);
    AssembleStandIn(work / "FMSX-DOS.EXE");
    std::ofstream(work / "FMSX.CFG", std::ios::binary) << "-msx2\r\n";
    InFolder here(work);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const std::string& host_name : colliding) {
      SCOPED_TRACE(host_name);
      const auto dos_name = world.machine.Dos().DosPathOf((root / "roms" / host_name).string());
      ASSERT_TRUE(dos_name);
      const std::string picked_name = dos_name->substr(dos_name->rfind('\\') + 1);
      const int row = RowOf(world, "C:\\ROMS\\*.ROM", picked_name);
      ASSERT_GE(row, 0);
      PickedFile picked;
      {
        ScriptedInput input(world.machine);
        input.Click(tests::kRowPointerX, tests::RowPointerY(row)).Wait(30);
        input.Click(tests::kRowPointerX, tests::RowPointerY(row));
        SelectorMemory memory;
        picked = FileSelector(world.gui, memory, tests::kSelectorX, tests::kSelectorY, tests::kSelectorRows,
                              "C:\\ROMS\\*.ROM");
      }
      ASSERT_EQ(picked.name, picked_name);
      LauncherSettings settings;
      settings.RomPath = picked.directory;
      settings.FirstRomFile = picked.name;
      settings.SecondRomFile = "None";
      fs::remove(work / "LASTCOPY.TXT");
      ASSERT_EQ(world.machine.RunProgram(kEmulatorProgram, CommandTail(settings)), kDosOk);
      EXPECT_EQ(Read(work / "LASTCOPY.TXT"), "the cartridge " + host_name);
    }
  }
}

// What the stand-in received, run in a folder of the given name under a fresh drive D:.
struct RunResult {
  int error;
  std::string tail;
};

RunResult RunStandIn(const std::string& folder_name, std::string_view tail) {
  TempFolder drive;
  const fs::path work = drive.MakeDir(folder_name);
  AssembleStandIn(work / "FMSX-DOS.EXE");
  DriveTable drives;
  drives.Map('D', drive.str());
  const DosView dos(drives);
  InFolder here(work);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const int error = RunProgram(dos, "FMSX-DOS.EXE", tail);
  return {error, Read(work / "TAIL.TXT")};
}

TEST(DosBoxLaunch, PercentSignsInTheDirectoryAndTheTailReachTheProgram) {
  if (!HaveTools()) {
    GTEST_SKIP() << "needs dosbox and nasm";
  }
  const RunResult run = RunStandIn("50% off", "@FMSX.CFG D:\\100%.ROM %PATH%");
  EXPECT_EQ(run.error, kDosOk);
  EXPECT_EQ(run.tail, " @FMSX.CFG D:\\100%.ROM %PATH%");
}

// DOS's exec passes 126 characters; DOSBox's shell spends one of them on the blank it puts first.
TEST(DosBoxLaunch, TheProgramGetsTheFirst125CharactersOfALongTail) {
  if (!HaveTools()) {
    GTEST_SKIP() << "needs dosbox and nasm";
  }
  std::string tail = "@FMSX.CFG D:\\";
  for (int i = 0; tail.size() < 200; ++i) {
    tail += static_cast<char>('A' + i % 26);
  }
  const RunResult run = RunStandIn("work", tail);
  EXPECT_EQ(run.error, kDosOk);
  EXPECT_EQ(run.tail, " " + tail.substr(0, 125));
}

// When DOSBox can't go where the launcher stands, or can't find the program there, nothing runs and the
// launcher hears of it, even when the drive's root holds a program of the same name.
TEST(DosBoxLaunch, ADirectoryOrProgramDosBoxCannotFindIsAFailedStart) {
  if (!HaveTools()) {
    GTEST_SKIP() << "needs dosbox and nasm";
  }
  TempFolder drive;
  AssembleStandIn(drive.path() / "FMSX-DOS.EXE");
  // DOSBox lists a folder named so as A,B but refuses the comma in a path.
  const fs::path work = drive.MakeDir("a,b");
  AssembleStandIn(work / "FMSX-DOS.EXE");
  DriveTable drives;
  drives.Map('D', drive.str());
  const DosView dos(drives);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  {
    InFolder here(work);
    EXPECT_EQ(RunProgram(dos, "FMSX-DOS.EXE", "@FMSX.CFG"), kDosFileNotFound);
    EXPECT_EQ(RunInDosBox(dos, "NOPE.EXE", "@FMSX.CFG"), kDosFileNotFound);
  }
  EXPECT_FALSE(fs::exists(drive.path() / "TAIL.TXT"));
  EXPECT_FALSE(fs::exists(work / "TAIL.TXT"));
  {
    InFolder here(drive.path());
    EXPECT_EQ(RunInDosBox(dos, "NOPE.EXE", "@FMSX.CFG"), kDosFileNotFound);
    EXPECT_EQ(RunProgram(dos, "FMSX-DOS.EXE", "@FMSX.CFG"), kDosOk);
  }
  EXPECT_EQ(Read(drive.path() / "TAIL.TXT"), " @FMSX.CFG");
}

// SIGTERM or SIGHUP while DOSBox runs: DOSBox is ended, its scratch folder removed, and the launcher
// ends by the signal. A stand-in for dosbox on PATH notes where its scratch HOME is and waits.
TEST(DosBoxLaunch, AnEndSignalDuringTheRunRemovesTheScratchFolder) {
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    TempFolder tmp;
    const fs::path bin = tmp.MakeDir("bin");
    tmp.Write("bin/dosbox", "#!/bin/sh\nprintf '%s' \"$HOME\" > \"$TOLVEX_TEST_HOME_NOTE\"\nexec sleep 30\n");
    fs::permissions(bin / "dosbox", fs::perms::owner_all);
    const fs::path work = tmp.MakeDir("work");
    tmp.Write("work/FMSX-DOS.EXE", "MZ");
    const fs::path note = tmp.path() / "home.txt";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
      ::setenv("TOLVEX_TEST_HOME_NOTE", note.c_str(), 1);
      if (::chdir(work.c_str()) != 0) {
        ::_exit(90);
      }
      DriveTable drives;
      drives.Map('D', tmp.str());
      RunProgram(DosView(drives), "FMSX-DOS.EXE", "@FMSX.CFG");
      ::_exit(91);  // not reached: the signal ends the process
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Read(note).empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string home = Read(note);
    ASSERT_FALSE(home.empty()) << "the stand-in never started";
    ASSERT_TRUE(fs::exists(home));
    ::kill(child, signal_number);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << "status " << status;
    EXPECT_FALSE(fs::exists(fs::path(home).parent_path())) << home;
  }
}

}  // namespace
}  // namespace tolvex

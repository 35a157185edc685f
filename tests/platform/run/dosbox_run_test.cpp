// A real DOS program in DOSBox: a stand-in for the emulator, assembled here, records what it was given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/dos/dos_view.h"
#include "platform/host/process.h"
#include "platform/run/program_runner.h"
#include "tests/temp_folder.h"

namespace tolvex {
namespace {

using tests::InFolder;
using tests::TempFolder;

TEST(DosBoxRun, ADosProgramSeesItsTailTheConfigurationAndTheFilesItNames) {
  const std::string nasm = FindOnPath("nasm");
  // The DOS program is assembled when the test runs, so both tools are needed.
  if (nasm.empty() || FindOnPath("dosbox").empty()) {
    GTEST_SKIP() << "needs nasm and dosbox";
  }
  TempFolder folder;
  InFolder here(folder.path());
  const std::string source =
      std::string(TOLVEX_SOURCE_DIR) + "/tests/platform/run/dos_programs/record_tail.asm";
  const std::string program = (folder.path() / "fmsx-dos.exe").string();
  ASSERT_TRUE(SpawnAndWait(nasm, {nasm, "-f", "bin", "-o", program, source}).started);
  folder.Write("FMSX.CFG", "-msx2\r\n-diska D:\\DISKS\\MYDISK~1.DSK\r\n");
  // Both names shorten to MYLONG~ and a number. Reading "the cartridge" back at the end shows that
  // DOSBox takes ~1 for the same file as DosView does.
  folder.Write("roms/My Long Game Name.rom", "the cartridge");
  folder.Write("roms/My Long Game Other.rom", "the other one");

  DriveTable drives;
  drives.Map('D', folder.str());
  DosView dos(drives);
  const auto rom = dos.DosPathOf((folder.path() / "roms/My Long Game Name.rom").string());
  ASSERT_TRUE(rom);
  EXPECT_EQ(*rom, "D:\\ROMS\\MYLONG~1.ROM");

  // SDL's dummy driver opens no window, so no display is needed. It is set before the run because
  // DOSBox inherits the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(RunProgram(dos, "FMSX-DOS.EXE", "@FMSX.CFG " + *rom), kDosOk);
  // The leading blank belongs to the tail: DOS hands over what follows the program's name,
  // separator included.
  EXPECT_EQ(folder.Read("TAIL.TXT"), " @FMSX.CFG " + *rom);
  EXPECT_EQ(folder.Read("CFGCOPY.TXT"), "-msx2\r\n-diska D:\\DISKS\\MYDISK~1.DSK\r\n");
  EXPECT_EQ(folder.Read("LASTCOPY.TXT"), "the cartridge");
}

TEST(DosBoxRun, ATailDosShellWouldActOnIsRefused) {
  if (FindOnPath("dosbox").empty()) {
    GTEST_SKIP() << "needs dosbox";
  }
  TempFolder folder;
  InFolder here(folder.path());
  // These two bytes mark a DOS program, which is enough to send the run towards DOSBox.
  folder.Write("FMSX-DOS.EXE", "MZ");
  DriveTable drives;
  drives.Map('D', folder.str());
  const DosView dos(drives);
  EXPECT_NE(RunProgram(dos, "FMSX-DOS.EXE", "@FMSX.CFG >D:\\OUT"), kDosOk);
  // A shell that acted on the > would have created this file.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "OUT"));
}

}  // namespace
}  // namespace tolvex

// How much of ROMS.CFG a ROM pick reads: the bytes the process reads while the pick runs, counted by the
// host (/proc/self/io), against a database so large that nothing else read on the way counts.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "screen/dispatch.h"
#include "tests/gui/scripted_input.h"
#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

using testing::LauncherTest;

constexpr int kRecords = 20000;

// The bytes this process has read through read() and its kin since it started.
double BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  for (std::string key; io >> key;) {
    double value = 0;
    io >> value;
    if (key == "rchar:") {
      return value;
    }
  }
  return -1;
}

class RomPickReadsTest : public LauncherTest {
 protected:
  RomPickReadsTest() {
    for (int i = 0; i < kRecords; ++i) {
      database_ += "G" + std::to_string(i) + ".ROM\r\n6\r\n2\r\nThe game number " + std::to_string(i) +
                   "\r\nSomebody\r\nA line of notes\r\n";
    }
    dir.Write("ROMS.CFG", database_);
    dir.Write("ROMS/GAME.ROM", "G");
    Start();
    settings.RomPath = "C:\\ROMS\\";
    // No software database: what a pick reads besides ROMS.CFG is then a byte of the ROM.
    launcher.rom_identification.database_files.emplace();
  }

  // Picks GAME.ROM for the first slot in the selector at (180, 120): its row, then Enter.
  double ReadingsOfTheDatabaseInAPick() {
    ScriptedInput input(machine);
    input.Wait(300).Click(250, 144 + 9 * 3).Wait(40).Key("Enter");
    const double before = BytesReadSoFar();
    gui.ClickedButton = 7;
    DispatchButton(launcher);
    const double read = BytesReadSoFar() - before;
    EXPECT_EQ(settings.FirstRomFile, "GAME.ROM");
    return read / static_cast<double>(database_.size());
  }

  std::string database_;
};

TEST_F(RomPickReadsTest, APickReadsTheDatabaseOnce) {
  if (BytesReadSoFar() < 0) {
    GTEST_SKIP() << "the host does not count the bytes a process reads";
  }
  // The slot holds no ROM yet: the pick only looks the new one up.
  const double first = ReadingsOfTheDatabaseInAPick();
  // The slot's record is stored as the new one is looked up.
  settings.FirstRomInfo.FullName = "Typed for it";
  const double second = ReadingsOfTheDatabaseInAPick();
  std::cout << "readings of ROMS.CFG per pick: " << first << " with no ROM before, " << second
            << " with a record to store\n";
  EXPECT_EQ(std::lround(first), 1);
  EXPECT_EQ(std::lround(second), 1);
  EXPECT_NE(dir.Read("ROMS.CFG").find("GAME.ROM\r\n6\r\n2\r\nTyped for it\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tolvex

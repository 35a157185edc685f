#include "screen/emulator_launch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "gui/borrowed_numbers.h"
#include "screen/dispatch.h"
#include "screen/palette.h"
#include "tests/gui/scripted_input.h"
#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

using tests::LauncherTest;

TEST(CommandTail, NamesTheOptionFileAndTheChosenRoms) {
  struct Case {
    const char* first;
    const char* second;
    const char* tail;
  };
  const Case cases[] = {
      {"None", "None", "@FMSX.CFG"},
      {"GAME.ROM", "None", "@FMSX.CFG C:\\ROMS\\GAME.ROM"},
      {"None", "GAME.ROM", "@FMSX.CFG C:\\ROMS\\GAME.ROM"},
      {"ONE.ROM", "TWO.ROM", "@FMSX.CFG C:\\ROMS\\ONE.ROM C:\\ROMS\\TWO.ROM"},
      // Only exactly "None" means no file.
      {"NONE", "none", "@FMSX.CFG C:\\ROMS\\NONE C:\\ROMS\\none"},
  };
  for (const Case& c : cases) {
    LauncherSettings settings;
    settings.RomPath = "C:\\ROMS\\";
    settings.FirstRomFile = c.first;
    settings.SecondRomFile = c.second;
    EXPECT_EQ(CommandTail(settings), c.tail) << c.first << ", " << c.second;
  }
}

// The directory of the latest ROM choice is the ROM directory, but each ROM goes with the directory it was
// picked in: two ROMs from two directories both reach the emulator.
TEST(CommandTail, EachRomFromTheDirectoryItWasPickedIn) {
  LauncherSettings settings;
  settings.RomPath = "C:\\B\\";
  settings.FirstRomFile = "ONE.ROM";
  settings.FirstRomDirectory = "C:\\A\\";
  settings.SecondRomFile = "TWO.ROM";
  settings.SecondRomDirectory = "C:\\B\\";
  EXPECT_EQ(CommandTail(settings), "@FMSX.CFG C:\\A\\ONE.ROM C:\\B\\TWO.ROM");
}

// The tail is handed over whole: DOS's 126-character limit is the program runner's business, and
// cutting at 255 here would hand a host program a ROM path that names another file.
TEST(CommandTail, KeepsALongRomDirectoryWhole) {
  LauncherSettings settings;
  settings.RomPath = "C:\\" + std::string(240, 'D') + "\\";
  settings.FirstRomFile = "FIRST.ROM";
  settings.SecondRomFile = "SECOND.ROM";
  const std::string tail = CommandTail(settings);
  EXPECT_EQ(tail.size(), 9 + 2 * (1 + 244) + 9 + 10);
  EXPECT_TRUE(tail.ends_with("\\SECOND.ROM"));
}

class LaunchTest : public LauncherTest {
 protected:
  LaunchTest() { Start(); }

  // A stand-in emulator that keeps its arguments and a copy of the option file it was given.
  void InstallStandIn() {
    const auto program = dir.Write("FMSX-DOS.EXE",
                                   "#!/bin/sh\n"
                                   "printf '%s\\n' \"$@\" > ARGS.TXT\n"
                                   "cp FMSX.CFG SEEN.CFG\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
  }
  std::vector<uint8_t> Picture() const {
    return std::vector<uint8_t>(machine.Screen().Pixels(), machine.Screen().Pixels() + 640 * 480);
  }
};

// The stand-in sees the option file as it is written before the run, and its arguments come from the
// tail split at blanks; only the chosen ROMs' records are saved.
TEST_F(LaunchTest, RunsTheEmulatorWithTheChosenRoms) {
  InstallStandIn();
  const std::string long_directory = "C:\\" + std::string(150, 'L') + "\\";
  struct Case {
    std::string rom_path;
    const char* first;
    const char* second;
    std::string arguments;
    const char* database;
  };
  const Case cases[] = {
      {"C:\\", "None", "None", "@FMSX.CFG\n", ""},
      {"C:\\", "ONE.ROM", "None", "@FMSX.CFG\nC:\\ONE.ROM\n", "ONE.ROM\r\n6\r\n2\r\nFirst\r\n\r\n\r\n"},
      {"C:\\", "None", "TWO.ROM", "@FMSX.CFG\nC:\\TWO.ROM\n", "TWO.ROM\r\n1\r\n0\r\nSecond\r\n\r\n\r\n"},
      {"C:\\", "ONE.ROM", "TWO.ROM", "@FMSX.CFG\nC:\\ONE.ROM\nC:\\TWO.ROM\n",
       "ONE.ROM\r\n6\r\n2\r\nFirst\r\n\r\n\r\nTWO.ROM\r\n1\r\n0\r\nSecond\r\n\r\n\r\n"},
      // A host program gets the whole tail, past DOS's 126 characters.
      {long_directory, "ONE.ROM", "TWO.ROM",
       "@FMSX.CFG\n" + long_directory + "ONE.ROM\n" + long_directory + "TWO.ROM\n",
       "ONE.ROM\r\n6\r\n2\r\nFirst\r\n\r\n\r\nTWO.ROM\r\n1\r\n0\r\nSecond\r\n\r\n\r\n"},
  };
  uint8_t volume = 0;
  for (const Case& c : cases) {
    for (const char* file : {"ARGS.TXT", "SEEN.CFG", "ROMS.CFG"}) {
      std::filesystem::remove(dir.path() / file);
    }
    settings.RomPath = c.rom_path;
    settings.FirstRomFile = c.first;
    settings.FirstRomInfo = tests::MakeRomInfo(c.first, "First", "", "", 6, 2);
    settings.SecondRomFile = c.second;
    settings.SecondRomInfo = tests::MakeRomInfo(c.second, "Second", "", "", 1, 0);
    settings.Volume = ++volume;
    LaunchEmulator(launcher);
    SCOPED_TRACE(std::string(c.first) + ", " + c.second + " from " + c.rom_path);
    EXPECT_EQ(settings.LaunchFailed, 0);
    EXPECT_EQ(dir.Read("ARGS.TXT"), c.arguments);
    EXPECT_NE(dir.Read("SEEN.CFG").find("-volume " + std::to_string(volume) + "\r\n"), std::string::npos);
    EXPECT_EQ(dir.Read("ROMS.CFG"), c.database);
  }
}

TEST_F(LaunchTest, ComesBackWithGraphicsAndTheWorkingPalette) {
  settings.FirstRomFile = "GAME.ROM";
  settings.FirstRomInfo = tests::MakeRomInfo("GAME.ROM", "", "", "", 6, 2);
  LaunchEmulator(launcher);
  EXPECT_EQ(settings.LaunchFailed, 1);
  EXPECT_TRUE(machine.GraphicsOpen());
  for (uint8_t i = 0; i < 16; ++i) {
    EXPECT_EQ(machine.Colours().Shown(i), kWorkingPalette[i]) << "index " << int(i);
  }
  // The files are written even when the emulator then cannot start.
  EXPECT_FALSE(dir.Read("FMSX.CFG").empty());
  EXPECT_FALSE(dir.Read("tolvex.cfg").empty());
  EXPECT_EQ(dir.Read("ROMS.CFG"), "GAME.ROM\r\n6\r\n2\r\n\r\n\r\n\r\n");
}

// With no screen to come back to, the launcher could be neither seen nor left: it stops as a start without
// graphics does, everything having been saved before the run.
TEST_F(LaunchTest, NoScreenAfterTheRunEndsTheProgram) {
  std::ostringstream output;
  MachineSetup setup = Setup(dir);
  setup.output = &output;
  HeadlessMachine blind(setup);
  Gui blind_gui(blind);
  InitGuiTables(blind_gui);
  Launcher blind_launcher(blind_gui);
  StartLauncher(blind_launcher);
  blind.SetDisplayAvailable(false);
  try {
    LaunchEmulator(blind_launcher);
    ADD_FAILURE() << "the launch came back without a screen";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 1);
  }
  EXPECT_EQ(
      output.str(),
      "ERROR: Graphics initialization error\n       GUI initialization unsuccesful\n       Program halted\n");
  EXPECT_FALSE(dir.Read("FMSX.CFG").empty());
}

TEST_F(LaunchTest, TheScreenIsRebuiltAsItWas) {
  InstallStandIn();
  const std::vector<uint8_t> before = Picture();
  gui.ClickedButton = 9;
  DispatchButton(launcher);
  EXPECT_TRUE(before == Picture());
  EXPECT_EQ(gui.ClickedButton, -1);
  EXPECT_TRUE(machine.Mouse().Visible());
}

TEST_F(LaunchTest, AFailedStartIsReportedOnTheRebuiltScreen) {
  const std::vector<uint8_t> before = Picture();
  bool message_shown = false;
  // The check runs at the message box's first poll, before Enter answers it.
  ScriptedInput input(machine);
  input.Do([&] {
    for (const auto& t : texts) {
      message_shown |= t.text == "Low on memory. Can't run FMSX-DOS";
    }
    message_shown &=
        gui.ButtonTable[kDialogOkButton].caption == "Ok" && gui.ButtonTable[kDialogOkButton].active;
  });
  input.Key("Enter");
  gui.ClickedButton = 9;
  DispatchButton(launcher);
  EXPECT_TRUE(message_shown);
  EXPECT_EQ(settings.LaunchFailed, 0);
  EXPECT_TRUE(before == Picture());
}

}  // namespace
}  // namespace tolvex

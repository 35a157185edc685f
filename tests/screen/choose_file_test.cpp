#include "screen/choose_file.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/dispatch.h"
#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

using testing::LauncherTest;

class ChooseFileTest : public LauncherTest {
 protected:
  ChooseFileTest() {
    dir.Write("ROMS.CFG", "KNIGHT.ROM\r\n1\r\n0\r\nKnightmare\r\nKonami\r\nShoot them up\r\n");
    Start();
    settings.RomPath = "C:\\ROMS\\";
    settings.DiskPath = "C:\\DISKS\\";
    settings.TapePath = "C:\\TAPES\\";
  }
};

// Each kind follows the selector only into its own directory, and never into a bare pattern.
TEST_F(ChooseFileTest, AChoiceMovesOnlyItsKindsDirectory) {
  struct Case {
    const char* kind;
    const char* selector_directory;
    const char* rom_path;
    const char* disk_path;
    const char* tape_path;
  };
  const Case cases[] = {
      {"rom", "C:\\OTHER\\", "C:\\OTHER\\", "C:\\DISKS\\", "C:\\TAPES\\"},
      {"rom", "*.ROM", "C:\\ROMS\\", "C:\\DISKS\\", "C:\\TAPES\\"},
      {"dsk", "D:\\IMAGES\\", "C:\\ROMS\\", "D:\\IMAGES\\", "C:\\TAPES\\"},
      {"cas", "C:\\CAS\\", "C:\\ROMS\\", "C:\\DISKS\\", "C:\\CAS\\"},
      {"cas", "*.CAS", "C:\\ROMS\\", "C:\\DISKS\\", "C:\\TAPES\\"},
  };
  const LauncherSettings start = settings;
  for (const Case& c : cases) {
    settings = start;
    gui.SelectorDirectory = c.selector_directory;
    TakeChosenFile(launcher, "GAME.X", c.kind);
    EXPECT_EQ(settings.RomPath, c.rom_path) << c.kind << " in " << c.selector_directory;
    EXPECT_EQ(settings.DiskPath, c.disk_path) << c.kind << " in " << c.selector_directory;
    EXPECT_EQ(settings.TapePath, c.tape_path) << c.kind << " in " << c.selector_directory;
  }
}

TEST_F(ChooseFileTest, ARomBringsItsTypes) {
  struct Case {
    const char* name;
    uint8_t megarom_type;
    uint8_t emulator_type;
    const char* megarom_caption;
    const char* emulator_caption;
  };
  const Case cases[] = {
      {"knight.rom", 1, 0, "Megaromtype: Konami 16kB", "Emulator type: MSX1"},
      {"NEW.ROM", 6, 2, "Megaromtype: Default", "Emulator type: MSX2+"},
  };
  for (const Case& c : cases) {
    PickRom(launcher, 1, c.name);
    EXPECT_EQ(settings.FirstRomFile, c.name);
    EXPECT_EQ(settings.MegaromType, c.megarom_type) << c.name;
    EXPECT_EQ(settings.EmulatorType, c.emulator_type) << c.name;
    EXPECT_EQ(gui.ButtonTable[5].caption, c.megarom_caption) << c.name;
    EXPECT_EQ(gui.ButtonTable[0].caption, c.emulator_caption) << c.name;
  }
  // No ROM at all, and disks and tapes, bring nothing along.
  settings.MegaromType = 3;
  PickRom(launcher, 1, "None");
  TakeChosenFile(launcher, "KNIGHT.ROM", "dsk");
  EXPECT_EQ(settings.MegaromType, 3);
}

TEST_F(ChooseFileTest, ControlsAreSwitchedInNumberRanges) {
  SetControlsActive(launcher, false);
  for (int n = 0; n <= 32; ++n) {
    EXPECT_FALSE(gui.ButtonTable[n].active) << "button " << n;
  }
  for (int n = 0; n < 10; ++n) {
    EXPECT_FALSE(gui.SliderTable[n].active) << "slider " << n;
  }
  SetControlsActive(launcher, true);
  for (int n : {0, 5, 7, 32}) {
    EXPECT_TRUE(gui.ButtonTable[n].active) << "button " << n;
  }
  // Number 6 is never made: switched on, its empty record would answer a click at (0, 0) and draw a
  // stray button there.
  EXPECT_FALSE(gui.ButtonTable[6].active);
  for (int n = 0; n < 10; ++n) {
    EXPECT_TRUE(gui.SliderTable[n].active) << "slider " << n;
  }
  EXPECT_FALSE(gui.ButtonTable[33].active);
  EXPECT_FALSE(gui.SliderTable[10].active);
}

// Cancelling the selector clears the choice, and the controls answer again afterwards.
TEST_F(ChooseFileTest, ACancelledChoiceIsNone) {
  settings.TapeFile = "OLD.CAS";
  gui.ClickedButton = 16;
  machine.Keys().Push(*KeystrokeForName("Escape"));  // the selector opens and is cancelled
  DispatchButton(launcher);
  EXPECT_EQ(settings.TapeFile, "None");
  EXPECT_EQ(settings.TapePath, "C:\\TAPES\\");
  EXPECT_EQ(gui.ButtonTable[16].caption, "MSX TapeImage: None");
  EXPECT_TRUE(gui.ButtonTable[9].active);
  EXPECT_TRUE(gui.SliderTable[4].active);
}

// Before a ROM is replaced its record, with whatever was typed for it, goes into the database.
TEST_F(ChooseFileTest, ChoosingARomSavesTheOldRecordFirst) {
  settings.SecondRomFile = "OLD.ROM";
  settings.SecondRomInfo = testing::MakeRomInfo("OLD.ROM", "Typed title", "", "", 6, 2);
  gui.ClickedButton = 8;
  machine.Keys().Push(*KeystrokeForName("Escape"));
  DispatchButton(launcher);
  EXPECT_NE(dir.Read("ROMS.CFG").find("OLD.ROM\r\n6\r\n2\r\nTyped title\r\n"), std::string::npos);
  EXPECT_EQ(settings.SecondRomFile, "None");
  EXPECT_EQ(settings.SecondRomInfo.FileName, "None");
  EXPECT_EQ(gui.ButtonTable[8].caption, "Second rom-file:None");
  EXPECT_EQ(gui.ButtonTable[28].caption, "Name: Unknown");
}

}  // namespace
}  // namespace tolvex

#include "screen/choose_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/rom_database.h"
#include "model/sha1.h"
#include "screen/dispatch.h"
#include "screen/layout.h"
#include "tests/gui/scripted_input.h"
#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

using tests::LauncherTest;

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

// The selector's choice comes back whole, the directory it was accepted in with the name, and the
// launcher's selector memory holds that directory.
TEST_F(ChooseFileTest, ThePickedDirectoryComesBackWithTheName) {
  dir.Write("OTHER/GAME.DSK", "disk");
  settings.DiskPath = "C:\\OTHER\\";
  ScriptedInput input(machine);
  input.Wait(50).Click(200, 400);  // the name line takes a listed name at once
  for (int i = 0; i < 12; ++i) {
    input.Key("Backspace");
  }
  input.Type("GAME.DSK").Key("Enter");
  const PickedFile picked = ChooseFile(launcher, DeclaredFileChoice(FileChoice::kDiskA));
  EXPECT_EQ(picked.directory, "C:\\OTHER\\");
  EXPECT_EQ(picked.name, "GAME.DSK");
  EXPECT_EQ(launcher.selector.SelectorDirectory, "C:\\OTHER\\");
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
  const FileChoiceDeclaration& first_rom = DeclaredFileChoice(FileChoice::kFirstRom);
  for (const Case& c : cases) {
    PickRom(launcher, first_rom, PickedFile{"C:\\ROMS\\", c.name});
    EXPECT_EQ(settings.FirstRomFile, c.name);
    EXPECT_EQ(settings.MegaromType, c.megarom_type) << c.name;
    EXPECT_EQ(settings.EmulatorType, c.emulator_type) << c.name;
    EXPECT_EQ(gui.ButtonTable[5].caption, c.megarom_caption) << c.name;
    EXPECT_EQ(gui.ButtonTable[0].caption, c.emulator_caption) << c.name;
  }
  // No ROM at all, and disks and tapes, bring nothing along.
  settings.MegaromType = 3;
  PickRom(launcher, first_rom, PickedFile{"", "None"});
  PickFile(launcher, DeclaredFileChoice(FileChoice::kDiskA), [](const FileChoiceDeclaration&) {
    return PickedFile{"C:\\ROMS\\", "KNIGHT.ROM"};
  });
  EXPECT_EQ(settings.MegaromType, 3);
  EXPECT_EQ(settings.DiskAFile, "KNIGHT.ROM");
  EXPECT_EQ(settings.DiskPath, "C:\\ROMS\\");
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
  settings.SecondRomInfo = tests::MakeRomInfo("OLD.ROM", "Typed title", "", "", 6, 2);
  gui.ClickedButton = 8;
  machine.Keys().Push(*KeystrokeForName("Escape"));
  DispatchButton(launcher);
  EXPECT_NE(dir.Read("ROMS.CFG").find("OLD.ROM\r\n6\r\n2\r\nTyped title\r\n"), std::string::npos);
  EXPECT_EQ(settings.SecondRomFile, "None");
  EXPECT_EQ(settings.SecondRomInfo.FileName, "None");
  EXPECT_EQ(gui.ButtonTable[8].caption, "Second rom-file:None");
  EXPECT_EQ(gui.ButtonTable[28].caption, "Name: Unknown");
}

// A ROM that ROMS.CFG does not know, picked through the first ROM's button, is identified by the software
// database; KNOWN.ROM is in the test's database, OTHER.ROM is not.
class PickIdentificationTest : public LauncherTest {
 protected:
  static constexpr const char* kKnownSha1 = "e35b21f46bcffc7c4b4373ea9b83c5ed36a96acb";  // 16 kB of 'K'

  PickIdentificationTest() {
    dir.Write("GAMES/KNOWN.ROM", std::string(16384, 'K'));
    dir.Write("GAMES/OTHER.ROM", std::string(16384, 'O'));
    WriteDatabase(
        std::string("<softwaredb><software><title>Penguin Adventure</title><company>Konami</company>"
                    "<year>1986</year><country>JP</country><dump><megarom><type>KonamiSCC</type>"
                    "<hash>") +
        kKnownSha1 + "</hash></megarom></dump></software></softwaredb>");
    launcher.rom_identification.database_files =
        std::vector<std::string>{(dir.path() / "softwaredb.xml").string()};
    Start();
    settings.RomPath = "C:\\GAMES\\";
  }

  void WriteDatabase(std::string_view xml) const { dir.Write("softwaredb.xml", xml); }

  // The selector takes at once a listed name typed on its name line (at (200, 400) below the list).
  void PickFirstRom(std::string_view name) {
    ScriptedInput input(machine);
    input.Wait(50).Click(200, 400);
    for (int i = 0; i < 12; ++i) {
      input.Key("Backspace");
    }
    input.Type(name).Key("Enter");
    Click(static_cast<int8_t>(DeclaredFileChoice(FileChoice::kFirstRom).button));
  }
  void Click(int8_t button) {
    gui.ClickedButton = button;
    DispatchButton(launcher);
  }
  std::string Caption(int n) const { return gui.ButtonTable[n].caption.str(); }
};

TEST_F(PickIdentificationTest, AnIdentifiedRomIsShownAndSavedLikeATypedOne) {
  PickFirstRom("KNOWN.ROM");
  EXPECT_EQ(settings.FirstRomFile, "KNOWN.ROM");
  EXPECT_EQ(settings.FirstRomInfo,
            tests::MakeRomInfo("KNOWN.ROM", "Penguin Adventure", "Konami", "1986 JP", 2, 2));
  EXPECT_EQ(settings.MegaromType, 2);
  EXPECT_EQ(settings.EmulatorType, 2);
  EXPECT_EQ(Caption(kMegaromTypeButton), "Megaromtype: Konami5 8kB");
  EXPECT_EQ(Caption(kFirstRomNameButton), "Penguin Adventure");
  EXPECT_EQ(Caption(kFirstRomPublisherButton), "Publisher:Konami");
  EXPECT_EQ(Caption(kFirstRomInfoButton), "Info:1986 JP");
  // Nothing is stored until the user saves, picks again or launches.
  EXPECT_EQ(dir.Read("ROMS.CFG"), "");

  // Editable like any record; Save stores what is shown.
  ScriptedInput input(machine);
  input.Key("End").Type(" II").Key("Enter");
  Click(kFirstRomNameButton);
  Click(kSaveRomInfoButton);
  const std::string saved = "KNOWN.ROM\r\n2\r\n2\r\nPenguin Adventure II\r\nKonami\r\n1986 JP\r\n";
  EXPECT_EQ(dir.Read("ROMS.CFG"), saved);

  // The next pick saves the slot's record first; ROMS.CFG's record, with the edit, then always wins.
  WriteDatabase("<softwaredb/>");
  dir.Write("ROMS.CFG", "");
  PickFirstRom("OTHER.ROM");
  EXPECT_EQ(dir.Read("ROMS.CFG"), saved);
  launcher.rom_identification.database.reset();
  PickFirstRom("KNOWN.ROM");
  EXPECT_EQ(settings.FirstRomInfo.FullName, "Penguin Adventure II");
}

// The machine button reads the first ROM's record afresh: an identified ROM comes back identified, with
// the new machine type, and its unsaved edits dropped like any others.
TEST_F(PickIdentificationTest, TheMachineButtonIdentifiesAfresh) {
  PickFirstRom("KNOWN.ROM");
  ScriptedInput input(machine);
  input.Type(" II").Key("Enter");
  Click(kFirstRomNameButton);
  Click(kEmulatorTypeButton);
  EXPECT_EQ(settings.FirstRomInfo,
            tests::MakeRomInfo("KNOWN.ROM", "Penguin Adventure", "Konami", "1986 JP", 2, 0));
  Click(kSaveRomInfoButton);
  EXPECT_EQ(dir.Read("ROMS.CFG"), "KNOWN.ROM\r\n2\r\n0\r\nPenguin Adventure\r\nKonami\r\n1986 JP\r\n");
}

// A record in ROMS.CFG wins even when it holds nothing but the values a new ROM gets.
TEST_F(PickIdentificationTest, RomsCfgWins) {
  for (const char* record :
       {"KNOWN.ROM\r\n0\r\n1\r\nMy own title\r\nMe\r\nNotes\r\n", "known.rom\r\n6\r\n2\r\n\r\n\r\n\r\n"}) {
    dir.Write("ROMS.CFG", record);
    PickFirstRom("KNOWN.ROM");
    RomInfo stored;
    LookUpRomInfo(launcher.dos(), "KNOWN.ROM", stored);
    EXPECT_EQ(settings.FirstRomInfo, stored) << record;
    EXPECT_EQ(settings.MegaromType, stored.MegaromType) << record;
  }
}

// Not in the database, no database, a damaged one, a ROM too big to be a cartridge: the screen and the files
// are what they would be without any database.
TEST_F(PickIdentificationTest, WithoutAnIdentificationEverythingIsAsBefore) {
  struct Case {
    const char* what;
    const char* rom;
    std::string database;
  };
  const std::string too_big(8 * 1024 * 1024 + 1, 'K');
  dir.Write("GAMES/BIG.ROM", too_big);
  const Case cases[] = {
      {"unknown dump", "OTHER.ROM", "<softwaredb/>"},
      {"no database", "KNOWN.ROM", ""},
      {"damaged database", "KNOWN.ROM",
       std::string(
           "<softwaredb><software><title>Penguin Adventure</title><dump><megarom><type>KonamiSCC</type>"
           "<hash>") +
           kKnownSha1 + "</hash></megarom></dump></software>"},
      {"too big", "BIG.ROM",
       "<softwaredb><software><title>Big</title><dump><rom><hash>" + Sha1Hex(too_big) +
           "</hash></rom></dump></software></softwaredb>"},
  };
  const LauncherSettings start = settings;
  for (const Case& c : cases) {
    // Without any database first, as the launcher always was; then with the case's database.
    std::vector<std::vector<uint8_t>> screens;
    std::vector<std::string> files;
    std::vector<LauncherSettings> results;
    for (const bool with_database : {false, true}) {
      std::filesystem::remove(dir.path() / "softwaredb.xml");
      if (with_database && !c.database.empty()) {
        WriteDatabase(c.database);
      }
      dir.Write("ROMS.CFG", "GAME.ROM\r\n1\r\n0\r\nThe Game\r\nOurselves\r\nA test\r\n");
      settings = start;
      launcher.rom_identification.database.reset();
      PickFirstRom(c.rom);
      Click(kSaveRomInfoButton);
      const uint8_t* pixels = machine.Screen().Pixels();
      screens.emplace_back(pixels, pixels + 640 * 480);
      files.push_back(dir.Read("ROMS.CFG"));
      results.push_back(settings);
    }
    EXPECT_EQ(results[0].FirstRomInfo.FullName, "") << c.what;
    EXPECT_EQ(results[0].FirstRomInfo.MegaromType, 6) << c.what;
    EXPECT_EQ(results[1], results[0]) << c.what;
    EXPECT_EQ(files[1], files[0]) << c.what;
    EXPECT_TRUE(screens[1] == screens[0]) << c.what;
  }
}

}  // namespace
}  // namespace tolvex

// Image files chosen through the launcher's own buttons and the file selector: which settings follow a
// choice, what a ROM brings along, and what reaches FMSX.CFG, tolvex.cfg and the emulator's tail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/scripts/scenario.h"

namespace tolvex {
namespace {

using testing::ButtonPlace;
using testing::CaptionsOf;
using testing::Logged;
using testing::PixelOf;
using testing::Scenario;
using testing::ScenarioRun;
using testing::TextsAt;

// Where the selector at (180, 120) writes its path line.
constexpr int kPathLineX = 189, kPathLineY = 378;

// Drive C: holds the image folders beside the launcher; ROMS.CFG knows GAME.ROM only.
void MakeImages(const Scenario& scenario) {
  scenario.Write("GAMES/GAME.ROM", std::string(16384, 'G'));
  scenario.Write("GAMES/OTHER.ROM", std::string(8192, 'O'));
  scenario.Write("DISKS/WORK.DSK", std::string(737280 / 64, 'D'));
  scenario.Write("TAPES/HELLO.CAS", "CAS");
  scenario.Write("ROMS.CFG", "GAME.ROM\r\n1\r\n0\r\nThe Game\r\nOurselves\r\nA test\r\n");
}

TEST(FileChoices, RomsFromAnotherDirectoryBringTheirTypesAndReachTheLaunch) {
  Scenario scenario;
  MakeImages(scenario);
  scenario.Write("FMSX-DOS.EXE", "#!/bin/sh\nprintf '%s\\n' \"$@\" > ARGS.TXT\n");
  std::filesystem::permissions(scenario.Folder() / "FMSX-DOS.EXE", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  const ScenarioRun run = scenario.Run("choose_roms");
  EXPECT_EQ(run.code, 0) << run.err;

  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 90, 32}),
            (std::vector<std::string>{"First rom-file:None", "First rom-file:GAME.ROM"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 105, 32}),
            (std::vector<std::string>{"Second rom-file:None", "Second rom-file:OTHER.ROM"}));
  // GAME.ROM's record asks for Konami 16kB on an MSX1; OTHER.ROM has none: Default on an MSX2+.
  EXPECT_EQ(
      CaptionsOf(run.log, ButtonPlace{48, 165, 24}),
      (std::vector<std::string>{"Megaromtype: Default", "Megaromtype: Konami 16kB", "Megaromtype: Default"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{48, 90, 30}),
            (std::vector<std::string>{"Emulator type: MSX1", "Emulator type: MSX2+"}));
  EXPECT_TRUE(Logged(run.log, "The Game"));

  // The first selector started in RomPath, C:\; the second where the first ROM was chosen.
  const std::vector<std::string> paths = TextsAt(run.log, kPathLineX, kPathLineY);
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\*.ROM", "C:\\GAMES\\*.ROM", "C:\\GAMES\\*.ROM"}));
  // And it opened on the row the first one was left at: GAME.ROM, row 3.
  const PalettePicture open = scenario.Shot("second_open.png");
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(PixelOf(open, 357, 141 + 9 * row) == 4, row == 3) << "row " << row;
  }

  EXPECT_EQ(scenario.Read("ARGS.TXT"), "@FMSX.CFG\nC:\\GAMES\\GAME.ROM\nC:\\GAMES\\OTHER.ROM\n");
  EXPECT_EQ(scenario.Read("tolvex.cfg"), "rpath C:\\GAMES\\\r\ndpath C:\\\r\ntpath C:\\\r\n");
  const std::string options = scenario.Read("FMSX.CFG");
  EXPECT_NE(options.find("-msx2+\r\n"), std::string::npos) << options;
  EXPECT_EQ(options.find("-rom "), std::string::npos) << options;
  // The launch stored both records, the new one with its defaults.
  EXPECT_NE(scenario.Read("ROMS.CFG").find("OTHER.ROM\r\n6\r\n2\r\n"), std::string::npos);
}

// The ROM directory follows the latest choice, but a ROM chosen before keeps the directory it came from.
TEST(FileChoices, RomsFromTwoDirectoriesBothReachTheEmulator) {
  Scenario scenario;
  MakeImages(scenario);
  scenario.Write("MORE/THIRD.ROM", std::string(16384, 'T'));
  scenario.Write("FMSX-DOS.EXE", "#!/bin/sh\nprintf '%s\\n' \"$@\" > ARGS.TXT\n");
  std::filesystem::permissions(scenario.Folder() / "FMSX-DOS.EXE", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  const ScenarioRun run = scenario.Run("roms_two_directories");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 105, 32}),
            (std::vector<std::string>{"Second rom-file:None", "Second rom-file:THIRD.ROM"}));
  EXPECT_EQ(scenario.Read("ARGS.TXT"), "@FMSX.CFG\nC:\\GAMES\\GAME.ROM\nC:\\MORE\\THIRD.ROM\n");
  EXPECT_EQ(scenario.Read("tolvex.cfg"), "rpath C:\\MORE\\\r\ndpath C:\\\r\ntpath C:\\\r\n");
}

TEST(FileChoices, DisksAndTapesKeepTheirOwnDirectoriesAndACancelClears) {
  Scenario scenario;
  MakeImages(scenario);
  const ScenarioRun run = scenario.Run("choose_images");
  EXPECT_EQ(run.code, 0) << run.err;

  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 120, 27}),
            (std::vector<std::string>{"Disk A image :None", "Disk A image :WORK.DSK"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 135, 27}),
            (std::vector<std::string>{"Disk B image :None", "Disk B image :WORK.DSK", "Disk B image :None"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 150, 32}),
            (std::vector<std::string>{"MSX TapeImage: None", "MSX TapeImage: HELLO.CAS"}));
  // No ROM was chosen: the ROM types were never redrawn.
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{48, 165, 24}),
            (std::vector<std::string>{"Megaromtype: Default"}));

  const std::vector<std::string> paths = TextsAt(run.log, kPathLineX, kPathLineY);
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\*.DSK", "C:\\DISKS\\*.DSK", "C:\\*.CAS", "C:\\TAPES\\*.CAS",
                                             "C:\\DISKS\\*.DSK", "C:\\DISKS\\*.DSK"}));

  EXPECT_EQ(scenario.Read("tolvex.cfg"), "rpath C:\\\r\ndpath C:\\DISKS\\\r\ntpath C:\\TAPES\\\r\n");
  const std::string options = scenario.Read("FMSX.CFG");
  EXPECT_NE(options.find("-diska C:\\DISKS\\WORK.DSK\r\n"), std::string::npos) << options;
  EXPECT_NE(options.find("-tape C:\\TAPES\\HELLO.CAS\r\n"), std::string::npos) << options;
  EXPECT_EQ(options.find("-diskb"), std::string::npos) << options;
}

// A ROM that ROMS.CFG does not know brings the title, publisher and mapper type the software database
// gives for its hash, and they reach the launch and ROMS.CFG as if typed.
TEST(FileChoices, AnIdentifiedRomBringsItsTitleAndMapperToTheLaunch) {
  Scenario scenario;
  scenario.Write("GAMES/KNOWN.ROM", std::string(16384, 'K'));
  scenario.Write("GAMES/softwaredb.xml",
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<softwaredb>\n<software>\n"
                 "<title>Penguin Adventure</title>\n<company>Konami</company>\n<year>1986</year>\n"
                 "<country>JP</country>\n<dump><megarom><type>KonamiSCC</type>"
                 "<hash>e35b21f46bcffc7c4b4373ea9b83c5ed36a96acb</hash></megarom></dump>\n</software>\n"
                 "</softwaredb>\n");
  scenario.Write("FMSX-DOS.EXE", "#!/bin/sh\nprintf '%s\\n' \"$@\" > ARGS.TXT\n");
  std::filesystem::permissions(scenario.Folder() / "FMSX-DOS.EXE", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  const ScenarioRun run = scenario.Run(
      "identify_rom", "TOLVEX_SOFTWAREDB=" + (scenario.Folder() / "GAMES/softwaredb.xml").string());
  EXPECT_EQ(run.code, 0) << run.err;

  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 90, 32}),
            (std::vector<std::string>{"First rom-file:None", "First rom-file:KNOWN.ROM"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{48, 165, 24}),
            (std::vector<std::string>{"Megaromtype: Default", "Megaromtype: Konami5 8kB"}));
  // The first ROM's window: its title, publisher, and year and country lines.
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{44, 380, 31}),
            (std::vector<std::string>{"Name: Unknown", "Penguin Adventure"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{44, 395, 31}),
            (std::vector<std::string>{"Publisher: Unknown", "Publisher:Konami"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{44, 410, 31}),
            (std::vector<std::string>{"Info: Unknown", "Info:1986 JP"}));
  // And on the screen: the title's first letter, lit (colour 1) in the cell where "Name: Unknown" leaves
  // the button's face.
  const PalettePicture identified = scenario.Shot("identified.png");
  int lit = 0;
  for (int y = 384; y < 392; ++y) {
    for (int x = 105; x < 113; ++x) {
      lit += PixelOf(identified, x, y) == 1 ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 8);

  EXPECT_EQ(scenario.Read("ARGS.TXT"), "@FMSX.CFG\nC:\\GAMES\\KNOWN.ROM\n");
  const std::string options = scenario.Read("FMSX.CFG");
  EXPECT_NE(options.find("-rom 2\r\n"), std::string::npos) << options;
  EXPECT_EQ(scenario.Read("ROMS.CFG"), "KNOWN.ROM\r\n2\r\n2\r\nPenguin Adventure\r\nKonami\r\n1986 JP\r\n");
}

}  // namespace
}  // namespace tolvex

// Zipped and gzipped images through the selector and through drops: listed after the plain images of their
// kind, identified by the image inside, and passed to the emulator as they are; and a ROM under an alias
// titled by its host name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/archive_files.h"
#include "tests/scripts/scenario.h"

namespace tolvex {
namespace {

using tests::ButtonPlace;
using tests::CaptionsOf;
using tests::Scenario;
using tests::ScenarioRun;
using tests::TextsAt;

// Where the selector at (180, 120) writes its list's rows.
constexpr int kListX = 189, kFirstRowY = 142;

// A stand-in emulator that keeps its arguments and the option file it was given.
void WriteStandIn(const Scenario& scenario) {
  scenario.Write("FMSX-DOS.EXE", "#!/bin/sh\nprintf '%s\\n' \"$@\" > ARGS.TXT\ncp FMSX.CFG GIVEN.CFG\n");
  std::filesystem::permissions(scenario.Folder() / "FMSX-DOS.EXE", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

// The test database knows one cartridge: 16 kB of 'K'.
constexpr const char* kDatabase =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<softwaredb>\n<software>\n"
    "<title>Penguin Adventure</title>\n<company>Konami</company>\n<year>1986</year>\n"
    "<country>JP</country>\n<dump><megarom><type>KonamiSCC</type>"
    "<hash>e35b21f46bcffc7c4b4373ea9b83c5ed36a96acb</hash></megarom></dump>\n</software>\n"
    "</softwaredb>\n";

TEST(Archives, ZippedRomsListedAfterThePlainOnesIdentifiedAndLaunched) {
  Scenario scenario;
  WriteStandIn(scenario);
  scenario.Write("softwaredb.xml", kDatabase);
  scenario.Write("GAMES/ALPHA.ROM", std::string(8192, 'A'));
  scenario.Write("GAMES/Konami - Test Title 7.rom", std::string(8192, 'T'));
  scenario.Write("GAMES/ZETA.ROM", std::string(8192, 'Z'));
  tests::WriteZip(scenario.Folder() / "GAMES/arcade.zip", {{"penguin.rom", std::string(16384, 'K')}});
  scenario.Write("GAMES/Bonus Game.rom.gz", tests::GzipBytes(std::string(8192, 'B'), std::nullopt));
  // Archives that hold no ROM: two images, a text, a disk.
  tests::WriteZip(scenario.Folder() / "GAMES/two.zip", {{"a.rom", "A"}, {"b.rom", "B"}});
  tests::WriteZip(scenario.Folder() / "GAMES/notes.zip", {{"notes.txt", "text"}});
  tests::WriteZip(scenario.Folder() / "GAMES/disk.zip", {{"work.dsk", "D"}});
  const ScenarioRun run =
      scenario.Run("archives", "TOLVEX_SOFTWAREDB=" + (scenario.Folder() / "softwaredb.xml").string());
  EXPECT_EQ(run.code, 0) << run.err;

  // The list of C:\GAMES\ as the selector drew it: the plain ROMs, then the archives holding one.
  const std::vector<std::string> rows = {
      "  C:",         " (.)",       " (..)", "ALPHA   .ROM 8192", "KONAMI~1.ROM 8192", "ZETA    .ROM 8192",
      "ARCADE  .ZIP", "BONUSG~1.GZ"};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::vector<std::string> drawn = TextsAt(run.log, kListX, kFirstRowY + 9 * static_cast<int>(row));
    const bool found = std::any_of(drawn.begin(), drawn.end(),
                                   [&](const std::string& text) { return text.starts_with(rows[row]); });
    EXPECT_TRUE(found) << "row " << row << " should start " << rows[row];
  }
  EXPECT_TRUE(TextsAt(run.log, kListX, kFirstRowY + 9 * 8).empty());

  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 90, 32}),
            (std::vector<std::string>{"First rom-file:None", "First rom-file:ARCADE.ZIP"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 105, 32}),
            (std::vector<std::string>{"Second rom-file:None", "Second rom-file:KONAMI~1.ROM"}));
  EXPECT_EQ(
      CaptionsOf(run.log, ButtonPlace{48, 165, 24}),
      (std::vector<std::string>{"Megaromtype: Default", "Megaromtype: Konami5 8kB", "Megaromtype: Default"}));
  // The first ROM's window: the zipped dump's title; the second's: the host name behind the alias.
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{44, 380, 31}),
            (std::vector<std::string>{"Name: Unknown", "Penguin Adventure"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{316, 380, 31}),
            (std::vector<std::string>{"Name: Unknown", "Konami - Test Title 7"}));

  EXPECT_EQ(scenario.Read("ARGS.TXT"), "@FMSX.CFG\nC:\\GAMES\\ARCADE.ZIP\nC:\\GAMES\\KONAMI~1.ROM\n");
  EXPECT_EQ(scenario.Read("ROMS.CFG"),
            "ARCADE.ZIP\r\n2\r\n2\r\nPenguin Adventure\r\nKonami\r\n1986 JP\r\n"
            "KONAMI~1.ROM\r\n6\r\n2\r\nKonami - Test Title 7\r\n\r\n\r\n");
}

TEST(Archives, DroppedArchivesAreTakenAsTheImagesTheyHold) {
  Scenario scenario;
  WriteStandIn(scenario);
  scenario.Write("softwaredb.xml", kDatabase);
  std::filesystem::create_directories(scenario.Folder() / "IMAGES");
  tests::WriteZip(scenario.Folder() / "IMAGES/penguin.zip", {{"PENGUIN.ROM", std::string(16384, 'K')}});
  scenario.Write("IMAGES/Second-Game.rom.gz", tests::GzipBytes(std::string(8192, 'S'), "second.rom"));
  tests::WriteZip(scenario.Folder() / "IMAGES/work.zip", {{"disks/", ""}, {"disks/WORK.DSK", "D"}});
  scenario.Write("IMAGES/hello.cas.gz", tests::GzipBytes("CAS", std::nullopt));
  tests::WriteZip(scenario.Folder() / "IMAGES/two.zip", {{"a.rom", "A"}, {"b.rom", "B"}});
  const ScenarioRun run =
      scenario.Run("archives_drop", "TOLVEX_SOFTWAREDB=" + (scenario.Folder() / "softwaredb.xml").string());
  EXPECT_EQ(run.code, 0) << run.err;

  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 90, 32}),
            (std::vector<std::string>{"First rom-file:None", "First rom-file:PENGUIN.ZIP"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 105, 32}),
            (std::vector<std::string>{"Second rom-file:None", "Second rom-file:SECOND~1.GZ"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{44, 380, 31}),
            (std::vector<std::string>{"Name: Unknown", "Penguin Adventure"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{316, 380, 31}),
            (std::vector<std::string>{"Name: Unknown", "Second-Game"}));

  // The emulator is given every image as it lies, archives and all; the zip of two ROMs is nowhere.
  EXPECT_EQ(scenario.Read("ARGS.TXT"), "@FMSX.CFG\nC:\\IMAGES\\PENGUIN.ZIP\nC:\\IMAGES\\SECOND~1.GZ\n");
  const std::string given = scenario.Read("GIVEN.CFG");
  EXPECT_NE(given.find("-diska C:\\IMAGES\\WORK.ZIP\r\n"), std::string::npos) << given;
  EXPECT_NE(given.find("-tape C:\\IMAGES\\HELLO~1.GZ\r\n"), std::string::npos) << given;
  EXPECT_EQ(given.find("TWO.ZIP"), std::string::npos) << given;
  EXPECT_EQ(scenario.Read("ROMS.CFG"),
            "PENGUIN.ZIP\r\n2\r\n2\r\nPenguin Adventure\r\nKonami\r\n1986 JP\r\n"
            "SECOND~1.GZ\r\n6\r\n2\r\nSecond-Game\r\n\r\n\r\n");
}

}  // namespace
}  // namespace tolvex

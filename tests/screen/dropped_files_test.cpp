#include "screen/dropped_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "model/rom_database.h"
#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

using tests::LauncherTest;
using tests::TempFolder;

class DroppedFilesTest : public LauncherTest {
 protected:
  DroppedFilesTest() {
    dir.Write("ROMS.CFG", "KNIGHT~1.ROM\r\n1\r\n0\r\nKnightmare\r\nKonami\r\nShoot them up\r\n");
    dir.Write("ROMS/Knightmare Deluxe.rom", "rom");
    dir.Write("ROMS/SPACE.MX2", "rom");
    dir.Write("DISKS/work.dsk", "disk");
    dir.Write("TAPES/hello.CAS", "tape");
    dir.MakeDir("ROMS/folder.rom");
    // 16 kB of 'K', which the software database knows; ROMS.CFG does not.
    dir.Write("ROMS/penguin.rom", std::string(16384, 'K'));
    dir.Write(
        "softwaredb.xml",
        "<softwaredb><software><title>Penguin Adventure</title><company>Konami</company><year>1986</year>"
        "<country>JP</country><dump><megarom><type>KonamiSCC</type>"
        "<hash>e35b21f46bcffc7c4b4373ea9b83c5ed36a96acb</hash></megarom></dump></software></softwaredb>");
    launcher.rom_identification.database_files =
        std::vector<std::string>{(dir.path() / "softwaredb.xml").string()};
    Start();
  }

  void Drop(const std::string& host_path, int x, int y) { machine.DropHostFile(host_path, x, y); }
  void Drop(const std::filesystem::path& relative, int x, int y) {
    Drop((dir.path() / relative).string(), x, y);
  }

  bool Drawn(std::string_view text) const {
    const std::vector<std::string> all = TextsDrawn();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
};

// The places are the main screen's: the second ROM's window (311-578 x 346-431) and file button
// (305-570 x 105-119), drive B's field and buttons (305-569 x 135-149), drive A's just above.
TEST_F(DroppedFilesTest, TheExtensionAndThePlaceChooseTheChoice) {
  struct Case {
    const char* name;
    int x;
    int y;
    std::optional<FileChoice> choice;
  };
  const Case cases[] = {
      {"game.rom", 100, 100, FileChoice::kFirstRom},
      {"GAME.ROM", 400, 380, FileChoice::kSecondRom},
      {"game.Mx1", 311, 346, FileChoice::kSecondRom},
      {"game.mx1", 310, 346, FileChoice::kFirstRom},
      {"game.MX2", 578, 431, FileChoice::kSecondRom},
      {"game.mx2", 579, 431, FileChoice::kFirstRom},
      {"game.ri", 305, 105, FileChoice::kSecondRom},
      {"game.RI", 570, 120, FileChoice::kFirstRom},
      {"game.rom", 200, 380, FileChoice::kFirstRom},
      {"game.rom", -1, -1, FileChoice::kFirstRom},
      {"work.dsk", 400, 140, FileChoice::kDiskB},
      {"work.DSK", 540, 140, FileChoice::kDiskB},
      {"work.dsk", 569, 149, FileChoice::kDiskB},
      {"work.dsk", 400, 125, FileChoice::kDiskA},
      {"work.dsk", 400, 380, FileChoice::kDiskA},
      {"tape.cas", 400, 140, FileChoice::kTape},
      {"TAPE.CAS", 400, 380, FileChoice::kTape},
      {"notes.txt", 100, 100, std::nullopt},
      {"rom", 100, 100, std::nullopt},
      {".rom", 100, 100, std::nullopt},
      {"game.romx", 100, 100, std::nullopt},
      {"game.rom.bak", 100, 100, std::nullopt},
      {"game.ds", 100, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    const FileChoiceDeclaration* found = ChoiceForDrop(gui, c.name, c.x, c.y);
    EXPECT_EQ(found ? std::optional(found->choice) : std::nullopt, c.choice)
        << c.name << " at " << c.x << "," << c.y;
  }
}

// As a pick in the selector: the DOS name (an alias here) with its directory, the kind's directory
// followed there, the ROM's record and types taken, the fields redrawn.
TEST_F(DroppedFilesTest, ADroppedRomIsTakenAsIfPickedInTheSelector) {
  Drop(std::filesystem::path("ROMS/Knightmare Deluxe.rom"), 100, 100);
  TakeDroppedFiles(launcher);
  EXPECT_EQ(settings.FirstRomFile, "KNIGHT~1.ROM");
  EXPECT_EQ(settings.FirstRomDirectory, "C:\\ROMS\\");
  EXPECT_EQ(settings.RomPath, "C:\\ROMS\\");
  EXPECT_EQ(settings.FirstRomInfo.FullName, "Knightmare");
  EXPECT_EQ(settings.MegaromType, 1);
  EXPECT_EQ(settings.EmulatorType, 0);
  EXPECT_EQ(gui.ButtonTable[7].caption, "First rom-file:KNIGHT~1.ROM");
  EXPECT_EQ(settings.SecondRomFile, "None");

  Drop(std::filesystem::path("ROMS/SPACE.MX2"), 400, 380);
  TakeDroppedFiles(launcher);
  EXPECT_EQ(settings.SecondRomFile, "SPACE.MX2");
  EXPECT_EQ(settings.SecondRomDirectory, "C:\\ROMS\\");
  EXPECT_EQ(settings.SecondRomInfo.FileName, "SPACE.MX2");
  EXPECT_EQ(settings.FirstRomFile, "KNIGHT~1.ROM");
}

// A ROM that ROMS.CFG does not know is identified by the software database, as a pick in the selector is.
TEST_F(DroppedFilesTest, ADroppedRomIsIdentifiedAsAPickedOneIs) {
  Drop(std::filesystem::path("ROMS/penguin.rom"), 400, 380);
  TakeDroppedFiles(launcher);
  EXPECT_EQ(settings.SecondRomFile, "PENGUIN.ROM");
  EXPECT_EQ(settings.SecondRomInfo.FullName, "Penguin Adventure");
  EXPECT_EQ(settings.SecondRomInfo.Publisher, "Konami");
  EXPECT_EQ(settings.MegaromType, 2);
  EXPECT_EQ(gui.ButtonTable[28].caption, "Penguin Adventure");
}

// The slot's old ROM is stored with what was typed for it before the new one replaces it.
TEST_F(DroppedFilesTest, ADroppedRomStoresTheSlotsOldRecordFirst) {
  Drop(std::filesystem::path("ROMS/SPACE.MX2"), 100, 100);
  TakeDroppedFiles(launcher);
  settings.FirstRomInfo.FullName = "Space Trek";
  Drop(std::filesystem::path("ROMS/Knightmare Deluxe.rom"), 100, 100);
  TakeDroppedFiles(launcher);
  RomInfo stored;
  LookUpRomInfo(launcher.dos(), "SPACE.MX2", stored);
  EXPECT_EQ(stored.FullName, "Space Trek");
  EXPECT_EQ(settings.FirstRomFile, "KNIGHT~1.ROM");
}

TEST_F(DroppedFilesTest, DisksAndTapesGoToTheirDrivesAndDirectories) {
  const LauncherSettings start = settings;
  Drop(std::filesystem::path("DISKS/work.dsk"), 545, 140);
  Drop(std::filesystem::path("DISKS/work.dsk"), 100, 100);
  Drop(std::filesystem::path("TAPES/hello.CAS"), 100, 100);
  TakeDroppedFiles(launcher);
  EXPECT_EQ(settings.DiskBFile, "WORK.DSK");
  EXPECT_EQ(settings.DiskBDirectory, "C:\\DISKS\\");
  EXPECT_EQ(settings.DiskAFile, "WORK.DSK");
  EXPECT_EQ(settings.DiskPath, "C:\\DISKS\\");
  EXPECT_EQ(settings.TapeFile, "HELLO.CAS");
  EXPECT_EQ(settings.TapeDirectory, "C:\\TAPES\\");
  EXPECT_EQ(settings.TapePath, "C:\\TAPES\\");
  EXPECT_EQ(settings.RomPath, start.RomPath);
  EXPECT_EQ(settings.MegaromType, start.MegaromType);
  EXPECT_EQ(gui.ButtonTable[12].caption, "Disk B image :WORK.DSK");
}

// A host folder under C: whose file has a DOS path of exactly `length` characters: C:\ and folders of
// at most eight letters down to the name.
std::filesystem::path PathOfDosLength(const TempFolder& dir, char tag, std::size_t length,
                                      const std::string& name) {
  std::filesystem::path path = std::string(1, tag) + "LONGDIR";
  std::size_t left = length - 3 - name.size() - 9;
  while (left > 9) {
    const std::size_t part = std::min<std::size_t>(9, left - 2);
    path /= std::string(part - 1, 'D');
    left -= part;
  }
  path /= std::string(left - 1, 'F');
  dir.MakeDir(path.string());
  path /= name;
  dir.Write(path.string(), "image");
  return path;
}

// A dropped file that can't be an image, or can't reach the emulator whole, is refused with a message or
// let go without a word, and changes nothing; right at its bound, a path is taken.
TEST_F(DroppedFilesTest, WhatCanNotBeAnImageWholeIsRefusedOrIgnored) {
  TempFolder elsewhere;
  elsewhere.Write("OUT.ROM", "rom");
  elsewhere.Write("OUT.TXT", "text");
  dir.Write("ROMS/what?.rom", "rom");
  ASSERT_EQ(::mkfifo((dir.path() / "ROMS/pipe.rom").c_str(), 0600), 0);
  struct Case {
    std::string what;
    std::string host_path;
    int y;                // 100: the first ROM; 140: drive B
    const char* message;  // null: let go without a word
    bool taken = false;
  };
  const auto in_dir = [this](const std::filesystem::path& relative) {
    return (dir.path() / relative).string();
  };
  const Case cases[] = {
      {"no image kind", (elsewhere.path() / "OUT.TXT").string(), 100, nullptr},
      {"a folder named like an image", in_dir("ROMS/folder.rom"), 100, nullptr},
      {"a pipe named like an image", in_dir("ROMS/pipe.rom"), 100, nullptr},
      {"a file that went away", in_dir("ROMS/gone.rom"), 100, "That file is gone"},
      {"a file on no drive", (elsewhere.path() / "OUT.ROM").string(), 100, "That file is on no drive"},
      {"a name DOS can't hold", in_dir("ROMS/what?.rom"), 100, "DOS can't name that file"},
      {"a ROM path of 256", in_dir(PathOfDosLength(dir, 'A', 256, "GAME.ROM")), 100,
       "That path is too long for DOS"},
      {"a ROM path of 255", in_dir(PathOfDosLength(dir, 'B', 255, "GAME.ROM")), 100, nullptr, true},
      {"a disk path of 249", in_dir(PathOfDosLength(dir, 'C', 249, "WORK.DSK")), 140,
       "That path is too long for DOS"},
      {"a disk path of 248", in_dir(PathOfDosLength(dir, 'D', 248, "WORK.DSK")), 140, nullptr, true},
  };
  machine.SetPollHook([this] {
    if (!machine.Keys().Waiting()) {
      machine.Keys().Push(*KeystrokeForName("Enter"));
    }
  });
  for (const Case& c : cases) {
    const LauncherSettings start = settings;
    texts.clear();
    Drop(c.host_path, 400, c.y);
    TakeDroppedFiles(launcher);
    if (c.message != nullptr) {
      EXPECT_TRUE(Drawn(c.message)) << c.what;
    } else if (!c.taken) {
      EXPECT_TRUE(texts.empty()) << c.what;
    }
    if (c.taken) {
      const std::string path = c.y == 100 ? settings.FirstRomDirectory.str() + settings.FirstRomFile.str()
                                          : settings.DiskBDirectory.str() + settings.DiskBFile.str();
      EXPECT_EQ(path.size(), c.what.ends_with("255") ? 255u : 248u) << c.what << ": " << path;
      settings = start;
    } else {
      EXPECT_EQ(settings.FirstRomFile, start.FirstRomFile) << c.what;
      EXPECT_EQ(settings.DiskBFile, start.DiskBFile) << c.what;
      EXPECT_EQ(settings.RomPath, start.RomPath) << c.what;
      EXPECT_EQ(settings.DiskPath, start.DiskPath) << c.what;
    }
  }
}

// Files dropped together are all taken in order, also past a refusal; what is dropped while the refusal's
// message is up is let go.
TEST_F(DroppedFilesTest, DropsWhileAMessageIsUpAreLetGo) {
  TempFolder elsewhere;
  elsewhere.Write("OUT.ROM", "rom");
  bool dropped_meanwhile = false;
  machine.SetPollHook([&] {
    if (!dropped_meanwhile) {
      Drop(std::filesystem::path("TAPES/hello.CAS"), 100, 100);
      dropped_meanwhile = true;
    }
    if (!machine.Keys().Waiting()) {
      machine.Keys().Push(*KeystrokeForName("Enter"));
    }
  });
  Drop((elsewhere.path() / "OUT.ROM").string(), 100, 100);
  Drop(std::filesystem::path("DISKS/work.dsk"), 100, 100);
  TakeDroppedFiles(launcher);
  EXPECT_EQ(settings.DiskAFile, "WORK.DSK");
  EXPECT_EQ(settings.TapeFile, "None");
  EXPECT_FALSE(machine.TakeDroppedFile().has_value());
}

// The main loop takes drops at every pass.
TEST_F(DroppedFilesTest, TheMainLoopTakesDrops) {
  Drop(std::filesystem::path("TAPES/hello.CAS"), 100, 100);
  MainLoopStep(launcher);
  EXPECT_EQ(settings.TapeFile, "HELLO.CAS");
}

}  // namespace
}  // namespace tolvex

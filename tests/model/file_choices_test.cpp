#include "model/file_choices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/option_declarations.h"

namespace tolvex {
namespace {

LauncherSettings Directories() {
  LauncherSettings s;
  s.RomPath = "C:\\ROMS\\";
  s.DiskPath = "C:\\DISKS\\";
  s.TapePath = "C:\\TAPES\\";
  return s;
}

// A pick moves only its own choice's directory, never into a bare pattern, and not for no file; the choice
// notes the directory it now lies in.
TEST(StoreFileChoice, APickMovesOnlyItsChoicesDirectory) {
  struct Case {
    FileChoice choice;
    const char* directory;
    const char* name;
    const char* rom_path;
    const char* disk_path;
    const char* tape_path;
    const char* picked_in;
  };
  const Case cases[] = {
      {FileChoice::kFirstRom, "C:\\OTHER\\", "GAME.ROM", "C:\\OTHER\\", "C:\\DISKS\\", "C:\\TAPES\\",
       "C:\\OTHER\\"},
      {FileChoice::kSecondRom, "*.ROM", "GAME.ROM", "C:\\ROMS\\", "C:\\DISKS\\", "C:\\TAPES\\", "C:\\ROMS\\"},
      {FileChoice::kDiskB, "D:\\IMAGES\\", "WORK.DSK", "C:\\ROMS\\", "D:\\IMAGES\\", "C:\\TAPES\\",
       "D:\\IMAGES\\"},
      {FileChoice::kDiskA, "D:\\IMAGES\\", "None", "C:\\ROMS\\", "C:\\DISKS\\", "C:\\TAPES\\", "C:\\DISKS\\"},
      {FileChoice::kTape, "C:\\CAS\\", "HELLO.CAS", "C:\\ROMS\\", "C:\\DISKS\\", "C:\\CAS\\", "C:\\CAS\\"},
      {FileChoice::kTape, "", "None", "C:\\ROMS\\", "C:\\DISKS\\", "C:\\TAPES\\", "C:\\TAPES\\"},
      {FileChoice::kPrinter, "C:\\ELSE\\", "PRN.TXT", "C:\\ROMS\\", "C:\\DISKS\\", "C:\\TAPES\\", ""},
  };
  for (const Case& c : cases) {
    const FileChoiceDeclaration& choice = DeclaredFileChoice(c.choice);
    SCOPED_TRACE(std::string(choice.name) + " picked as " + c.name + " in \"" + c.directory + "\"");
    LauncherSettings s = Directories();
    StoreFileChoice(s, choice, c.directory, c.name);
    EXPECT_EQ(s.*choice.field, c.name);
    EXPECT_EQ(s.RomPath, c.rom_path);
    EXPECT_EQ(s.DiskPath, c.disk_path);
    EXPECT_EQ(s.TapePath, c.tape_path);
    EXPECT_EQ(ChosenDirectory(s, choice), c.picked_in);
  }
}

// What the emulator is given: a drive by its letter, an image where it was picked (or in its choice's
// directory when nothing was noted), a typed name bare.
TEST(ChosenPath, EachChoiceIsGivenAsItsKindWants) {
  struct Case {
    FileChoice choice;
    const char* chosen;
    const char* picked_in;
    const char* path;
  };
  const Case cases[] = {
      {FileChoice::kDiskA, "B:", "C:\\ELSE\\", "B:"},
      {FileChoice::kDiskB, "A:", "", "A:"},
      {FileChoice::kDiskB, "C:", "", "C:\\DISKS\\C:"},
      {FileChoice::kDiskA, "GAME.DSK", "", "C:\\DISKS\\GAME.DSK"},
      {FileChoice::kDiskA, "GAME.DSK", "D:\\OLD\\", "D:\\OLD\\GAME.DSK"},
      {FileChoice::kTape, "HELLO.CAS", "", "C:\\TAPES\\HELLO.CAS"},
      {FileChoice::kSecondRom, "GAME.ROM", "", "C:\\ROMS\\GAME.ROM"},
      {FileChoice::kTape, "B:", "", "C:\\TAPES\\B:"},
      {FileChoice::kSoundLog, "SND.LOG", "", "SND.LOG"},
  };
  for (const Case& c : cases) {
    const FileChoiceDeclaration& choice = DeclaredFileChoice(c.choice);
    SCOPED_TRACE(std::string(choice.name) + " holding " + c.chosen);
    LauncherSettings s = Directories();
    s.*choice.field = c.chosen;
    if (choice.picked_in != nullptr) {
      s.*choice.picked_in = c.picked_in;
    }
    EXPECT_EQ(ChosenPath(s, choice), c.path);
  }
}

// A button number answers one control only, and the reader tells the file lines apart by their first six
// characters.
TEST(FileChoices, NumbersAndLinesAreTheirOwn) {
  std::set<int> buttons;
  for (const OptionButton& option : OptionButtons()) {
    EXPECT_TRUE(buttons.insert(option.button).second) << option.setting.name;
  }
  std::set<std::string> line_heads;
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    EXPECT_TRUE(buttons.insert(choice.button).second) << choice.name;
    for (const DriveButton& drive : choice.drives.Listed()) {
      EXPECT_TRUE(buttons.insert(drive.button).second) << choice.name << " drive " << drive.caption;
    }
    EXPECT_EQ(FindFileChoice(choice.button), &choice);
    if (!choice.line_key.empty()) {
      EXPECT_TRUE(line_heads.insert(std::string(choice.line_key.substr(0, 6))).second) << choice.name;
    }
  }
  EXPECT_EQ(FindFileChoice(kVideoModeButton), nullptr);
  EXPECT_EQ(FindDriveButton(22).second->choice, "B:");
  EXPECT_EQ(FindDriveButton(22).first, &DeclaredFileChoice(FileChoice::kDiskA));
  EXPECT_EQ(FindDriveButton(11).first, nullptr);
}

}  // namespace
}  // namespace tolvex

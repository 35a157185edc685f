// Reading a directory into the FileList: which entries, their row texts, the order, the cap of 1001 and
// the result.
#include "dialogs/directory_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/start.h"
#include "tests/dialogs/drive_world.h"
#include "tests/gui/scripted_input.h"

namespace tolvex {
namespace {

using tests::DriveFolder;
using tests::DriveWorld;
using tests::StartToolkit;

std::string Padded(std::string text) {
  text.resize(22, ' ');
  return text;
}

bool SameShape(const PointerShape& a, const PointerShape& b) {
  return a.screen_mask == b.screen_mask && a.cursor_mask == b.cursor_mask;
}

TEST(ScanDirectory, ListsDrivesDirectoriesThenMatchingFiles) {
  // A and B are mapped: A is listed, B never.
  DriveWorld world({{'A', "a"}, {'B', "b"}, {'C', "c"}, {'D', "d"}});
  world.File('C', "ROMS/GAME.ROM", 16384);
  world.File('C', "ROMS/README", 10);

  ASSERT_TRUE(ScanDirectory(world.gui, "C:\\ROMS\\*.ROM", Labels::No, DrivesAndDirectories::Yes));
  EXPECT_EQ(world.ListedRows(), (std::vector<std::string>{
                                    Padded("  A:"),
                                    Padded("  C:"),
                                    Padded("  D:"),
                                    Padded(" (.)"),
                                    Padded(" (..)"),
                                    "GAME    .ROM 16384    ",
                                }));
  const FileListEntry& drive = world.gui.FileList[1];
  EXPECT_EQ(drive.name, "C:");
  EXPECT_EQ(drive.extension, "DIR");
  EXPECT_EQ(drive.size, -1);
  const FileListEntry& dots = world.gui.FileList[4];
  EXPECT_EQ(dots.name, "..");
  EXPECT_EQ(dots.extension, "DIR");
  EXPECT_EQ(dots.size, -1);
  const FileListEntry& game = world.gui.FileList[5];
  EXPECT_EQ(game.name, "GAME");
  EXPECT_EQ(game.extension, ".ROM");
  EXPECT_EQ(game.size, 16384);
  EXPECT_EQ(game.row.size(), 22u);
  EXPECT_TRUE(SameShape(world.machine.Mouse().Shape(), ArrowPointer)) << "the busy pointer was left up";
}

TEST(ScanDirectory, RowTexts) {
  struct Case {
    const char* what;
    const char* host_name;  // created in C:\ROMS
    bool directory;
    std::uintmax_t size;
    const char* pattern;
    std::string row;
  };
  const Case cases[] = {
      {"a file without extension", "README", false, 10, "C:\\ROMS\\*.*", "README       10       "},
      {"an empty file", "EMPTY.ROM", false, 0, "C:\\ROMS\\*.ROM", "EMPTY   .ROM 0        "},
      {"a one-letter extension", "A.B", false, 5, "C:\\ROMS\\*.B", "A       .B   5        "},
      {"a full 8.3 name", "ABCDEFGH.ROM", false, 7, "C:\\ROMS\\*.ROM", "ABCDEFGH.ROM 7        "},
      // Ten digits of size take the row past 22 characters; it is not cut back.
      {"a ten-digit size", "BIG.ROM", false, 1234567890, "C:\\ROMS\\*.ROM", "BIG     .ROM 1234567890"},
      {"a 12-character directory", "ABCDEFGH.XYZ", true, 0, "C:\\ROMS\\*.ROM", " (ABCDEFGH.XYZ)       "},
      {"a long host name by its alias", "Long Game Name.rom", false, 3, "C:\\ROMS\\*.ROM",
       "LONGGA~1.ROM 3        "},
      {"a lower-case host name", "tiny.rom", false, 1, "C:\\ROMS\\*.ROM", "TINY    .ROM 1        "},
      // DOSBox keeps the name A.B.C: the name is what comes before the first dot, the extension the rest.
      {"a name with two dots", "a.b.c", false, 5, "C:\\ROMS\\*.*", "A       .B.C 5        "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriveWorld world;
    if (c.directory) {
      world.Dir('C', std::string("ROMS/") + c.host_name);
    } else {
      world.File('C', std::string("ROMS/") + c.host_name, c.size);
    }
    ASSERT_TRUE(ScanDirectory(world.gui, c.pattern, Labels::No, DrivesAndDirectories::Yes));
    // Drive C, ".", "..", then the entry.
    ASSERT_EQ(world.gui.FileListLast, 3);
    EXPECT_EQ(world.gui.FileList[3].row, c.row);
  }
}

TEST(ScanDirectory, DriveRowsWithLabels) {
  // A's folder name gives no usable label, so A is the "Diskdrive"; C's label loses the dot find-first
  // puts after its eighth character.
  DriveWorld world({{'A', "()"}, {'B', "b"}, {'C', "msxgamesdisk"}, {'E', "work"}});
  // C:\ is empty: nothing was found, so the result is false, but the drive rows are in the list.
  EXPECT_FALSE(ScanDirectory(world.gui, "C:\\*.*", Labels::Yes, DrivesAndDirectories::Yes));
  EXPECT_EQ(world.gui.FileList[0].row, Padded("  A:   <Diskdrive>"));
  EXPECT_EQ(world.gui.FileList[1].row, Padded("  C:   <MSXGAMESDIS>"));
  EXPECT_EQ(world.gui.FileList[2].row, Padded("  E:   <WORK>"));
}

TEST(ScanDirectory, WhatTheSearchesLeaveOut) {
  DriveWorld world;
  world.File('C', "ROMS/GAME.ROM", 4);
  world.File('C', "ROMS/LOCKED.ROM", 5);
  std::filesystem::permissions(world.Folder('C') / "ROMS/LOCKED.ROM", std::filesystem::perms::owner_read);
  world.File('C', "ROMS/.hidden.rom", 6);
  world.Dir('C', "ROMS/DIR.ROM");
  ASSERT_EQ(::mkfifo((world.Folder('C') / "ROMS/PIPE.ROM").c_str(), 0644), 0);

  ASSERT_TRUE(ScanDirectory(world.gui, "C:\\ROMS\\*.ROM", Labels::No, DrivesAndDirectories::Yes));
  // A directory that matches the mask is listed once, as a directory; a read-only file is a file like any
  // other; dot-files and things that are no files (a pipe) are not listed.
  EXPECT_EQ(world.ListedRows(), (std::vector<std::string>{
                                    Padded("  C:"),
                                    Padded(" (.)"),
                                    Padded(" (..)"),
                                    Padded(" (DIR.ROM)"),
                                    "GAME    .ROM 4        ",
                                    "LOCKED  .ROM 5        ",
                                }));
  ASSERT_TRUE(ScanDirectory(world.gui, "C:\\ROMS\\*.ROM", Labels::No, DrivesAndDirectories::No));
  EXPECT_EQ(world.ListedRows(),
            (std::vector<std::string>{"GAME    .ROM 4        ", "LOCKED  .ROM 5        "}));
}

TEST(ScanDirectory, SortsByRowBytes) {
  DriveWorld world;
  for (const char* name : {"GAMES.ROM", "GAME.ROM", "GAME", "GAME.A", "AAA.ROM"}) {
    world.File('C', std::string("ROMS/") + name, 1);
  }
  world.Dir('C', "ROMS/ZOO");
  world.Dir('C', "ROMS/ABC");
  ASSERT_TRUE(ScanDirectory(world.gui, "C:\\ROMS\\*.*", Labels::No, DrivesAndDirectories::Yes));
  EXPECT_EQ(world.ListedRows(), (std::vector<std::string>{
                                    Padded("  C:"),
                                    Padded(" (.)"),
                                    Padded(" (..)"),
                                    Padded(" (ABC)"),
                                    Padded(" (ZOO)"),
                                    "AAA     .ROM 1        ",
                                    "GAME         1        ",
                                    "GAME    .A   1        ",
                                    "GAME    .ROM 1        ",
                                    "GAMES   .ROM 1        ",
                                }));
}

// DOSBox can give two files one name (GAMERO~1.ROM kept as it is, read before GAMEROMXX.ROM, which it
// shortens to the same), and then only the sizes in their rows tell them apart, as bytes: 10 before 9. Some
// pairs are made each way round, so that a folder read in the order of making or the reverse has some read
// in the order that names them alike, and either of the two may be the larger.
TEST(ScanDirectory, FilesNamedAlikeAreOrderedByTheirWholeRows) {
  DriveWorld world;
  for (char letter = 'A'; letter <= 'T'; ++letter) {
    const std::string tilde = std::string("ROMS/") + letter + "AMERO~1.ROM";
    const std::string long_name = std::string("ROMS/") + letter + "AMEROMXX.ROM";
    const bool tilde_first = (letter - 'A') % 2 == 0;
    const std::uintmax_t tilde_size = (letter - 'A') % 4 < 2 ? 9 : 10;
    const std::uintmax_t long_size = 19 - tilde_size;
    world.File('C', tilde_first ? tilde : long_name, tilde_first ? tilde_size : long_size);
    world.File('C', tilde_first ? long_name : tilde, tilde_first ? long_size : tilde_size);
  }
  const std::vector<DosDirEntry> found = world.machine.Dos().FindFiles("C:\\ROMS\\*.ROM", kAttrArchive);
  std::vector<std::string> rows;
  for (const DosDirEntry& entry : found) {
    std::string row = entry.name.substr(0, entry.name.find('.'));
    row.resize(8, ' ');
    row += entry.name.substr(entry.name.find('.')) + " " + std::to_string(entry.size);
    rows.push_back(Padded(row));
  }
  std::sort(rows.begin(), rows.end());
  ASSERT_NE(std::adjacent_find(found.begin(), found.end(),
                               [](const DosDirEntry& a, const DosDirEntry& b) { return a.name == b.name; }),
            found.end())
      << "no two files were named alike";

  ASSERT_TRUE(ScanDirectory(world.gui, "C:\\ROMS\\*.ROM", Labels::No, DrivesAndDirectories::No));
  EXPECT_EQ(world.ListedRows(), rows);
}

TEST(ScanDirectory, ResultAndEmptyLists) {
  struct Case {
    const char* what;
    const char* pattern;
    DrivesAndDirectories drives;
    bool result;
    std::vector<std::string> rows;  // when the result is true
  };
  const Case cases[] = {
      {"a missing directory", "C:\\NOPE\\*.ROM", DrivesAndDirectories::Yes, false, {}},
      {"an empty drive root", "D:\\*.ROM", DrivesAndDirectories::Yes, false, {}},
      {"a missing drive", "Q:\\*.ROM", DrivesAndDirectories::Yes, false, {}},
      {"an empty sub-directory still has its dots",
       "C:\\EMPTY\\*.ROM",
       DrivesAndDirectories::Yes,
       true,
       {Padded("  C:"), Padded("  D:"), Padded("  E:"), Padded(" (.)"), Padded(" (..)")}},
      {"an empty sub-directory, files only", "C:\\EMPTY\\*.ROM", DrivesAndDirectories::No, false, {}},
      {"files only", "C:\\ROMS\\*.ROM", DrivesAndDirectories::No, true, {"GAME    .ROM 4        "}},
      // The directory search found README, so there is something to show: the drives.
      {"a root with no match but other files",
       "E:\\*.ROM",
       DrivesAndDirectories::Yes,
       true,
       {Padded("  C:"), Padded("  D:"), Padded("  E:")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriveWorld world({{'C', "c"}, {'D', "d"}, {'E', "e"}});
    world.Dir('C', "EMPTY");
    world.File('C', "ROMS/GAME.ROM", 4);
    world.File('E', "README", 4);
    world.gui.FileListLast = 7;
    EXPECT_EQ(ScanDirectory(world.gui, c.pattern, Labels::No, c.drives), c.result);
    if (c.result) {
      EXPECT_EQ(world.ListedRows(), c.rows);
    } else {
      EXPECT_EQ(world.gui.FileListLast, 0);
    }
  }
}

TEST(ScanDirectory, FullListIsCutAndReported) {
  struct Case {
    const char* what;
    int files;
    DrivesAndDirectories drives;
    int last;
    bool message;
  };
  const Case cases[] = {
      {"1000 entries fit", 1000, DrivesAndDirectories::No, 999, false},
      {"1001 entries fill the list", 1001, DrivesAndDirectories::No, 1000, true},
      {"1500 files", 1500, DrivesAndDirectories::No, 1000, true},
      {"1500 files after the drive and the dots", 1500, DrivesAndDirectories::Yes, 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriveWorld world;
    for (int i = 0; i < c.files; ++i) {
      world.File('C', "BIG/F" + std::to_string(i) + ".ROM", 1);
    }
    ScriptedInput input(world.machine);
    input.SetIdleLimit(5000);
    // The message box waits for its Ok; Enter is its hotkey.
    if (c.message) {
      input.Wait(50).Key("Enter");
    }
    ASSERT_TRUE(ScanDirectory(world.gui, "C:\\BIG\\*.ROM", Labels::No, c.drives));
    EXPECT_EQ(world.gui.FileListLast, c.last);
    EXPECT_EQ(world.TextDrawn("Not enough room for this directory"), c.message);
    if (c.drives == DrivesAndDirectories::Yes) {
      EXPECT_EQ(world.gui.FileList[0].row, Padded("  C:"));
      EXPECT_EQ(world.gui.FileList[2].row, Padded(" (..)"));
    }
    EXPECT_TRUE(input.Done());
  }
}

TEST(ScanDirectory, FullListWithoutTheGuiGivesNoMessage) {
  DriveWorld world({{'C', "c"}}, StartToolkit::No);
  for (int i = 0; i < 1001; ++i) {
    world.File('C', "BIG/F" + std::to_string(i) + ".ROM", 1);
  }
  // A message box would wait for input that never comes.
  ScriptedInput input(world.machine);
  input.SetIdleLimit(1000);
  ASSERT_TRUE(ScanDirectory(world.gui, "C:\\BIG\\*.ROM", Labels::No, DrivesAndDirectories::No));
  EXPECT_EQ(world.gui.FileListLast, 1000);
  EXPECT_FALSE(world.TextDrawn("Not enough room for this directory"));
}

// Files of further masks come after the mask's own, sorted among themselves, and only those the test
// takes; a folder holding nothing but them still has something to show, and a typed name finds them.
TEST(ScanDirectory, LaterFilesAfterTheMasksOwn) {
  DriveWorld world;
  world.File('C', "ROMS/ZETA.ROM", 1);
  world.File('C', "ROMS/ALPHA.ROM", 2);
  world.File('C', "ROMS/B.ZIP", 3);
  world.File('C', "ROMS/A.ZIP", 4);
  world.File('C', "ROMS/SKIP.ZIP", 5);
  world.File('C', "ROMS/C.GZ", 6);
  const std::string_view masks[] = {"*.GZ", "*.ZIP"};
  std::vector<std::string> asked;
  const LaterFiles later{.masks = masks, .takes = [&](const std::string& dos_path) {
                           asked.push_back(dos_path);
                           return dos_path != "C:\\ROMS\\SKIP.ZIP";
                         }};
  ASSERT_TRUE(ScanDirectory(world.gui, "C:\\ROMS\\*.ROM", Labels::No, DrivesAndDirectories::No, &later));
  EXPECT_EQ(world.ListedRows(), (std::vector<std::string>{"ALPHA   .ROM 2        ", "ZETA    .ROM 1        ",
                                                          "A       .ZIP 4        ", "B       .ZIP 3        ",
                                                          "C       .GZ  6        "}));
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"C:\\ROMS\\A.ZIP", "C:\\ROMS\\B.ZIP", "C:\\ROMS\\C.GZ",
                                             "C:\\ROMS\\SKIP.ZIP"}));
  EXPECT_TRUE(FileInList(world.gui, "b.zip"));
  EXPECT_FALSE(FileInList(world.gui, "skip.zip"));

  world.File('C', "ONLY/GAME.ZIP", 7);
  ASSERT_TRUE(ScanDirectory(world.gui, "C:\\ONLY\\*.ROM", Labels::No, DrivesAndDirectories::No, &later));
  EXPECT_EQ(world.ListedRows(), (std::vector<std::string>{"GAME    .ZIP 7        "}));
}

TEST(FileInList, MatchesListedFilesOnly) {
  DriveWorld world;
  world.File('C', "ROMS/GAME.ROM", 4);
  world.File('C', "ROMS/README", 4);
  world.Dir('C', "ROMS/MSX");
  ASSERT_TRUE(ScanDirectory(world.gui, "C:\\ROMS\\*.*", Labels::No, DrivesAndDirectories::Yes));
  struct Case {
    const char* name;
    bool listed;
  };
  const Case cases[] = {
      {"GAME.ROM", true}, {"game.rom", true}, {"Game.Rom", true}, {"README", true},
      {"GAME", false},    {"MSX", false},     {"MSXDIR", false},  {"C:", false},
      {"C:DIR", false},   {"..", false},      {"", false},        {"OTHER.ROM", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileInList(world.gui, c.name), c.listed) << c.name;
  }
}

TEST(FileInList, LooksOnlyAtTheLastScan) {
  DriveWorld world;
  world.File('C', "ROMS/GAME.ROM", 4);
  world.File('C', "ROMS/ZETA.ROM", 4);
  world.Dir('C', "EMPTY");
  ASSERT_TRUE(ScanDirectory(world.gui, "C:\\ROMS\\*.ROM", Labels::No, DrivesAndDirectories::No));
  ASSERT_TRUE(FileInList(world.gui, "ZETA.ROM"));

  // Entries past FileListLast are left from the earlier scan and are not searched.
  world.gui.FileListLast = 0;
  EXPECT_TRUE(FileInList(world.gui, "GAME.ROM"));
  EXPECT_FALSE(FileInList(world.gui, "ZETA.ROM"));

  // A scan that finds nothing leaves no file of the earlier directory to be found.
  ASSERT_FALSE(ScanDirectory(world.gui, "C:\\EMPTY\\*.ROM", Labels::No, DrivesAndDirectories::No));
  EXPECT_FALSE(FileInList(world.gui, "GAME.ROM"));
  EXPECT_FALSE(FileInList(world.gui, ""));
}

TEST(DriveExists, LettersOfMappedFolders) {
  DriveWorld world({{'B', "b"}, {'C', "c"}, {'D', "gone"}});
  std::filesystem::remove(world.Folder('D'));
  struct Case {
    uint8_t letter;
    bool exists;
  };
  const Case cases[] = {
      {'C', true},  {'c', true},  {'B', true},  // the list leaves B out, the question does not
      {'D', false},                             // mapped to a folder that is gone
      {'E', false}, {'A', false}, {'@', false}, {'[', false},  {'`', false},
      {'{', false}, {'3', false}, {0, false},   {0xC3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DriveExists(world.gui, c.letter), c.exists) << "letter " << int{c.letter};
  }
}

}  // namespace
}  // namespace tolvex

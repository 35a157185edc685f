// The file selector as the launcher calls it, driven by timed mouse and key input on temporary folders
// mapped as drives.
#include "dialogs/file_selector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/borrowed_numbers.h"
#include "gui/buttons.h"
#include "gui/sliders.h"
#include "gui/windows.h"
#include "tests/dialogs/drive_world.h"
#include "tests/gui/scripted_input.h"

namespace tolvex {
namespace {

using tests::DriveFolder;
using tests::DriveWorld;
using tests::HighlightedRows;
using tests::kCancelX;
using tests::kCancelY;
using tests::kLineTextX;
using tests::kNameLineX;
using tests::kNameLineY;
using tests::kNameTextY;
using tests::kOkX;
using tests::kOkY;
using tests::kPathTextY;
using tests::kRowPointerX;
using tests::ListShows;
using tests::RowPointerY;

// Put into the memory before a run, this tells a cancelled dialog from an accepted one: after a
// cancel it must still be there, while a choice replaces it with the directory chosen from.
constexpr char kEarlierDirectory[] = "E:\\EARLIER\\";

// C:\ROMS\ lists, with the launcher's flags: 0 C:, 1 ., 2 .., 3 MSX, 4 GAME.ROM, 5 OTHER.ROM.
constexpr int kDriveRow = 0, kDotRow = 1, kDotDotRow = 2, kMsxRow = 3, kGameRow = 4, kOtherRow = 5;

using Script = std::function<void(ScriptedInput&)>;

// One dialog with its drives, memory and scripted input. The script is queued first and plays
// while Run is inside FileSelector, so a test has to add its steps before it calls Run. The memory
// outlives a run, so a second Run starts from what the first one left.
struct Selector {
  explicit Selector(std::vector<DriveFolder> drives = {{'C', "c"}}) : world(drives) {
    // Tests that map only another drive have no folder for C, and the files are then not created.
    // README is there to be filtered out: it does not match *.ROM, so GAME.ROM follows MSX
    // directly in the list.
    if (!world.Folder('C').empty()) {
      world.File('C', "ROMS/GAME.ROM", 16384);
      world.File('C', "ROMS/OTHER.ROM", 8192);
      world.File('C', "ROMS/README", 10);
      world.File('C', "ROMS/MSX/INNER.ROM", 4);
    }
    memory.SelectorDirectory = kEarlierDirectory;
    input.SetIdleLimit(20000);
  }
  // The name chosen; the whole choice is kept in `picked`.
  std::string Run(std::string_view pattern, const SelectorFlags& flags = {}) {
    picked = FileSelector(world.gui, memory, tests::kSelectorX, tests::kSelectorY, tests::kSelectorRows,
                          pattern, flags);
    return picked.name;
  }
  std::string PathLine() const { return world.TextAt(kLineTextX, kPathTextY); }
  std::string NameLine() const { return world.TextAt(kLineTextX, kNameTextY); }

  DriveWorld world;
  SelectorMemory memory;
  PickedFile picked;
  // The input is built from world.machine, so it has to stay declared after world: members are
  // initialised in the order of their declaration.
  ScriptedInput input{world.machine};
};

// Presses and releases; a gap of 30 ms between two of them makes a double click, 600 ms keeps them apart.
void ClickRow(ScriptedInput& in, int row, uint8_t button = kLeftButton) {
  in.Click(kRowPointerX, RowPointerY(row), 20, button);
}
void DoubleClickRow(ScriptedInput& in, int row) {
  ClickRow(in, row);
  in.Wait(30);
  ClickRow(in, row);
}
// Needed between two clicks that belong to different actions. Without it the second could count as
// the other half of a double click.
void Pause(ScriptedInput& in) {
  in.Wait(600);
}
// The wait before each key lets the dialog handle one key before the next arrives. Keys pressed
// without it can pile up and be dropped when the list scrolls, which one of the cases further down
// does deliberately.
void Keys(ScriptedInput& in, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    in.Wait(40).Key(name);
  }
}
// Twelve presses cover the longest 8.3 name: eight characters, the dot and three more. For a
// shorter name such as GAME.ROM, four of them find nothing left to delete.
void ClearNameLine(ScriptedInput& in) {
  for (int i = 0; i < 12; ++i) {
    in.Key("Backspace");
  }
}

struct Case {
  const char* what;
  const char* pattern;
  Script script;
  std::string result;
  std::string directory;  // SelectorDirectory afterwards; the choice's own directory unless cancelled
};

// Each case gets a new Selector, so no position, directory or file carries over from the case
// before.
void RunCases(const std::vector<Case>& cases, const SelectorFlags& flags = {}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Selector selector;
    c.script(selector.input);
    EXPECT_EQ(selector.Run(c.pattern, flags), c.result);
    EXPECT_EQ(selector.memory.SelectorDirectory, c.directory);
    // A cancelled choice has an empty directory, while the remembered one stays as it was. That is
    // why the expected value is derived from the sentinel rather than given in each case.
    EXPECT_EQ(selector.picked.directory, c.directory == kEarlierDirectory ? "" : c.directory);
    // Without this check a case could pass by luck: a dialog that closed on an earlier step might
    // return the right name with half of the script unplayed.
    EXPECT_TRUE(selector.input.Done()) << "the dialog ended before the script did";
  }
}

// A single click selects without accepting. A double click or Enter acts on the selected entry,
// taking a file and entering a directory, while Ok takes files and ignores a directory.
TEST(FileSelector, Mouse) {
  RunCases({
      {"a click selects, Ok accepts", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         Pause(in);
         in.Click(kOkX, kOkY);
       },
       "GAME.ROM", "C:\\ROMS\\"},
      {"a click alone does not accept", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         Pause(in);
         in.Key("Escape");
       },
       "", kEarlierDirectory},
      {"a double click on a file accepts it", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) { DoubleClickRow(in, kOtherRow); }, "OTHER.ROM", "C:\\ROMS\\"},
      {"a double click on a directory enters it", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         DoubleClickRow(in, kMsxRow);
         // The second double click is aimed at a list that has been read again, so it has to be
         // kept apart from the first one.
         Pause(in);
         DoubleClickRow(in, 3);  // C:, ., .., INNER.ROM
       },
       "INNER.ROM", "C:\\ROMS\\MSX\\"},
      {"a right click on a directory enters it", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kMsxRow, kRightButton);
         Pause(in);
         DoubleClickRow(in, 3);
       },
       "INNER.ROM", "C:\\ROMS\\MSX\\"},
      {"a right click on a file only selects it", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow, kRightButton);
         Pause(in);
         in.Click(kOkX, kOkY);
       },
       "GAME.ROM", "C:\\ROMS\\"},
      {"a double click below the last entry accepts the selected file", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         Pause(in);
         // Row 12 lies below the six entries. A click there does not change the selection, so the
         // double click acts on GAME.ROM, selected before.
         DoubleClickRow(in, 12);
       },
       "GAME.ROM", "C:\\ROMS\\"},
      {"dragging moves the selection to the last row reached", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         // The button stays down from here to the release. The selection passes through rows 1, 3
         // and 5, and the move to row 15 finds no entry and leaves it on row 5, OTHER.ROM.
         in.Move(kRowPointerX, RowPointerY(kDotRow)).Press();
         in.Wait(20).Move(kRowPointerX, RowPointerY(kMsxRow));
         in.Wait(20).Move(kRowPointerX, RowPointerY(kOtherRow));
         in.Wait(20).Move(kRowPointerX, RowPointerY(15));  // below the entries
         in.Wait(20).Release();
         Pause(in);
         in.Click(kOkX, kOkY);
       },
       "OTHER.ROM", "C:\\ROMS\\"},
      {"Ok with a directory selected does nothing", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kMsxRow);
         Pause(in);
         // This Ok must leave the dialog open. Only because it does can Down move from MSX to
         // GAME.ROM and the second Ok accept that file.
         in.Click(kOkX, kOkY);
         Pause(in);
         Keys(in, {"Down"});
         in.Wait(40).Click(kOkX, kOkY);
       },
       "GAME.ROM", "C:\\ROMS\\"},
      {"Cancel", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         Pause(in);
         in.Click(kCancelX, kCancelY);
       },
       "", kEarlierDirectory},
      {"Escape", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         Keys(in, {"Down", "Escape"});
       },
       "", kEarlierDirectory},
      {"Escape typed while a double click on a file is held cancels that very pass", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         // The second press comes 30 ms after the first click and is a double click, which alone
         // would accept GAME.ROM. Escape arrives 10 ms later with the button still down, and the
         // empty result shows that the cancel wins.
         in.Wait(30).Move(kRowPointerX, RowPointerY(kGameRow)).Press();
         in.Wait(10).Key("Escape");
         in.Wait(10).Release();
       },
       "", kEarlierDirectory},
      {"Enter on a file", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kOtherRow);
         Keys(in, {"Enter"});
       },
       "OTHER.ROM", "C:\\ROMS\\"},
      {"Enter on a directory enters it", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kMsxRow);
         // After the directory is entered the selection is back on row 0, so three Downs pass .,
         // .. and reach INNER.ROM on row 3.
         Keys(in, {"Enter", "Down", "Down", "Down", "Enter"});
       },
       "INNER.ROM", "C:\\ROMS\\MSX\\"},
  });
}

TEST(FileSelector, DirectoryChanges) {
  RunCases({
      {".. goes up one level", "C:\\ROMS\\MSX\\*.ROM",
       [](ScriptedInput& in) {
         // The dialog opens in MSX here, and .. stands on row 2 there as well. The later double
         // click uses the row numbers of ROMS, to which the list has gone back.
         ClickRow(in, kDotDotRow);
         Keys(in, {"Enter"});
         Pause(in);
         DoubleClickRow(in, kGameRow);
       },
       "GAME.ROM", "C:\\ROMS\\"},
      {"a drive goes to its root", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         // The root has no . or .. entry, so the rows shift: ROMS follows the drive on row 1. Once
         // ROMS is entered, GAME.ROM is on row 4 again.
         ClickRow(in, kDriveRow);
         Keys(in, {"Enter"});
         Pause(in);
         DoubleClickRow(in, 1);  // C:, then the directory ROMS
         Pause(in);
         DoubleClickRow(in, kGameRow);
       },
       "GAME.ROM", "C:\\ROMS\\"},
  });
}

TEST(FileSelector, PathLine) {
  struct PathCase {
    const char* what;
    const char* pattern;
    Script script;
    std::string path_line;
  };
  const PathCase cases[] = {
      {"the pattern in upper case", "c:\\roms\\*.rom", [](ScriptedInput&) {}, "C:\\ROMS\\*.ROM"},
      {".. keeps the mask", "C:\\ROMS\\MSX\\*.DSK",
       [](ScriptedInput& in) {
         // The directory changes from MSX to ROMS, but the mask is still *.DSK and not the one the
         // other cases use.
         ClickRow(in, kDotDotRow);
         Keys(in, {"Enter"});
       },
       "C:\\ROMS\\*.DSK"},
      {"a long pattern is shortened", "C:\\GAMES\\MSX\\ROMS\\PUZZLE\\*.ROM", [](ScriptedInput&) {},
       "C:\\GAMES\\MSX\\...LE\\*.ROM"},
      {"and so is a long directory walked into", "C:\\GAMES\\MSX\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         DoubleClickRow(in, 3);  // C:, ., .., PUZZLE
       },
       "C:\\GAMES\\MSX\\...LE\\*.ROM"},
      {"a double click below the entries enters a selected directory", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kMsxRow);
         Pause(in);
         // Nothing is listed on row 12, so the double click acts on MSX, selected by the earlier
         // click, and enters it as a double click on its own row would.
         DoubleClickRow(in, 12);
       },
       "C:\\ROMS\\MSX\\*.ROM"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    Selector selector;
    selector.world.Dir('C', "GAMES/MSX/ROMS/PUZZLE");
    c.script(selector.input);
    std::string shown;
    // The line has to be read while the dialog is open, since closing it puts back the screen
    // underneath. The step runs inside Run and writes through a reference, so `shown` has to be
    // declared outside the script.
    selector.input.Wait(600).Do([&] { shown = selector.PathLine(); }).Key("Escape");
    EXPECT_EQ(selector.Run(c.pattern), "");
    EXPECT_EQ(shown, c.path_line);
  }
}

TEST(FileSelector, DotReadsTheDirectoryAgain) {
  Selector selector;
  ScriptedInput& in = selector.input;
  // The file is created 50 ms into the run, when the directory has already been read. If Enter on
  // . did not read it again, row 5 would still be OTHER.ROM and the test would fail.
  in.Wait(50).Do([&] { selector.world.File('C', "ROMS/NEW.ROM", 1); });
  ClickRow(in, kDotRow);
  Keys(in, {"Enter"});
  Pause(in);
  DoubleClickRow(in, 5);  // C:, ., .., MSX, GAME.ROM, NEW.ROM
  EXPECT_EQ(selector.Run("C:\\ROMS\\*.ROM"), "NEW.ROM");
}

TEST(FileSelector, AnAliasedHostNameIsChosenByItsAlias) {
  Selector selector;
  // The name does not fit 8.3, so the list shows the alias LONGGA~1.ROM, which sorts between
  // GAME.ROM and OTHER.ROM and lands on row 5.
  selector.world.File('C', "ROMS/Long Game Name.rom", 3);
  DoubleClickRow(selector.input, 5);  // C:, ., .., MSX, GAME.ROM, LONGGA~1.ROM, OTHER.ROM
  const std::string chosen = selector.Run("C:\\ROMS\\*.ROM");
  EXPECT_EQ(chosen, "LONGGA~1.ROM");
  // The chosen directory ends in a backslash, so the name can be appended directly. Mapping the
  // result back has to give the host file with its long name and its own letter case.
  const auto host = selector.world.machine.Dos().HostPath(selector.picked.directory + chosen);
  ASSERT_TRUE(host.has_value());
  EXPECT_EQ(std::filesystem::path(*host).filename(), "Long Game Name.rom");
}

// How the name line was opened decides what happens to an unlisted name. After a click it is kept
// and waits for Ok, and after a typing key it is dropped. A listed name is accepted at once either
// way.
TEST(FileSelector, TypedNames) {
  RunCases({
      {"after a click on the name line an unlisted name waits for Ok", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         Pause(in);
         in.Click(kNameLineX, kNameLineY);
         ClearNameLine(in);
         in.Type("new.rom").Key("Enter");
         Pause(in);
         in.Click(kOkX, kOkY);
       },
       "NEW.ROM", "C:\\ROMS\\"},
      {"moving the selection drops the waiting name", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         Pause(in);
         in.Click(kNameLineX, kNameLineY);
         ClearNameLine(in);
         in.Type("new.rom").Key("Enter");
         // Down moves from GAME.ROM to OTHER.ROM and discards the waiting NEW.ROM, so Ok takes the
         // entry now selected.
         Keys(in, {"Down"});
         in.Wait(40).Click(kOkX, kOkY);
       },
       "OTHER.ROM", "C:\\ROMS\\"},
      {"a listed name typed after a click is taken at once", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         in.Wait(50).Click(kNameLineX, kNameLineY);
         ClearNameLine(in);
         in.Type("other.rom").Key("Enter");
       },
       "OTHER.ROM", "C:\\ROMS\\"},
      {"the name line unchanged is no choice", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         Pause(in);
         in.Click(kNameLineX, kNameLineY).Key("Enter");
         // Escape still has a dialog to cancel here, because Enter on the unchanged name only
         // closed the name line. Had it counted as a choice, the result would be GAME.ROM.
         Keys(in, {"Escape"});
       },
       "", kEarlierDirectory},
      {"Escape on the name line keeps the selection", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         Pause(in);
         // Escape ends the editing and not the dialog. The typed "zz" is lost, and the later Ok
         // still returns GAME.ROM.
         in.Click(kNameLineX, kNameLineY).Type("zz").Key("Escape");
         Pause(in);
         in.Click(kOkX, kOkY);
       },
       "GAME.ROM", "C:\\ROMS\\"},
      {"a typing key opens the name line without typing itself", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         Keys(in, {"q"});
         in.Wait(40);
         ClearNameLine(in);  // eight characters of GAME.ROM; a q would leave one behind
         in.Type("other.rom").Key("Enter");
       },
       "OTHER.ROM", "C:\\ROMS\\"},
      {"after a typing key an unlisted name is dropped at once", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kGameRow);
         Keys(in, {"q"});
         in.Wait(40);
         ClearNameLine(in);
         // NEW.ROM is not in the list and is forgotten as soon as Enter is pressed, so the Ok that
         // follows returns GAME.ROM, which is still selected.
         in.Type("new.rom").Key("Enter");
         Pause(in);
         in.Click(kOkX, kOkY);
       },
       "GAME.ROM", "C:\\ROMS\\"},
      {"a name typed on a directory waits, Enter still enters the directory", "C:\\ROMS\\*.ROM",
       [](ScriptedInput& in) {
         ClickRow(in, kMsxRow);
         Pause(in);
         in.Click(kNameLineX, kNameLineY);
         ClearNameLine(in);
         in.Type("new.rom").Key("Enter");
         // Enter goes into MSX and does not take the waiting name, so the dialog is still open for
         // Escape. If the name had won, the result would be NEW.ROM.
         Keys(in, {"Enter", "Escape"});
       },
       "", kEarlierDirectory},
  });
}

TEST(FileSelector, AnyTypedNameWithoutMustExist) {
  SelectorFlags flags;
  // With must_exist off, a name typed after a click needs no Ok and no match in the list. The flag
  // makes no difference after a typing key: NEW.ROM is dropped there and Escape cancels.
  flags.must_exist = false;
  RunCases(
      {
          {"after a click the name is taken at once", "C:\\ROMS\\*.ROM",
           [](ScriptedInput& in) {
             in.Wait(50).Click(kNameLineX, kNameLineY);
             ClearNameLine(in);
             in.Type("new.rom").Key("Enter");
           },
           "NEW.ROM", "C:\\ROMS\\"},
          {"after a typing key the list still decides", "C:\\ROMS\\*.ROM",
           [](ScriptedInput& in) {
             Keys(in, {"q"});
             in.Wait(40);
             ClearNameLine(in);
             in.Type("new.rom").Key("Enter");
             Keys(in, {"Escape"});
           },
           "", kEarlierDirectory},
      },
      flags);
}

TEST(FileSelector, AnEmptyDirectory) {
  struct EmptyCase {
    const char* what;
    Script script;
    std::string result;
  };
  // With nothing to select, Ok and Enter still close the dialog as accepted, with an empty name
  // and the directory D:\. A waiting name is returned by Enter too, unlike in a list where a
  // directory is selected.
  const EmptyCase cases[] = {
      {"Ok", [](ScriptedInput& in) { in.Wait(50).Click(kOkX, kOkY); }, ""},
      {"Enter", [](ScriptedInput& in) { Keys(in, {"Enter"}); }, ""},
      {"a typed name, then Ok",
       [](ScriptedInput& in) {
         in.Wait(50).Click(kNameLineX, kNameLineY).Type("new.rom").Key("Enter");
         Pause(in);
         in.Click(kOkX, kOkY);
       },
       "NEW.ROM"},
      {"a typed name, then Enter",
       [](ScriptedInput& in) {
         in.Wait(50).Click(kNameLineX, kNameLineY).Type("new.rom").Key("Enter");
         Keys(in, {"Enter"});
       },
       "NEW.ROM"},
      {"keys and clicks on the list change nothing",
       [](ScriptedInput& in) {
         Keys(in, {"Down", "PgDn", "Up", "PgUp"});
         DoubleClickRow(in, 0);
         Pause(in);
         ClickRow(in, 0, kRightButton);
         Keys(in, {"Enter"});
       },
       ""},
      {"Escape", [](ScriptedInput& in) { Keys(in, {"Escape"}); }, ""},
  };
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Selector selector({{'C', "c"}, {'D', "d"}});
    c.script(selector.input);
    // The name is empty both for a cancel and for an accepted empty directory, so the case is
    // recognised by its label. A caller can tell the two apart by the directory, which is empty
    // only after the cancel.
    const bool cancels = std::string_view(c.what) == "Escape";
    EXPECT_EQ(selector.Run("D:\\*.ROM"), c.result);
    EXPECT_EQ(selector.memory.SelectorDirectory, cancels ? kEarlierDirectory : "D:\\");
    EXPECT_EQ(selector.picked.directory, cancels ? "" : "D:\\");
    EXPECT_TRUE(selector.world.TextDrawn("No files found"));
  }
}

// The only drive, L, holds count - 1 files: with the drive's own row the list has count entries.
const std::vector<DriveFolder> kListDrive = {{'L', "l"}};
// The loop starts at 1 because entry 0 is the drive. The numbers 101 to 199 all have three digits,
// so sorting by name is also sorting by number, and entry n is file F(100+n). A count of 0 or 1
// creates no file.
void FillRoot(const DriveWorld& world, int count) {
  for (int i = 1; i < count; ++i) {
    world.File('L', "F" + std::to_string(100 + i) + ".ROM", static_cast<std::uintmax_t>(i));
  }
}

TEST(FileSelector, KeysThroughTheDialog) {
  struct KeyCase {
    const char* what;
    int entries;
    Script script;  // Escape follows
    int16_t top, row;
  };
  // The numbers match those MoveSelection gives by itself: 40 entries have 15 as their last top,
  // 100 have 75. They are read from the memory after the closing Escape, which stores the position
  // even though the dialog was cancelled.
  const KeyCase cases[] = {
      {"PgDn in 40", 40, [](ScriptedInput& in) { Keys(in, {"PgDn"}); }, 15, 24},
      {"PgDn, PgUp in 40", 40,
       [](ScriptedInput& in) {
         Keys(in, {"PgDn", "PgUp"});
       },
       0, 0},
      {"PgDn twice, PgUp in 100", 100,
       [](ScriptedInput& in) {
         Keys(in, {"Down", "PgDn", "PgDn", "PgUp"});
       },
       24, 1},
      {"Down past the window scrolls", 100,
       [](ScriptedInput& in) {
         // The first 24 Downs bring the highlight to row 24, and the other two scroll the list,
         // which gives top 2.
         for (int i = 0; i < 26; ++i) {
           Keys(in, {"Down"});
         }
       },
       2, 24},
      {"three quick Downs at the last row give one step", 100,
       [](ScriptedInput& in) {
         for (int i = 0; i < 24; ++i) {
           Keys(in, {"Down"});
         }
         // These three presses have no wait between them, so two are already queued when the first
         // one scrolls, and both are dropped. With waits the top would end at 3.
         in.Wait(40).Key("Down").Key("Down").Key("Down");
       },
       1, 24},
      {"reserved keys do nothing", 100,
       [](ScriptedInput& in) {
         // The first Down puts the selection on row 1, so a reserved key that jumped to the start
         // would be noticed as well.
         Keys(in, {"Down", "Tab", "`", "Left", "Right", "Insert", "Delete", "F1", "F5", "F10"});
       },
       0, 1},
      {"End goes to the last entry", 100,
       [](ScriptedInput& in) {
         Keys(in, {"Down", "End"});
       },
       75, 24},
      {"Home goes back to the first", 100,
       [](ScriptedInput& in) {
         Keys(in, {"End", "Up", "Home"});
       },
       0, 0},
      {"a letter opens the name line; Escape there leaves the list as it was", 100,
       [](ScriptedInput& in) {
         // This Escape closes just the name line. The one added below closes the dialog, and
         // Done() would fail if the first had already ended it.
         Keys(in, {"Down", "x", "Escape"});
       },
       0, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Selector selector(kListDrive);
    FillRoot(selector.world, c.entries);
    c.script(selector.input);
    Keys(selector.input, {"Escape"});
    EXPECT_EQ(selector.Run("L:\\*.ROM"), "");
    EXPECT_TRUE(selector.input.Done());
    EXPECT_EQ(selector.memory.SelectorTop, c.top);
    EXPECT_EQ(selector.memory.SelectorRow, c.row);
  }
}

TEST(FileSelector, TheSliderAndTheSelection) {
  Selector selector(kListDrive);
  FillRoot(selector.world, 100);
  Gui& gui = selector.world.gui;
  ScriptedInput& in = selector.input;
  uint16_t after_keys = 0;
  Keys(in, {"PgDn", "Down"});
  // PgDn and Down lead to top 24 and row 1, so the slider has to read 25. It is copied now,
  // because the click that follows changes it and closing the dialog gives the slider back.
  in.Wait(40).Do([&] { after_keys = gui.SliderTable[kListSlider].value; });
  // A press in the track below the thumb steps the value by one; the view follows with the row kept.
  in.Wait(40).Click(379, 360);
  Pause(in);
  Keys(in, {"Escape"});
  EXPECT_EQ(selector.Run("L:\\*.ROM"), "");
  EXPECT_EQ(after_keys, 25);
  EXPECT_EQ(selector.memory.SelectorTop, 25);
  EXPECT_EQ(selector.memory.SelectorRow, 1);
}

TEST(FileSelector, RemembersItsPosition) {
  Selector selector(kListDrive);
  FillRoot(selector.world, 100);
  Gui& gui = selector.world.gui;
  // PgDn gives top 24, and three Downs give row 3. Escape cancels the choice but not the
  // remembering, and the next run relies on that.
  Keys(selector.input, {"PgDn", "Down", "Down", "Down", "Escape"});
  ASSERT_EQ(selector.Run("L:\\*.ROM"), "");
  ASSERT_EQ(selector.memory.SelectorTop, 24);
  ASSERT_EQ(selector.memory.SelectorRow, 3);

  // ListShows returns an empty string when the screen matches, so the variable starts with other
  // text. Otherwise a step that never ran would pass.
  std::string shown = "not looked at";
  std::vector<int> highlighted;
  selector.input.Wait(50).Do([&] {
    shown = ListShows(gui, 24, 3);
    highlighted = HighlightedRows(gui);
  });
  Keys(selector.input, {"Escape"});
  EXPECT_EQ(selector.Run("L:\\*.ROM"), "");
  EXPECT_EQ(shown, "");
  EXPECT_EQ(highlighted, (std::vector<int>{3}));
  EXPECT_EQ(selector.memory.SelectorTop, 24);
  EXPECT_EQ(selector.memory.SelectorRow, 3);

  SelectorFlags forget;
  forget.remember_position = false;
  selector.input.Wait(50).Do([&] { highlighted = HighlightedRows(gui); });
  // Down moves to row 1 before the dialog closes, yet 0 and 0 are expected in the memory. With
  // remember_position off, neither the old position nor the new one survives the run.
  Keys(selector.input, {"Down", "Escape"});
  EXPECT_EQ(selector.Run("L:\\*.ROM", forget), "");
  EXPECT_EQ(highlighted, (std::vector<int>{0}));
  EXPECT_EQ(selector.memory.SelectorTop, 0);
  EXPECT_EQ(selector.memory.SelectorRow, 0);
}

TEST(FileSelector, ARememberedPositionIsFittedToTheList) {
  struct FitCase {
    const char* what;
    int entries;  // 0: an empty directory
    int16_t remembered_top, remembered_row;
    int16_t top, row;
  };
  // The top is limited first and the row after it. In 40 entries top 90 becomes 15 and row 20
  // still fits. In 10 entries the top becomes 0 and row 20 becomes 9, the last entry. Row 30
  // becomes 24, the last row of the window, and negative numbers become 0.
  const FitCase cases[] = {
      {"it fits", 100, 30, 7, 30, 7},
      {"a top past the last full window", 40, 90, 20, 15, 20},
      {"a list shorter than the window", 10, 90, 20, 0, 9},
      {"a row past the window", 100, 5, 30, 5, 24},
      {"negative numbers", 100, -3, -1, 0, 0},
      {"an empty directory", 0, 30, 7, 0, 0},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Selector selector(kListDrive);
    FillRoot(selector.world, c.entries);
    Gui& gui = selector.world.gui;
    selector.memory.SelectorTop = c.remembered_top;
    selector.memory.SelectorRow = c.remembered_row;
    std::string shown = "not looked at";
    std::vector<int> highlighted;
    selector.input.Wait(50).Do([&] {
      shown = ListShows(gui, c.top, c.row);
      highlighted = HighlightedRows(gui);
    });
    Keys(selector.input, {"Escape"});
    EXPECT_EQ(selector.Run("L:\\*.ROM"), "");
    EXPECT_EQ(selector.memory.SelectorTop, c.top);
    EXPECT_EQ(selector.memory.SelectorRow, c.row);
    // An empty directory has no rows or highlight to compare, so only the stored position is
    // checked for it.
    if (c.entries > 0) {
      EXPECT_EQ(shown, "");
      EXPECT_EQ(highlighted, (std::vector<int>{c.row}));
    }
  }
}

// This and the two functions after it compare field by field. A field added to one of these types
// has to be added here too, or a change to it would go unnoticed.
bool SameWindow(const Window& a, const Window& b) {
  return a.colour == b.colour && a.columns == b.columns && a.rows == b.rows && a.x == b.x && a.y == b.y &&
         a.title == b.title;
}
bool SameButton(const Button& a, const Button& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.window == b.window &&
         a.caption == b.caption && a.hotkey == b.hotkey && a.active == b.active;
}
// The thumb's place and length are compared along with the value, so a slider whose value was put
// back without its thumb would not count as restored.
bool SameSlider(const Slider& a, const Slider& b) {
  return a.x == b.x && a.y == b.y && a.end == b.end && a.length == b.length && a.maximum == b.maximum &&
         a.page == b.page && a.value == b.value && a.thumb_x == b.thumb_x && a.thumb_y == b.thumb_y &&
         a.thumb_length == b.thumb_length && a.active == b.active && a.kind == b.kind;
}

// The selector uses fixed numbers for its windows, buttons, slider and save slot, and a caller may
// already be using them. The test fills them with its own contents, takes copies, runs the dialog
// and expects everything back, the screen included.
TEST(FileSelector, GivesBackWhatItBorrowed) {
  struct BorrowCase {
    const char* what;
    Script script;
  };
  const BorrowCase cases[] = {
      {"cancelled at once", [](ScriptedInput& in) { Keys(in, {"Escape"}); }},
      {"after a walk through directories and a choice",
       [](ScriptedInput& in) {
         DoubleClickRow(in, kMsxRow);
         Pause(in);
         DoubleClickRow(in, kDotDotRow);
         Pause(in);
         // The typed name is not in the list and waits for Ok. The double click that follows
         // selects GAME.ROM and accepts it, so the dialog closes with a choice after having used
         // the name line as well.
         in.Click(kNameLineX, kNameLineY).Type("x").Key("Enter");
         Pause(in);
         DoubleClickRow(in, kGameRow);
       }},
  };
  for (const BorrowCase& c : cases) {
    SCOPED_TRACE(c.what);
    Selector selector;
    Gui& gui = selector.world.gui;
    Raster& screen = selector.world.machine.Screen();
    // The caller's own windows, buttons, slider and saved area under the numbers the selector borrows.
    OpenWindow(gui, kSelectorNameWindow, 5, 2, 10, 10, "Eight", 3);
    OpenWindow(gui, kSelectorPathWindow, 6, 1, 10, 60, "", 5);
    OpenWindow(gui, kDialogWindow, 7, 3, 10, 100, "Ten", 7);
    MakeButton(gui, kDialogCancelButton, 20, 440, 0, "98", "a", kNoWindow);
    MakeButton(gui, kDialogNoButton, 60, 440, 0, "99", "b", 9);
    MakeButton(gui, kDialogOkButton, 100, 440, 0, "100", "", kNoWindow);
    MakeSlider(gui, kListSlider, 450, 20, 100, 30, 5, SliderKind::Horizontal, kNoWindow);
    SetSliderValue(gui, kListSlider, 12);
    SaveArea(gui, kSelectorSlot, 500, 300, 520, 310);
    // The pattern is painted after the windows and buttons are drawn and covers them, so no large
    // area has a single colour. Pixel (7, 12) gets 2 + 2 = 4. A dialog restored a few pixels off,
    // or filled with a plain colour, would be noticed.
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        screen.PutPixel(x, y, static_cast<uint8_t>((x / 3 + y / 5) % 16));
      }
    }
    // These are copies and not references, because the dialog writes to the same tables while it
    // runs. They have to be taken after the whole setup and before Run.
    const auto windows = gui.WindowTable;
    const auto buttons = gui.ButtonTable;
    const auto sliders = gui.SliderTable;
    const Image slot_image = *gui.SaveSlots[kSelectorSlot].buffer;
    const uint16_t slot_size = gui.SaveSlots[kSelectorSlot].size;
    const std::vector<uint8_t> screen_before(screen.Pixels(), screen.Pixels() + kScreenWidth * kScreenHeight);

    c.script(selector.input);
    selector.Run("C:\\ROMS\\*.ROM");

    ASSERT_TRUE(selector.input.Done());
    for (int n = kSelectorNameWindow; n <= kDialogWindow; ++n) {
      EXPECT_TRUE(SameWindow(gui.WindowTable[n], windows[n])) << "window " << n;
    }
    for (int n = kDialogCancelButton; n <= kDialogOkButton; ++n) {
      EXPECT_TRUE(SameButton(gui.ButtonTable[n], buttons[n])) << "button " << n;
    }
    EXPECT_TRUE(SameSlider(gui.SliderTable[kListSlider], sliders[kListSlider]));
    // This has to stop the test when it fails, because the next line reads through the optional.
    ASSERT_TRUE(gui.SaveSlots[kSelectorSlot].buffer.has_value());
    EXPECT_EQ(gui.SaveSlots[kSelectorSlot].buffer->pixels, slot_image.pixels);
    EXPECT_EQ(gui.SaveSlots[kSelectorSlot].size, slot_size);
    EXPECT_TRUE(std::equal(screen_before.begin(), screen_before.end(), screen.Pixels()))
        << "the screen under the dialog was not put back";
    EXPECT_TRUE(selector.world.machine.Mouse().Visible());
  }
}

TEST(FileSelector, Layout) {
  Selector selector;
  Gui& gui = selector.world.gui;
  ScriptedInput& in = selector.input;
  struct Seen {
    Window list, path, name;
    Button ok, cancel;
    Slider slider;
    uint8_t frame_corner = 0, frame_shadow = 0, frame_face = 0;
  };
  Seen opened, moved;
  // The tables and pixels are copied while the dialog is open, since they are given back when it
  // closes. It is called twice, after opening and after a change of directory, because some
  // positions differ between the two.
  const auto look = [&](Seen& seen) {
    seen.list = gui.WindowTable[kDialogWindow];
    seen.path = gui.WindowTable[kSelectorPathWindow];
    seen.name = gui.WindowTable[kSelectorNameWindow];
    seen.ok = gui.ButtonTable[kDialogOkButton];
    seen.cancel = gui.ButtonTable[kDialogCancelButton];
    seen.slider = gui.SliderTable[kListSlider];
    const Raster& screen = gui.machine.Screen();
    seen.frame_corner = screen.GetPixel(180, 120);
    seen.frame_shadow = screen.GetPixel(390, 431);
    seen.frame_face = screen.GetPixel(182, 430);
  };
  in.Wait(50).Do([&] { look(opened); });
  DoubleClickRow(in, kMsxRow);
  in.Wait(300).Do([&] { look(moved); });
  Keys(in, {"Escape"});
  selector.Run("C:\\ROMS\\*.ROM");
  ASSERT_TRUE(in.Done());

  EXPECT_EQ(opened.frame_corner, gui.colours.LightColour);
  EXPECT_EQ(opened.frame_shadow, gui.colours.ShadowColour);
  EXPECT_EQ(opened.frame_face, gui.colours.FaceColour);
  EXPECT_TRUE(SameWindow(opened.list, Window{0, 22, 25, 184, 124, std::string_view("Filename     Size(B)")}));
  // The path window is 24 columns wide, the same limit that ShortenedPath keeps to.
  EXPECT_TRUE(SameWindow(opened.path, Window{0, 24, 1, 184, 360, std::string_view("")}));
  EXPECT_TRUE(SameWindow(opened.name, Window{0, 24, 1, 184, 380, std::string_view("")}));
  EXPECT_EQ(opened.ok.x1, 184);
  EXPECT_EQ(opened.ok.y1, 414);
  EXPECT_EQ(opened.ok.caption, "Ok");
  // The button is as wide as one with a six-letter caption although "Ok" has two letters: 184 + 48
  // + 9 = 241.
  EXPECT_EQ(opened.ok.x2, 184 + 8 * 6 + 9);
  EXPECT_EQ(opened.cancel.x1, 329);
  EXPECT_EQ(opened.cancel.y1, 414);
  EXPECT_EQ(opened.cancel.caption, "Cancel");
  EXPECT_EQ(opened.slider.x, 375);
  EXPECT_EQ(opened.slider.y, 129);
  EXPECT_EQ(opened.slider.length, 237);
  EXPECT_EQ(opened.slider.kind, SliderKind::Vertical);
  // Six entries: shorter than the window.
  EXPECT_EQ(opened.slider.maximum, 1);
  EXPECT_EQ(opened.slider.page, 1);
  // Made again after a directory change: a pixel further right, a pixel higher and longer.
  EXPECT_EQ(moved.cancel.x1, 330);
  // The top moves from 129 to 128 and the length grows from 237 to 238, so the lower end stays at
  // 366.
  EXPECT_EQ(moved.slider.y, 128);
  EXPECT_EQ(moved.slider.length, 238);
  EXPECT_EQ(moved.ok.x1, 184);
}

TEST(FileSelector, TheSliderRangeOfALongList) {
  Selector selector(kListDrive);
  FillRoot(selector.world, 100);
  Slider seen;
  // The maximum is the last index, 99, and not the number of entries. The slider is copied during
  // the run, because its number is given back afterwards.
  selector.input.Wait(50).Do([&] { seen = selector.world.gui.SliderTable[kListSlider]; });
  Keys(selector.input, {"Escape"});
  selector.Run("L:\\*.ROM");
  EXPECT_EQ(seen.maximum, 99);
  EXPECT_EQ(seen.page, 24);
}

TEST(FileSelector, AFullDirectoryIsReportedAndStillUsable) {
  Selector selector;
  // The four-digit numbers keep the names in numerical order, so F1000 follows the drive, . and
  // .., and row 5 is F1002.
  for (int i = 0; i < 1500; ++i) {
    selector.world.File('C', "BIG/F" + std::to_string(1000 + i) + ".ROM", 1);
  }
  ScriptedInput& in = selector.input;
  // The message box's Ok takes Enter; the selector's own Ok is made again after it.
  in.Wait(50).Key("Enter");
  int16_t last = 0;
  in.Wait(100).Do([&] { last = selector.world.gui.FileListLast; });
  ClickRow(in, 5);  // C:, ., .., F1000, F1001, F1002
  Pause(in);
  in.Click(kOkX, kOkY);
  EXPECT_EQ(selector.Run("C:\\BIG\\*.ROM"), "F1002.ROM");
  EXPECT_TRUE(selector.world.TextDrawn("Not enough room for this directory"));
  // The last index is 1000, which makes 1001 entries. Three of them are the drive, . and .., so
  // 998 of the 1500 files are listed and the rest are left out.
  EXPECT_EQ(last, 1000);
}

TEST(FileSelector, ParentDirectory) {
  struct PathCase {
    const char* directory;
    const char* parent;
  };
  // The last directory is removed and the backslash before it is kept, so the result can again be
  // followed by a mask or a name. Text with no earlier backslash to cut at comes back unchanged,
  // which covers the root, a bare mask and an empty string.
  const PathCase cases[] = {
      {"C:\\GAMES\\MSX\\", "C:\\GAMES\\"},
      {"C:\\GAMES\\", "C:\\"},
      {"C:\\", "C:\\"},  // at the root .. reads the root again
      {"\\", "\\"},
      {"*.ROM", "*.ROM"},
      {"", ""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(ParentDirectory(c.directory), c.parent) << c.directory;
  }
}

TEST(FileSelector, ShortenedPath) {
  struct PathCase {
    std::string pattern;
    std::string shown;
  };
  // Up to 24 characters the text stays as it is. A longer one becomes its first 13 characters,
  // three dots and its last 8, which makes 24 again. From the 30 characters of the first case,
  // "C:\GAMES\MSX\" and "LE\*.ROM" remain.
  const PathCase cases[] = {
      {"C:\\GAMES\\MSX\\ROMS\\PUZZLE\\*.ROM", "C:\\GAMES\\MSX\\...LE\\*.ROM"},
      {"C:\\GAMES\\MSX\\ROMS\\A*.ROM", "C:\\GAMES\\MSX\\ROMS\\A*.ROM"},   // 24: as it is
      {"C:\\GAMES\\MSX\\ROMS\\AB*.ROM", "C:\\GAMES\\MSX\\...\\AB*.ROM"},  // 25: shortened
      {"", ""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(ShortenedPath(c.pattern), c.shown) << c.pattern;
    // The limit is checked apart from the expected text, so a new case whose expected text is
    // itself too wide for the path window would still fail.
    EXPECT_LE(ShortenedPath(c.pattern).size(), 24u);
  }
}

}  // namespace
}  // namespace tolvex

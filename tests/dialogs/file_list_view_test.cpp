// The selector's list: drawing rows, the one-row scroll, the keys and the slider, on a list window at the
// launcher's place with a FileList filled by hand.
#include "dialogs/file_list_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "dialogs/directory_scan.h"
#include "gui/sliders.h"
#include "gui/windows.h"
#include "tests/dialogs/drive_world.h"

namespace tolvex {
namespace {

using tests::DriveWorld;
using tests::HighlightedRows;
using tests::ListShows;
using tests::RowShows;

// The text fills the list window's 22 columns exactly: four characters of name, four spaces,
// ".ROM", a space and the size padded to nine. EntryRow(5) is "F005    .ROM 50" followed by seven
// spaces. The fixture stores this text in the entries and the tests expect it on the screen, so a
// change here alters both sides at once.
std::string EntryRow(int i) {
  char row[32];
  std::snprintf(row, sizeof row, "F%03d    .ROM %-9d", i, i * 10);
  return row;
}

// A list of `count` files in window 10 at (184, 124) with 25 rows, and slider 100 beside it, as the
// launcher's selector shows them.
struct ListFixture {
  // FileListLast is the index of the last entry and not the count, so 27 files give 26. The rows
  // are drawn last, because the entries, the window and the view's top and selected row have to be
  // set before DrawAllRows can use them.
  explicit ListFixture(int count, int16_t top = 0, int16_t selected_row = 0) {
    Gui& gui = world.gui;
    for (int i = 0; i < count; ++i) {
      FileListEntry& entry = gui.FileList[static_cast<std::size_t>(i)];
      char name[16];
      std::snprintf(name, sizeof name, "F%03d", i);
      entry.name = name;
      entry.extension = ".ROM";
      entry.size = i * 10;
      entry.row = EntryRow(i);
    }
    gui.FileListLast = static_cast<int16_t>(count - 1);
    OpenWindow(gui, kDialogWindow, 22, 25, 184, 124, "Filename     Size(B)", gui.colours.DarkColour);
    // From 25 entries on, the slider runs to the last index with a page of 24, so 100 entries give
    // 99 and 24. A shorter list gets 1 and 1.
    const bool scrolls = gui.FileListLast >= 24;
    MakeSlider(gui, kListSlider, 375, 129, 237, scrolls ? gui.FileListLast : 1, scrolls ? 24 : 1,
               SliderKind::Vertical, kNoWindow);
    view.rows = 25;
    view.top = top;
    view.selected_row = selected_row;
    // With previous_top equal to top, the first call under test finds no difference between the
    // two.
    view.previous_top = top;
    view.has_entries = true;
    DrawAllRows(gui, view);
  }
  // The name has to be one that KeystrokeForName knows, since its result is dereferenced without a
  // check.
  void QueueKeys(const char* name, int times) {
    for (int i = 0; i < times; ++i) {
      world.machine.Keys().Push(*KeystrokeForName(name));
    }
  }
  Gui& gui() { return world.gui; }

  DriveWorld world;
  ListView view;
};

uint8_t Scan(const char* name) {
  return KeystrokeForName(name)->scan;
}

// The loop counter is an int on purpose: a uint8_t would wrap from 255 to 0 and the loop would not
// end. The whole range of scan codes is checked, so a code wrongly added to the reserved ones
// fails just as a missing one does.
TEST(IsOrdinaryKey, ReservedCodesAndTheRest) {
  const std::set<int> reserved = {0,  1,  15, 28, 41, 59, 60, 61, 62, 63, 64,
                                  65, 66, 67, 68, 71, 75, 77, 79, 82, 83};
  for (int code = 0; code <= 255; ++code) {
    EXPECT_EQ(IsOrdinaryKey(static_cast<uint8_t>(code)), !reserved.contains(code)) << "scan code " << code;
  }
}

// The row on the screen comes first in the arguments and the entry second. Row 1 gets entry 2 with
// the highlight, and row 0 gets entry 1 and loses the highlight that the fixture gave it. Row 2
// still has to show entry 2 as first drawn, which proves that a call leaves the other rows alone.
TEST(DrawListRow, RowTextOnItsBackground) {
  ListFixture list(3);
  DrawListRow(list.gui(), 1, 2, RowParts{}, Highlight::Yes);
  DrawListRow(list.gui(), 0, 1, RowParts{}, Highlight::No);
  EXPECT_EQ(RowShows(list.gui(), 0, EntryRow(1), false), "");
  EXPECT_EQ(RowShows(list.gui(), 1, EntryRow(2), true), "");
  EXPECT_EQ(RowShows(list.gui(), 2, EntryRow(2), false), "");
  EXPECT_TRUE(list.world.machine.Mouse().Visible());
}

TEST(DrawListRow, PartsDrawnOneByOne) {
  struct Case {
    const char* what;
    RowParts parts;
    bool directory;
    std::string shown;  // the 22 cells as they should read
  };
  // The name starts at cell 0, the extension at cell 9 and the size at cell 13, and cells of parts
  // not asked for are blank. "MSX" with "DIR" therefore has six spaces between them.
  const Case cases[] = {
      {"name only", {true, false, false}, false, "GAME                  "},
      {"extension only", {false, true, false}, false, "         .ROM         "},
      {"size only", {false, false, true}, false, "             16384    "},
      {"name and size", {true, false, true}, false, "GAME         16384    "},
      {"a directory's extension", {true, true, false}, true, "MSX      DIR          "},
      {"a directory has no size to show", {true, false, true}, true, "MSX                   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFixture list(1);
    FileListEntry& entry = list.gui().FileList[0];
    entry.name = c.directory ? "MSX" : "GAME";
    entry.extension = c.directory ? "DIR" : ".ROM";
    // A directory carries the size -1, and the last case checks that this number does not reach
    // the screen.
    entry.size = c.directory ? -1 : 16384;
    // This text is also 22 characters long, so if the prepared row were drawn instead of the
    // separate parts, the comparison would fail over the whole width.
    entry.row = "THE PREPARED ROW TEXT ";
    DrawListRow(list.gui(), 0, 0, c.parts, Highlight::Yes);
    EXPECT_EQ(RowShows(list.gui(), 0, c.shown, true), "");
  }
}

// Two directions are tried from the same start. There are 27 entries with the top at 1, so that
// one entry is hidden above the window and one below it, and either direction has a real entry to
// bring in.
TEST(ScrollWindowRows, MovesEveryRowAndWritesTheFreedOne) {
  struct Case {
    const char* what;
    Scroll direction;
    int shift;      // the entry a row shows afterwards, relative to before
    int freed_row;  // the row written anew
    int new_entry;  // and what it shows
  };
  const Case cases[] = {
      {"content up", Scroll::ContentUp, +1, 24, 26},
      {"content down", Scroll::ContentDown, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFixture list(27, 1, 5);  // rows 0-24 show entries 1-25, row 5 highlighted
    ScrollWindowRows(list.gui(), kDialogWindow, c.direction, EntryRow(c.new_entry),
                     list.gui().colours.FaceColour);
    // The highlight travels with the pixels of its row. Content moving up takes it from row 5 to
    // row 4, and content moving down takes it to row 6. ScrollWindowRows itself does not put it
    // back, which leaves that to its caller.
    const int highlight_row = 5 - c.shift;
    for (int row = 0; row < 25; ++row) {
      if (row == c.freed_row) {
        // The freed row was written in FaceColour, which RowShows counts as highlighted, hence the
        // true here.
        EXPECT_EQ(RowShows(list.gui(), row, EntryRow(c.new_entry), true), "");
      } else {
        EXPECT_EQ(RowShows(list.gui(), row, EntryRow(1 + row + c.shift), row == highlight_row), "");
      }
    }
    EXPECT_TRUE(list.world.machine.Mouse().Visible());
  }
}

TEST(MoveSelection, KeysMoveTheSelectionAndTheView) {
  struct Case {
    const char* what;
    int entries;
    int16_t top, row;
    std::vector<const char*> keys;
    int16_t expected_top, expected_row;
  };
  // A window of 25 rows makes the last possible top the count less 25: 75 for 100 entries, 15 for
  // 40, 0 for a short list. A page moves the top by 24, so PgDn goes 0, 24, 48 and keeps the row.
  // From 70 it would reach 94, so it stops at 75 and selects row 24 instead.
  const Case cases[] = {
      {"PgDn in 40 stops at the end and selects the last", 40, 0, 0, {"PgDn"}, 15, 24},
      {"PgUp from top 15 in 40 goes to the start", 40, 0, 0, {"PgDn", "PgUp"}, 0, 0},
      {"PgDn in 100 keeps the row", 100, 0, 3, {"PgDn"}, 24, 3},
      {"PgDn twice in 100", 100, 0, 3, {"PgDn", "PgDn"}, 48, 3},
      {"PgUp from 48 in 100", 100, 0, 3, {"PgDn", "PgDn", "PgUp"}, 24, 3},
      {"PgDn to the end of 100 selects the last", 100, 70, 3, {"PgDn"}, 75, 24},
      {"PgDn at the end of 100", 100, 75, 3, {"PgDn"}, 75, 24},
      {"PgUp at top 0 selects the first row", 100, 0, 9, {"PgUp"}, 0, 0},
      {"PgUp from top 10, less than a page", 100, 10, 7, {"PgUp"}, 0, 0},
      {"PgDn in a short list selects the last", 10, 0, 2, {"PgDn"}, 0, 9},
      {"PgUp in a short list selects the first", 10, 0, 8, {"PgUp"}, 0, 0},
      {"Down inside the window", 100, 0, 3, {"Down"}, 0, 4},
      {"Down on the last row scrolls", 100, 0, 24, {"Down"}, 1, 24},
      {"Down on the last entry", 100, 75, 24, {"Down"}, 75, 24},
      {"Down on the last entry of a short list", 10, 0, 9, {"Down"}, 0, 9},
      {"Up inside the window", 100, 5, 3, {"Up"}, 5, 2},
      {"Up on row 0 scrolls", 100, 5, 0, {"Up"}, 4, 0},
      {"Up at the very top", 100, 0, 0, {"Up"}, 0, 0},
      {"Down twice then Up at the end of the window", 100, 0, 23, {"Down", "Down", "Up"}, 1, 23},
      {"Home from the middle of 100", 100, 40, 7, {"Home"}, 0, 0},
      {"Home in the first window only moves the highlight", 100, 0, 7, {"Home"}, 0, 0},
      {"End from the start of 100 puts the last entry on the last row", 100, 0, 3, {"End"}, 75, 24},
      {"End when the end is shown only moves the highlight", 100, 75, 3, {"End"}, 75, 24},
      {"End in a short list", 10, 0, 2, {"End"}, 0, 9},
      {"End then Home", 100, 10, 10, {"End", "Home"}, 0, 0},
      {"Home and End in a list of one", 1, 0, 0, {"End", "Home"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFixture list(c.entries, c.top, c.row);
    for (const char* key : c.keys) {
      // The scan code is handed over directly and the key queue stays empty, so no key can be
      // dropped between the steps of a case.
      MoveSelection(list.gui(), list.view, Scan(key));
    }
    EXPECT_EQ(list.view.top, c.expected_top);
    EXPECT_EQ(list.view.selected_row, c.expected_row);
    EXPECT_EQ(ListShows(list.gui(), c.expected_top, c.expected_row), "");
    // Exactly one highlighted row is allowed. A move that drew the new highlight but left the old
    // one behind would fail here.
    EXPECT_EQ(HighlightedRows(list.gui()), (std::vector<int>{c.expected_row}));
  }
}

// Without the dropping, keys that pile up during a slow scroll would keep the list running after
// the key is let go. The first press goes straight to MoveSelection and just the further ones are
// queued, so "three quick Downs" is one call with two keys waiting.
TEST(MoveSelection, KeysWaitingAroundAScrollAreDropped) {
  struct Case {
    const char* what;
    int16_t top, row;
    const char* key;
    int queued;  // further presses of the same key already waiting
    int16_t expected_top, expected_row;
    std::size_t left_waiting;
  };
  // With two keys waiting, a one-row scroll leaves none, a page leaves one, and a move that only
  // shifts the highlight leaves both.
  const Case cases[] = {
      {"three quick Downs at the last row give one scroll", 0, 24, "Down", 2, 1, 24, 0},
      {"three quick Ups at row 0 give one scroll", 5, 0, "Up", 2, 4, 0, 0},
      {"a move inside the window drops nothing", 0, 3, "Down", 2, 0, 4, 2},
      {"a page drops one", 0, 3, "PgDn", 2, 24, 3, 1},
      {"PgUp drops one", 48, 3, "PgUp", 2, 24, 3, 1},
      {"nothing waiting", 0, 24, "Down", 0, 1, 24, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFixture list(100, c.top, c.row);
    list.QueueKeys(c.key, c.queued);
    MoveSelection(list.gui(), list.view, Scan(c.key));
    EXPECT_EQ(list.view.top, c.expected_top);
    EXPECT_EQ(list.view.selected_row, c.expected_row);
    EXPECT_EQ(list.world.machine.Keys().Size(), c.left_waiting);
  }
}

// The fixture draws one real row before has_entries is cleared. The whole screen is then compared,
// so even a redrawn highlight would show up as a change.
TEST(MoveSelection, AnEmptyListStaysAsItIs) {
  ListFixture list(1);
  list.view.has_entries = false;
  Gui& gui = list.gui();
  const std::vector<uint8_t> before(gui.machine.Screen().Pixels(),
                                    gui.machine.Screen().Pixels() + kScreenWidth * kScreenHeight);
  for (const char* key : {"Down", "Up", "PgDn", "PgUp"}) {
    MoveSelection(gui, list.view, Scan(key));
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), gui.machine.Screen().Pixels()));
  EXPECT_EQ(list.view.selected_row, 0);
}

TEST(SelectionFollowsSlider, TheDraggedValueSelects) {
  struct Case {
    const char* what;
    int entries;
    int16_t top, row;
    int8_t active_slider;
    uint16_t value;
    bool moved;
    int16_t expected_top, expected_row;
  };
  // The slider's value is the index of the entry to select. Value 15 with row 10 gives top 5.
  // Value 99 would need top 89, which is cut to 75, so the row becomes 24. Value 3 would need top
  // -7, which becomes 0, so the row becomes 3. A value beyond FileListLast is ignored.
  const Case cases[] = {
      {"the view follows, the row stays", 100, 0, 10, 100, 15, true, 5, 10},
      {"near the end the view stops full", 100, 0, 10, 100, 99, true, 75, 24},
      {"near the start only the highlight moves", 100, 0, 10, 100, 3, true, 0, 3},
      {"the same entry", 100, 0, 10, 100, 10, false, 0, 10},
      {"past the last entry", 100, 0, 10, 100, 100, false, 0, 10},
      {"another slider is dragged", 100, 0, 10, 7, 50, false, 0, 10},
      {"no slider is dragged", 100, 0, 10, -1, 50, false, 0, 10},
      {"a short list", 10, 0, 2, 100, 7, true, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFixture list(c.entries, c.top, c.row);
    list.gui().ActiveSlider = c.active_slider;
    // The value goes straight into the table, so the short list can be given 7 although its slider
    // was made with a maximum of 1.
    list.gui().SliderTable[kListSlider].value = c.value;
    EXPECT_EQ(SelectionFollowsSlider(list.gui(), list.view), c.moved);
    EXPECT_EQ(list.view.top, c.expected_top);
    EXPECT_EQ(list.view.selected_row, c.expected_row);
    EXPECT_EQ(ListShows(list.gui(), c.expected_top, c.expected_row), "");
    EXPECT_EQ(HighlightedRows(list.gui()), (std::vector<int>{c.expected_row}));
  }
}

TEST(SliderFollowsSelection, OnlyForListsLongerThanTheWindow) {
  struct Case {
    const char* what;
    int entries;
    int8_t active_slider;
    bool follows;
  };
  // The limit is FileListLast above the 25 rows: 27 entries give 26 and the slider follows, 26
  // entries give 25 and it does not.
  const Case cases[] = {
      {"FileListLast above the rows", 27, -1, true},
      {"FileListLast equal to the rows", 26, -1, false},
      {"a short list", 10, -1, false},
      {"the slider itself is being dragged", 27, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFixture list(c.entries, 0, 7);
    // Starting from 1 makes the two outcomes distinct: a slider that follows shows top 0 plus row
    // 7, and one left alone still shows 1.
    SetSliderValue(list.gui(), kListSlider, 1);
    list.gui().ActiveSlider = c.active_slider;
    SliderFollowsSelection(list.gui(), list.view);
    EXPECT_EQ(list.gui().SliderTable[kListSlider].value, c.follows ? 7 : 1);
  }
}

// Each call appends its name and a space, so one string comparison checks which calls were made,
// how often and in what order.
class RecordingOwner : public ListOwner {
 public:
  void Cancel() override { calls += "Cancel "; }
  void EnterPressed() override { calls += "Enter "; }
  void EditNameAfterKey() override { calls += "EditName "; }
  void ShowSelectedEntry() override { calls += "Show "; }
  std::string calls;
};

TEST(ListKeysAndSlider, WhatEachKeyDoes) {
  struct Case {
    const char* key;  // empty: no key waiting
    std::string calls;
    int16_t expected_row;
  };
  // A typing key edits the name first and then shows the entry, while a movement key just shows
  // it. Keys such as Tab and Left cause no call but are still taken from the queue, since
  // otherwise they would block the keys behind them.
  const Case cases[] = {
      {"", "", 3},
      {"Escape", "Cancel ", 3},
      {"Enter", "Enter ", 3},
      {"x", "EditName Show ", 3},
      {"7", "EditName Show ", 3},
      {"Down", "Show ", 4},
      {"Up", "Show ", 2},
      {"Tab", "", 3},
      {"`", "", 3},
      {"Home", "Show ", 0},
      {"End", "Show ", 24},
      {"Left", "", 3},
      {"Right", "", 3},
      {"Insert", "", 3},
      {"Delete", "", 3},
      {"F1", "", 3},
      {"F10", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ListFixture list(100, 0, 3);
    if (*c.key != '\0') {
      list.QueueKeys(c.key, 1);
    }
    RecordingOwner owner;
    ListKeysAndSlider(list.gui(), list.view, owner);
    EXPECT_EQ(owner.calls, c.calls);
    EXPECT_EQ(list.view.selected_row, c.expected_row);
    EXPECT_FALSE(list.world.machine.Keys().Waiting()) << "the key was not read";
  }
}

// A notch moves the selection three entries; the highlight keeps its row while the list scrolls under it,
// until an end of the list holds the view and the highlight moves on.
TEST(ListWheel, NotchesMoveTheSelectionAndTheViewAsTheSliderDoes) {
  struct Case {
    const char* what;
    int entries;
    int16_t top, row;
    int notches;
    int16_t expected_top, expected_row;
    const char* calls;
  };
  // Positive notches go down, three entries each. From top 74 and row 20, entry 94 becomes 97; the
  // top stops at 75, which leaves row 22. Fifty notches from the start would ask for entry 150 and
  // end at 99. The owner is called only when the selection has changed.
  const Case cases[] = {
      {"one notch down scrolls three rows", 100, 0, 5, 1, 3, 5, "Show "},
      {"two notches up", 100, 10, 5, -2, 4, 5, "Show "},
      {"up at the start moves the highlight to the first", 100, 1, 2, -1, 0, 0, "Show "},
      {"down near the end stops the view, the highlight goes on", 100, 74, 20, 1, 75, 22, "Show "},
      {"far down stops at the last entry", 100, 0, 0, 50, 75, 24, "Show "},
      {"a short list only moves the highlight", 10, 0, 2, 1, 0, 5, "Show "},
      {"down at the last entry does nothing", 10, 0, 9, 1, 0, 9, ""},
      {"up at the first does nothing", 100, 0, 0, -1, 0, 0, ""},
      {"no notch", 100, 0, 5, 0, 0, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFixture list(c.entries, c.top, c.row);
    list.world.machine.Mouse().TurnWheel(c.notches);
    RecordingOwner owner;
    ListWheel(list.gui(), list.view, owner);
    EXPECT_EQ(list.view.top, c.expected_top);
    EXPECT_EQ(list.view.selected_row, c.expected_row);
    EXPECT_EQ(owner.calls, c.calls);
    EXPECT_EQ(ListShows(list.gui(), c.expected_top, c.expected_row), "");
    EXPECT_EQ(HighlightedRows(list.gui()), (std::vector<int>{c.expected_row}));
    // The slider is compared only where it has to follow: in a short list it stays as made, and
    // without a move nothing sets it.
    if (c.entries > 25 && *c.calls != '\0') {
      EXPECT_EQ(list.gui().SliderTable[kListSlider].value, c.expected_top + c.expected_row);
    }
    EXPECT_EQ(list.world.machine.Mouse().TakeWheel(), 0) << "the notches were taken";
  }
}

// While the slider is dragged, it alone moves the selection; the notches turned meanwhile are let go.
TEST(ListWheel, NotWhileTheSliderIsDragged) {
  ListFixture list(100, 0, 5);
  list.gui().ActiveSlider = static_cast<int8_t>(kListSlider);
  list.world.machine.Mouse().TurnWheel(2);
  RecordingOwner owner;
  ListWheel(list.gui(), list.view, owner);
  // If the two notches had counted, the selection would have gone from entry 5 to entry 11.
  EXPECT_EQ(list.view.top, 0);
  EXPECT_EQ(list.view.selected_row, 5);
  EXPECT_EQ(owner.calls, "");
  EXPECT_EQ(list.world.machine.Mouse().TakeWheel(), 0);
}

TEST(ListKeysAndSlider, MovementKeysSetTheSlider) {
  ListFixture list(100, 0, 3);
  list.QueueKeys("PgDn", 1);
  RecordingOwner owner;
  ListKeysAndSlider(list.gui(), list.view, owner);
  // PgDn moves the top from 0 to 24 and keeps row 3, and the slider holds their sum, 27.
  EXPECT_EQ(list.gui().SliderTable[kListSlider].value, 27);
}

}  // namespace
}  // namespace tolvex

/*
 * Drives the one-line text field and the popup dialog around it on a headless machine, and
 * compares both the returned text and the cells on screen. Each test queues its keys, clicks and
 * probes in a ScriptedInput first and only then calls EditText or InputDialog, because those calls
 * return only once the edit has ended. The probes therefore run in the middle of the call, while
 * the cursor is still up, and leave what they found in variables of the test, which are checked
 * afterwards. The cursor blinks with the clock's seconds, so the clock is set before the edit
 * starts.
 */
#include "dialogs/text_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "gui/borrowed_numbers.h"
#include "gui/windows.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/gui/scripted_input.h"
#include "tests/gui/started_gui.h"

namespace tolvex {
namespace {

using dialog_test::CellLook;
using dialog_test::FirstDifference;
using dialog_test::PaintPattern;
using dialog_test::RowDifference;
using dialog_test::SetClock;
using dialog_test::Snapshot;

// The toolkit's scheme: CursorColour 4, DarkColour 0, LightColour 1.
constexpr uint8_t kText = 1, kBackground = 0, kCursor = 4;
constexpr uint8_t kEditWindow = 3;
constexpr uint16_t kStart = 2;
// Wide enough for the longest field in the key and paste tables: 12 characters from column 2 put
// the cursor after the text in column 14.
constexpr int kColumns = 20;

// Key names as the replay scripts spell them; a longer text is typed key by key; a Keystroke as given.
using KeyItem = std::variant<const char*, Keystroke>;
// The name lookup comes before typing, so "Left" gives one keystroke while "xyz", which names no
// key, gives three.
std::vector<Keystroke> Keys(std::initializer_list<KeyItem> items) {
  std::vector<Keystroke> keys;
  for (const KeyItem& item : items) {
    if (const Keystroke* key = std::get_if<Keystroke>(&item)) {
      keys.push_back(*key);
    } else if (auto named = KeystrokeForName(std::get<const char*>(item))) {
      keys.push_back(*named);
    } else {
      for (const char* c = std::get<const char*>(item); *c; ++c) {
        // The cast keeps a byte above 127 from turning negative where char is signed.
        keys.push_back(KeystrokeForCharacter(static_cast<uint8_t>(*c)));
      }
    }
  }
  return keys;
}

// The cells of a row from column 0: the text from the start column in the text colour on the background,
// cells never drawn on in the window's colour (the background here too), and the cursor cell, if any,
// inverted on CursorColour.
std::vector<CellLook> EditedRow(std::string_view shown, int cursor_column, int columns = kColumns,
                                uint16_t start = kStart) {
  // A cursor_column of zero or more must be below columns, since it is used as an index unchecked;
  // -1 asks for a row without a cursor.
  std::vector<CellLook> cells(columns, CellLook{' ', kText, kBackground});
  for (std::size_t i = 0; i < shown.size() && start + i < cells.size(); ++i) {
    cells[start + i].character = shown[i];
  }
  if (cursor_column >= 0) {
    // Only the colours change here, so a cursor on a character keeps it: "ABCD" with the cursor in
    // column 5 has its D in kBackground on kCursor.
    cells[cursor_column].colour = kBackground;
    cells[cursor_column].background = kCursor;
  }
  return cells;
}

class EditTextTest : public testing::Test {
 protected:
  EditTextTest() {
    OpenWindow(gui(), kEditWindow, kColumns, 1, 100, 100, "Edit", kBackground);
    SetClock(machine(), 1);  // an odd second: the cursor shows
  }
  HeadlessMachine& machine() { return started_.machine; }
  Gui& gui() { return started_.gui; }
  // A reference into the table, so a test that opens the same window again gets the new one here.
  const Window& window() { return gui().WindowTable[kEditWindow]; }
  // Returns only when the edit ends, so the script that ends it must be filled before this call.
  std::string Edit(std::string_view initial, uint16_t maximum) {
    return EditText(gui(), kEditWindow, kStart, 0, maximum, initial, kText, kBackground);
  }

  StartedGui started_;
};

// After the gestures a script holds, a moment later: how the edited row then differs from the row
// expected (empty when it is that row; "not probed" when the edit ended first), and Enter.
void ProbeRowThenEnter(ScriptedInput& script, const StartedGui& started, const Window& window,
                       const std::vector<CellLook>& expected_row, std::string& while_editing) {
  // Stays in place if the edit returns before the probe has run, and then fails the caller's
  // comparison with the empty string.
  while_editing = "not probed";
  // expected_row is captured by value because callers pass a temporary that is gone when the step
  // runs; the other three are references and must outlive the edit. The keys and this wait
  // together must fit in the odd second the clock was set to, or the cursor would be hidden at the
  // probe.
  script.Wait(200)
      .Do([&started, &window, expected_row, &while_editing] {
        while_editing = RowDifference(started.machine.Screen(), window, 0, expected_row);
      })
      .Wait(20)
      .Key("Enter");
}

struct EditCase {
  const char* name;
  std::string initial;
  uint16_t maximum;
  // Without the closing Enter, which ProbeRowThenEnter adds after its probe.
  std::vector<Keystroke> keys;
  std::string expected;
  int cursor_offset;  // cursor column minus the start column, after the keys
};

TEST(EditTextKeysTest, KeySequencesGiveTextAndCursor) {
  const Keystroke left{kCharNone, kScanLeft};
  // The cursor starts after the initial text. For "Backspace on the third of four" it goes from
  // offset 4 to 2, onto the C; Backspace removes the B before it and closes the gap, leaving "ACD"
  // and offset 1. Scan code 107 is the code of a lower case k and 75 that of K, which is also the
  // Left key's scan code, so that keystroke moves the cursor from 2 to 1.
  const EditCase cases[] = {
      {"a full text drops a character typed at its end", "ABCDEFGHIJKL", 12, Keys({"X"}), "ABCDEFGHIJKL", 12},
      {"Left then a character replaces the last one", "ABCDEFGHIJKL", 12, Keys({"Left", "X"}), "ABCDEFGHIJKX",
       12},
      {"Backspace at the start does nothing", "ABCD", 12, Keys({left, left, left, left, "Backspace"}), "ABCD",
       0},
      {"Backspace after the end removes the last character", "ABCD", 12, Keys({"Backspace"}), "ABC", 3},
      {"Backspace on the third of four closes up the text", "ABCD", 12, Keys({left, left, "Backspace"}),
       "ACD", 1},
      {"Right stops one cell after the end", "ABCD", 12,
       Keys({left, left, "Right", "Right", "Right", "Right"}), "ABCD", 4},
      {"Left stops at the first character", "AB", 12, Keys({left, left, left, left}), "AB", 0},
      {"typing on characters replaces them", "ABCD", 12, Keys({left, left, left, left, "xy"}), "xyCD", 2},
      {"lower case is stored as typed", "", 12, Keys({"abc"}), "abc", 3},
      {"typing stops at the maximum length", "", 3, Keys({"abcd"}), "abc", 3},
      {"keys without a character do nothing else", "AB", 12,
       Keys({"Home", "End", "Insert", "Delete", "Up", "Down", "PgUp", "F1", "F10"}), "AB", 2},
      {"Alt+F4's scan code 107 upper-cases to Left's", "AB", 12, Keys({Keystroke{0, 107}}), "AB", 1},
      {"character 245 is ignored", "AB", 12, Keys({Keystroke{245, 0}}), "AB", 2},
      {"control characters are not stored", "AB", 12,
       Keys({Keystroke{10, 0x24}, Keystroke{26, 0x2C}, "Tab", Keystroke{1, 0x1E}, Keystroke{31, 0x0C}}), "AB",
       2},
      {"a blank, DEL and bytes above 127 are stored", "", 12,
       Keys({Keystroke{32, 57}, Keystroke{127, 14}, Keystroke{130, 0}, Keystroke{255, 0}}), " \x7f\x82\xff",
       4},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new machine for each case, so no keys, clock time or screen contents carry over from the
    // one before.
    StartedGui started;
    OpenWindow(started.gui, kEditWindow, kColumns, 1, 100, 100, "Edit", kBackground);
    SetClock(started.machine, 1);
    const Window& window = started.gui.WindowTable[kEditWindow];

    std::string while_editing;
    // Declared after started, so it is destroyed before the machine it works on.
    ScriptedInput script(started.machine);
    for (const Keystroke& key : c.keys) {
      script.Key(key);
    }
    ProbeRowThenEnter(script, started, window, EditedRow(c.expected, kStart + c.cursor_offset),
                      while_editing);
    const std::string result =
        EditText(started.gui, kEditWindow, kStart, 0, c.maximum, c.initial, kText, kBackground);

    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(while_editing, "") << "the row before Enter";
    // With -1 the cell the cursor stood on must be back in the plain colours, whether it holds a
    // blank or a character.
    EXPECT_EQ(RowDifference(started.machine.Screen(), window, 0, EditedRow(c.expected, -1)), "")
        << "the row after Enter: the text and a blank, no cursor";
    // The edit must also hand back the screen with LightColour as its drawing colour.
    EXPECT_EQ(started.machine.Screen().Color(), started.gui.colours.LightColour);
  }
}

// Pasted text goes in from the cursor as typed characters would: over the characters there, up to the
// field's length, without control characters, as code page 437 bytes.
TEST(EditTextPasteTest, ClipboardAndPrimarySelection) {
  struct PasteCase {
    const char* name;
    const char* initial;
    uint16_t maximum;
    const char* clipboard;  // UTF-8, as the desktop holds them
    const char* primary;
    // Queues the gestures only; the probe and Enter are added after them.
    std::function<void(ScriptedInput&)> script;
    std::string expected;
    int cursor_offset;
    uint8_t held_before = 0;  // mouse buttons already down when the edit starts
  };
  const auto keys = [](std::initializer_list<KeyItem> items) {
    // The strokes are copied into the returned function, which runs long after this list and
    // vector are gone.
    const std::vector<Keystroke> strokes = Keys(items);
    return [strokes](ScriptedInput& in) {
      for (const Keystroke& key : strokes) {
        in.Key(key);
      }
    };
  };
  const auto middle_click = [](ScriptedInput& in) {
    in.Press(kMiddleButton).Wait(20).Release(kMiddleButton);
  };
  // In "over the characters under the cursor" three Lefts take the cursor from 4 to 1, "xy" covers
  // B and C, and it ends at 3. In the code page case é becomes the single byte 0x82 and the euro
  // sign is dropped, which leaves six characters. The literals are split after \x1b and \xAC
  // because a hex escape would otherwise take the following d or 5 as another digit.
  const PasteCase cases[] = {
      {"Ctrl+V at the end", "AB", 12, "cd", "", keys({"Ctrl+V"}), "ABcd", 4},
      {"Shift+Insert", "AB", 12, "cd", "", keys({"Shift+Insert"}), "ABcd", 4},
      {"Insert alone does not paste", "AB", 12, "cd", "", keys({"Insert"}), "AB", 2},
      {"cut to the field's length", "", 5, "abcdefgh", "", keys({"Ctrl+V"}), "abcde", 5},
      {"a full field takes nothing", "ABC", 3, "d", "", keys({"Ctrl+V"}), "ABC", 3},
      {"line ends, tabs and other controls dropped", "", 12,
       "a\r\nb\tc\x1b"
       "d\x7f",
       "", keys({"Ctrl+V"}), "abcd\x7f", 5},
      {"over the characters under the cursor", "ABCD", 12, "xy", "", keys({"Left", "Left", "Left", "Ctrl+V"}),
       "AxyD", 3},
      {"typing goes on after the paste", "", 12, "ab", "", keys({"Ctrl+V", "c"}), "abc", 3},
      {"stored as code page 437, what it lacks left out", "", 12,
       "Caf\xC3\xA9 \xE2\x82\xAC"
       "5",
       "", keys({"Ctrl+V"}),
       "Caf\x82 "
       "5",
       6},
      {"an empty clipboard pastes nothing", "AB", 12, "", "zz", keys({"Ctrl+V"}), "AB", 2},
      {"a middle click pastes the primary selection", "AB", 12, "cd", "zz", middle_click, "ABzz", 4},
      {"left and right clicks paste nothing", "AB", 12, "cd", "zz",
       [](ScriptedInput& in) {
         in.Press(kLeftButton).Wait(20).Release().Press(kRightButton).Wait(20).Release();
       },
       "AB", 2},
      {"a middle button held before the edit is no click", "AB", 12, "cd", "zz",
       [](ScriptedInput& in) { in.Wait(20).Release(kMiddleButton); }, "AB", 2, kMiddleButton},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGui started;
    OpenWindow(started.gui, kEditWindow, kColumns, 1, 100, 100, "Edit", kBackground);
    SetClock(started.machine, 1);
    // Where a case fills both selections their texts differ, so a paste from the wrong one shows
    // in the result.
    started.machine.SetHostSelection(Machine::Selection::kClipboard, c.clipboard);
    started.machine.SetHostSelection(Machine::Selection::kPrimary, c.primary);
    // Set before the edit starts, so a button held here is already down at its first look at the
    // mouse; the other cases pass 0.
    started.machine.Mouse().SetButtons(c.held_before);
    const Window& window = started.gui.WindowTable[kEditWindow];

    std::string while_editing;
    ScriptedInput script(started.machine);
    c.script(script);
    ProbeRowThenEnter(script, started, window, EditedRow(c.expected, kStart + c.cursor_offset),
                      while_editing);
    EXPECT_EQ(EditText(started.gui, kEditWindow, kStart, 0, c.maximum, c.initial, kText, kBackground),
              c.expected);
    EXPECT_EQ(while_editing, "") << "the row before Enter";
  }
}

TEST_F(EditTextTest, CursorShowsInOddSecondsOnly) {
  // Replaces the odd second set by the fixture, so the first probe falls in an even one.
  SetClock(machine(), 0);
  std::vector<std::pair<const char*, std::string>> probes;
  const auto probe = [&](const char* when, int cursor_column) {
    // when and cursor_column are copied because the step runs after this call has returned; probes
    // is shared, so the results gather in the order the steps ran.
    return [this, &probes, when, cursor_column] {
      probes.emplace_back(when,
                          RowDifference(machine().Screen(), window(), 0, EditedRow("ABCD", cursor_column)));
    };
  };
  ScriptedInput script(machine());
  // The waits put the probes at about 0.3, 1.3, 2.3 and 3.3 seconds, well away from the change of
  // a second. The cursor column is 2 + 4 = 6 after the text and 5 once Left has moved it onto the
  // D.
  script.Wait(300)
      .Do(probe("second 0: hidden after the end", -1))
      .Wait(1000)
      .Do(probe("second 1: shown after the end", 6))
      .Wait(20)
      .Key("Left")
      .Wait(1000)
      .Do(probe("second 2: hidden, the character shown plainly", -1))
      .Wait(1000)
      .Do(probe("second 3: shown on the character", 5))
      .Wait(20)
      .Click(120, 130)
      .Wait(60)
      .Do(probe("a mouse click changes nothing", 5))
      .Wait(20)
      .Key("Enter");
  EXPECT_EQ(Edit("ABCD", 12), "ABCD");
  // Without this count, probes that never ran would go unnoticed, since the loop below checks only
  // those recorded.
  ASSERT_EQ(probes.size(), 5u);
  for (const auto& [when, difference] : probes) {
    EXPECT_EQ(difference, "") << when;
  }
}

TEST_F(EditTextTest, EscapeGivesTheInitialTextAndLeavesTheTypingOnScreen) {
  // Differs from kBackground, so cells the edit drew on can be told from cells it left alone.
  // EditedRow fills with kBackground, so the expected row is built by hand below.
  constexpr uint8_t kWindowColour = 5;
  OpenWindow(gui(), kEditWindow, kColumns, 1, 100, 100, "Edit", kWindowColour);
  ScriptedInput script(machine());
  script.Type("cd").Key("Escape");
  EXPECT_EQ(Edit("AB", 12), "AB");

  // Untouched cells keep the window's colour; the cursor cell after "ABcd" is blanked in it too.
  std::vector<CellLook> row(kColumns, CellLook{' ', kText, kWindowColour});
  for (int i = 0; i < 4; ++i) {
    row[kStart + i] = CellLook{"ABcd"[i], kText, kBackground};
  }
  EXPECT_EQ(RowDifference(machine().Screen(), window(), 0, row), "");
}

// Five characters from column 0 would put the cursor in column 5 of a window whose last column is
// 4. It is expected in column 4 as a blank, hiding the E on screen, while the returned text still
// has it.
TEST_F(EditTextTest, CursorStaysInsideANarrowWindow) {
  OpenWindow(gui(), 4, 5, 1, 100, 200, "", kBackground);
  std::string row_difference = "not probed";
  ScriptedInput script(machine());
  script.Wait(50)
      .Do([&] {
        row_difference =
            RowDifference(machine().Screen(), gui().WindowTable[4], 0, EditedRow("ABCD", 4, 5, 0));
      })
      .Wait(20)
      .Key("Enter");
  EXPECT_EQ(EditText(gui(), 4, 0, 0, 10, "ABCDE", kText, kBackground), "ABCDE");
  EXPECT_EQ(row_difference, "") << "the cursor in the window's last column, 4";
}

struct DialogCase {
  const char* name;
  const char* initial;
  std::vector<Keystroke> keys;
  const char* shown;  // in the dialog's row before the last key, from column 0
  int cursor_column;
  const char* last_key;
  const char* expected;
};

// The dialog uses kDialogWindow and kTextEntrySlot, which its caller may be using too. The test
// fills both with recognisable contents beforehand and expects to find them again afterwards.
TEST(InputDialogTest, EditsInAPopupAndLeavesNoTrace) {
  const DialogCase cases[] = {
      {"twelve characters fill columns 0-11, a thirteenth is dropped", "", Keys({"ABCDEFGHIJKLM"}),
       "ABCDEFGHIJKL", 12, "Enter", "ABCDEFGHIJKL"},
      {"Escape gives back the initial text", "PRN.TXT", Keys({"Backspace", "xyz"}), "PRN.TXxyz", 9, "Escape",
       "PRN.TXT"},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGui started;
    SetClock(started.machine, 1);
    // On a patterned screen, an area that was cleared instead of restored shows up as a
    // difference.
    PaintPattern(started.machine.Screen());
    OpenWindow(started.gui, kDialogWindow, 6, 2, 20, 400, "Caller", 3);
    // A copy, because the dialog's own window takes this table entry while it is open.
    const Window caller = started.gui.WindowTable[kDialogWindow];
    started.gui.SaveSlots[kTextEntrySlot].buffer = Image{1, 1, {7}};
    // Taken after the caller's window is drawn, so that window has to come back as well.
    const auto before = Snapshot(started.machine.Screen());

    int columns = 0;
    std::string row_difference = "not probed";
    ScriptedInput script(started.machine);
    for (const Keystroke& key : c.keys) {
      script.Key(key);
    }
    script.Wait(200)
        .Do([&] {
          const Window& dialog = started.gui.WindowTable[kDialogWindow];
          // Copied out during the edit, because the entry describes the caller's window again once
          // the dialog has returned.
          columns = dialog.columns;
          row_difference =
              RowDifference(started.machine.Screen(), dialog, 0, EditedRow(c.shown, c.cursor_column, 13, 0));
        })
        .Wait(20)
        .Key(c.last_key);
    EXPECT_EQ(InputDialog(started.gui, 380, 130, 12, c.initial, "Printer"), c.expected);

    // Twelve characters plus one column for the cursor after a full text.
    EXPECT_EQ(columns, 13);
    EXPECT_EQ(row_difference, "");
    EXPECT_EQ(FirstDifference(before, started.machine.Screen()), "");
    const Window& after = started.gui.WindowTable[kDialogWindow];
    EXPECT_EQ(after.title, caller.title);
    EXPECT_EQ(after.columns, caller.columns);
    EXPECT_EQ(after.rows, caller.rows);
    EXPECT_EQ(after.x, caller.x);
    EXPECT_EQ(after.y, caller.y);
    EXPECT_EQ(after.colour, caller.colour);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(started.gui.SaveSlots[kTextEntrySlot].buffer.has_value());
    EXPECT_EQ(started.gui.SaveSlots[kTextEntrySlot].buffer->pixels, std::vector<uint8_t>{7});
  }
}

}  // namespace
}  // namespace tolvex

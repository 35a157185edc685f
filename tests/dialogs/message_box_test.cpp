#include "dialogs/message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui/borrowed_numbers.h"
#include "gui/buttons.h"
#include "gui/input.h"
#include "gui/windows.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/gui/colour_probes.h"
#include "tests/gui/scripted_input.h"
#include "tests/gui/started_gui.h"

namespace tolvex {
namespace {

using dialog_test::FirstDifference;
using dialog_test::PaintPattern;
using dialog_test::RegionDifference;
using dialog_test::Snapshot;

// The quit box: R = 200 + 16 + 8 * 13 = 320, B = 294; "Yes" spans 204-237, "No!" 284-317, both 274-288.
constexpr int kBoxX = 200, kBoxY = 250;
constexpr int kYesX = 215, kNoX = 295, kButtonY = 280;
// A single caption is centred: mid = 260, so a two-letter caption starts at 248.
constexpr int kSingleX = 255;
// A button of the screen behind the box, with a hotkey.
constexpr int kOtherX = 420, kOtherY = 105;

// The screen behind every box: a pattern, and a button of the screen with a hotkey; the pointer shown, as
// the launcher shows it.
void PrepareScreen(StartedGui& started) {
  PaintPattern(started.machine.Screen());
  MakeButton(started.gui, 5, 400, 100, 0, "Other", "x", kNoWindow);
  ShowPointer(started.gui);
}

class MessageBoxTest : public testing::Test {
 protected:
  MessageBoxTest() : started_(Scheme::Launcher) { PrepareScreen(started_); }
  HeadlessMachine& machine() { return started_.machine; }
  Gui& gui() { return started_.gui; }
  const ColourScheme& colours() { return started_.gui.colours; }

  StartedGui started_;
};

TEST_F(MessageBoxTest, QuitBoxIsDrawnAtItsGeometry) {
  const auto before = Snapshot(machine().Screen());
  Raster during;
  ScriptedInput script(machine());
  script.Wait(20).Do([&] { during = machine().Screen(); }).Wait(20).Key("Enter");
  MessageBox(gui(), kBoxX, kBoxY, "Sure to kuit?", "Yes", "No!", kAlertStyle);

  const ColourScheme& c = colours();
  const std::vector<Probe> probes = {
      {198, 260, Dark, "outline, left"},
      {321, 260, Dark, "outline, right (R + 1)"},
      {250, 249, Dark, "outline, top"},
      {250, 295, Dark, "outline, bottom (B + 1)"},
      {250, 250, Light, "panel top edge"},
      {199, 280, Light, "panel left edge"},
      {320, 280, Shadow, "panel right edge at R"},
      {250, 294, Shadow, "panel bottom edge at B"},
      {320, 250, Face, "top right corner, under neither edge"},
      {199, 294, Face, "bottom left corner, under neither edge"},
      {202, 271, Face, "face between the well and the buttons"},
      {250, 253, Shadow, "well top edge"},
      {203, 260, Shadow, "well left edge"},
      {250, 269, Light, "well bottom edge"},
      {316, 260, Light, "well right edge"},
      {206, 256, Dark, "well inside"},
      {204, 274, Light, "Yes, top left"},
      {237, 288, Shadow, "Yes, bottom right"},
      {284, 274, Light, "No!, top left"},
      {317, 288, Shadow, "No!, bottom right"},
  };
  ExpectProbes(gui(), during, 0, 0, probes);
  // Saved with the box but never painted: the row above the outline and the columns right of it.
  for (const auto& [x, y] : {std::pair{250, 248}, std::pair{322, 260}, std::pair{330, 304}}) {
    EXPECT_EQ(during.GetPixel(x, y), before[y * kScreenWidth + x]) << "(" << x << ", " << y << ")";
  }

  Raster text;
  text.SetFillStyle(kSolidFill, c.DarkColour);
  text.Bar(208, 258, 208 + 8 * 13 - 1, 265);
  text.SetColor(c.AlertColour);
  text.OutTextXY(208, 258, "Sure to kuit?");
  EXPECT_EQ(RegionDifference(text, during, 208, 258, 208 + 8 * 13 - 1, 265), "");
}

// Three lines at (200, 250): the well, the panel and the "Ok" button 20 pixels lower than one line's, the
// right edge set by the longest line (R = 200 + 16 + 8 * 21 = 384), and the screen as it was afterwards.
TEST_F(MessageBoxTest, SeveralLinesMakeATallerBox) {
  const auto before = Snapshot(machine().Screen());
  Raster during;
  Button ok;
  ScriptedInput script(machine());
  script.Wait(20)
      .Do([&] {
        during = machine().Screen();
        ok = gui().ButtonTable[kDialogOkButton];
      })
      .Wait(20)
      .Key("Enter");
  const std::string_view lines[] = {"first", "the longest line here", "third"};
  EXPECT_EQ(MessageBoxLines(gui(), kBoxX, kBoxY, lines, "Ok", "", kPlainStyle), 1);

  const ColourScheme& c = colours();
  const std::vector<Probe> probes = {
      {385, 280, Dark, "outline, right (R + 1)"},
      {250, 315, Dark, "outline, bottom (B + 1)"},
      {384, 280, Shadow, "panel right edge at R"},
      {250, 314, Shadow, "panel bottom edge at B"},
      {250, 289, Light, "well bottom edge, two lines lower"},
      {380, 280, Light, "well right edge"},
      {203, 285, Shadow, "well left edge down to its bottom"},
      {206, 286, Dark, "well inside, below the third line"},
      {250, 291, Face, "face between the well and the button"},
  };
  ExpectProbes(gui(), during, 0, 0, probes);
  EXPECT_EQ(ok.y1, 294);
  EXPECT_EQ(ok.x1, 200 + (384 - 200) / 2 - 4 * 3);

  Raster text;
  text.SetFillStyle(kSolidFill, c.DarkColour);
  text.Bar(208, 258, 208 + 8 * 21 - 1, 285);
  text.SetColor(c.LightColour);
  for (int i = 0; i < 3; ++i) {
    text.OutTextXY(208, 258 + 10 * i, lines[i]);
  }
  EXPECT_EQ(RegionDifference(text, during, 208, 258, 208 + 8 * 21 - 1, 285), "");
  EXPECT_EQ(FirstDifference(before, machine().Screen()), "");
}

TEST_F(MessageBoxTest, ButtonsAreDefinedWithTheirHotkeys) {
  // Copied by value while the box is up, because closing the box clears these table entries.
  Button yes, no;
  ScriptedInput script(machine());
  script.Wait(20)
      .Do([&] {
        yes = gui().ButtonTable[kDialogOkButton];
        no = gui().ButtonTable[kDialogNoButton];
      })
      .Wait(20)
      .Key("Enter");
  MessageBox(gui(), kBoxX, kBoxY, "Sure to kuit?", "Yes", "No!", kAlertStyle);

  EXPECT_EQ(yes.caption, "Yes");
  EXPECT_EQ(yes.x1, 204);
  EXPECT_EQ(yes.y1, 274);
  EXPECT_EQ(yes.window, -1);
  EXPECT_EQ(yes.hotkey, kCharEnter);
  EXPECT_EQ(no.caption, "No!");
  EXPECT_EQ(no.x1, 284);
  EXPECT_EQ(no.y1, 274);
  EXPECT_EQ(no.hotkey, kCharEscape);
}

// One way to answer the box. An empty caption leaves that button out, and answer is the expected
// return value: 1 for caption1, 0 for caption2 or the right mouse button.
struct AnswerCase {
  const char* name;
  const char* caption1;
  const char* caption2;
  std::function<void(ScriptedInput&)> act;
  uint8_t answer;
};

// Each case also shows that the box closes cleanly: the screen and the dispatcher's state as before the
// call, the box's buttons gone, the pointer shown.
TEST(MessageBoxAnswerTest, AnswersAndLeavesNoTrace) {
  // Each step is left 40 ms to settle, so that a click is over before the next one starts.
  const auto noise = [](ScriptedInput& s) {
    s.Click(100, 100).Wait(40);                 // nowhere
    s.Click(kOtherX, kOtherY).Wait(40);         // a button of the screen
    s.Type("x").Key("Tab").Key("F1").Wait(40);  // its hotkey, a key that is none, an extended key
    s.Click(250, 268).Wait(40);                 // the box's panel, off its buttons
    // A middle click right on Yes must not press it. With a single two-letter caption the button
    // starts at 248, so there the same click at 215 lands on the bare panel.
    s.Click(kYesX, kButtonY, 20, kMiddleButton).Wait(40);
  };
  // The answer depends on which caption the button came from, not on the key: Enter gives 1 when
  // caption1 is present and 0 when caption2 stands alone. The right mouse button gives 0 even over
  // Yes, and even when there is no second button.
  const AnswerCase cases[] = {
      {"Yes clicked", "Yes", "No!", [](ScriptedInput& s) { s.Click(kYesX, kButtonY); }, 1},
      {"Enter with two buttons", "Yes", "No!", [](ScriptedInput& s) { s.Key("Enter"); }, 1},
      {"No! clicked", "Yes", "No!", [](ScriptedInput& s) { s.Click(kNoX, kButtonY); }, 0},
      {"Escape with two buttons", "Yes", "No!", [](ScriptedInput& s) { s.Key("Escape"); }, 0},
      {"right button anywhere", "Yes", "No!", [](ScriptedInput& s) { s.Move(10, 10).Press(kRightButton); },
       0},
      {"right button over Yes", "Yes", "No!",
       [](ScriptedInput& s) { s.Move(kYesX, kButtonY).Press(kRightButton); }, 0},
      {"clicks elsewhere, other buttons and other keys, then Enter", "Yes", "No!",
       [&](ScriptedInput& s) {
         noise(s);
         s.Key("Enter");
       },
       1},
      {"Yes pressed but released outside, then Escape", "Yes", "No!",
       [](ScriptedInput& s) {
         // Moving off before the release cancels the press. Had the press alone counted, the box
         // would have returned 1 and left the Escape unread.
         s.Move(kYesX, kButtonY).Press().Wait(40).Move(100, 100).Wait(40).Release().Wait(40).Key("Escape");
       },
       0},
      {"caption1 only, clicked", "Ok", "", [](ScriptedInput& s) { s.Click(kSingleX, kButtonY); }, 1},
      {"caption1 only, Enter", "Ok", "", [](ScriptedInput& s) { s.Key("Enter"); }, 1},
      {"caption1 only, Escape and noise change nothing", "Ok", "",
       [&](ScriptedInput& s) {
         s.Key("Escape").Wait(40);
         noise(s);
         s.Key("Enter");
       },
       1},
      {"caption1 only, right button", "Ok", "", [](ScriptedInput& s) { s.Press(kRightButton); }, 0},
      {"caption2 only, clicked", "", "No", [](ScriptedInput& s) { s.Click(kSingleX, kButtonY); }, 0},
      {"caption2 only, Enter", "", "No", [](ScriptedInput& s) { s.Key("Enter"); }, 0},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGui fresh(Scheme::Launcher);
    PrepareScreen(fresh);
    fresh.gui.ClickedButton = 5;  // the button whose dispatch opened the box
    const auto before = Snapshot(fresh.machine.Screen());

    ScriptedInput script(fresh.machine);
    script.Wait(150);  // the alert's flash holds the clock for 100 ms before the box first polls
    c.act(script);
    uint8_t answer = 255;
    // The script throws when it has run out and the box still polls. Catching that here lets the
    // remaining cases run, and the continue skips the checks below, which describe a closed box.
    try {
      answer = MessageBox(fresh.gui, kBoxX, kBoxY, "Sure to kuit?", c.caption1, c.caption2, kAlertStyle);
    } catch (const ScriptedInput::Exhausted&) {
      ADD_FAILURE() << "the box is still open after the script's last step";
      continue;
    }
    EXPECT_EQ(answer, c.answer);

    // Needed beside the answer: if the middle click in noise had pressed Yes, the box would have
    // returned the expected 1 too, and the unread steps alone would tell the difference.
    EXPECT_TRUE(script.Done()) << "the box closed before the script's last step";
    EXPECT_EQ(FirstDifference(before, fresh.machine.Screen()), "");
    EXPECT_EQ(int{fresh.gui.ClickedButton}, 5);
    EXPECT_FALSE(fresh.gui.ModalButtonsOnly);
    EXPECT_FALSE(fresh.gui.SlidersSuspended);
    for (int number : {99, 100}) {
      EXPECT_FALSE(fresh.gui.ButtonTable[number].active) << "button " << number;
      EXPECT_EQ(fresh.gui.ButtonTable[number].caption, "") << "button " << number;
    }
    EXPECT_TRUE(fresh.gui.ButtonTable[5].active);
    EXPECT_TRUE(fresh.machine.Mouse().Visible());
  }
}

TEST(MessageBoxStyleTest, TextColourFollowsTheStyleAndTheRightEdgeReachesColumn132) {
  struct Case {
    BoxStyle style;
    uint8_t text_colour;
  };
  // The launcher's scheme: AlertColour 2, LightColour 1.
  constexpr uint8_t kCallersColour = 9;
  // The third style is neither of the two named ones, so the message keeps the drawing colour set
  // before the call. 9 differs from 1 and 2, which keeps the three outcomes apart.
  const Case cases[] = {
      {kAlertStyle, 2},
      {kPlainStyle, 1},
      {static_cast<BoxStyle>(7), kCallersColour},
  };
  // "Hi" at x 10 would end at 10 + 16 + 16 = 42; the panel still reaches 132, so "Ok" is centred on 71.
  for (const Case& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    StartedGui fresh(Scheme::Launcher);
    PrepareScreen(fresh);
    fresh.machine.Screen().SetColor(kCallersColour);
    const auto before = Snapshot(fresh.machine.Screen());
    Raster during;
    uint16_t ok_left = 0;
    ScriptedInput script(fresh.machine);
    script.Wait(20)
        .Do([&] {
          during = fresh.machine.Screen();
          ok_left = fresh.gui.ButtonTable[kDialogOkButton].x1;
        })
        .Wait(20)
        .Key("Enter");
    EXPECT_EQ(MessageBox(fresh.gui, 10, 100, "Hi", "Ok", "", c.style), 1);

    const ColourScheme& s = fresh.gui.colours;
    EXPECT_EQ(during.GetPixel(132, 120), s.ShadowColour) << "right edge at R = 132";
    EXPECT_EQ(during.GetPixel(133, 120), s.DarkColour) << "outline at R + 1";
    EXPECT_EQ(during.GetPixel(134, 120), before[120 * kScreenWidth + 134]);
    // The centre is (10 + 132) / 2 = 71, and a two-letter caption starts 4 * (2 + 1) = 12 pixels
    // to its left, at 59, just as 260 - 12 = 248 in the quit box.
    EXPECT_EQ(ok_left, 71 - 4 * 3);

    Raster text;
    text.SetFillStyle(kSolidFill, s.DarkColour);
    text.Bar(18, 108, 33, 115);
    text.SetColor(c.text_colour);
    text.OutTextXY(18, 108, "Hi");
    EXPECT_EQ(RegionDifference(text, during, 18, 108, 33, 115), "");
  }
}

// --- The Info note.

// A press goes unnoticed by the update that reads it; the update after that takes the note away.
void PressAndUpdate(StartedGui& started) {
  started.machine.Mouse().SetButtons(kLeftButton);
  UpdateMouse(started.gui, DoubleClicks::Skipped);
  UpdateMouse(started.gui, DoubleClicks::Skipped);
  started.machine.Mouse().SetButtons(0);
  UpdateMouse(started.gui, DoubleClicks::Skipped);
}

// The caller keeps a window in slot 10 and a buffer in save slot 20; the note borrows both.
class InfoPopupTest : public testing::Test {
 protected:
  // The caller's window is opened under the number the note itself uses, and copied by value,
  // because the note borrows that table entry.
  InfoPopupTest() : started_(Scheme::Launcher) {
    PaintPattern(machine().Screen());
    OpenWindow(gui(), 10, 5, 2, 20, 400, "Caller", 3);
    caller_window_ = gui().WindowTable[kDialogWindow];
    // Recognisable marks: one pixel of value 7, and a size of 1234 that does not match it. Getting
    // both back shows that the slot's contents were put aside and returned, not worked out anew.
    gui().SaveSlots[kPopupSlot].buffer = Image{1, 1, {7}};
    gui().SaveSlots[kPopupSlot].size = 1234;
  }
  HeadlessMachine& machine() { return started_.machine; }
  Gui& gui() { return started_.gui; }

  void ExpectCallersWindowBack() {
    const Window& w = gui().WindowTable[kDialogWindow];
    EXPECT_EQ(w.title, caller_window_.title);
    EXPECT_EQ(w.columns, caller_window_.columns);
    EXPECT_EQ(w.rows, caller_window_.rows);
    EXPECT_EQ(w.x, caller_window_.x);
    EXPECT_EQ(w.y, caller_window_.y);
    EXPECT_EQ(w.colour, caller_window_.colour);
  }
  void ExpectCallersSaveSlotBack() {
    const SaveSlot& slot = gui().SaveSlots[kPopupSlot];
    EXPECT_EQ(slot.size, 1234);
    ASSERT_TRUE(slot.buffer.has_value());
    EXPECT_EQ(slot.buffer->pixels, std::vector<uint8_t>{7});
  }

  StartedGui started_;
  Window caller_window_;
};

// With no button to wait for, the call answers 0 and leaves the note up. The window entry is
// handed back before the call returns, but the save slot stays borrowed until the note goes, with
// the caller's size of 1234 kept in PopupSlotBackup meanwhile.
TEST_F(InfoPopupTest, BothCaptionsEmptyShowTheNoteAndReturnAtOnce) {
  const auto before = Snapshot(machine().Screen());
  ScriptedInput script(machine());
  EXPECT_EQ(MessageBox(gui(), 300, 200, "Done", "", "", kPlainStyle), 0);

  EXPECT_EQ(script.Polls(), 0u) << "the note must not wait for input";
  EXPECT_TRUE(gui().popup.PopupShown);
  EXPECT_EQ(gui().popup.origin_x, 290);
  EXPECT_EQ(gui().popup.origin_y, 180);
  ExpectCallersWindowBack();
  EXPECT_EQ(gui().popup.PopupSlotBackup.size, 1234);

  // "Done" in a window of 6 columns at (300, 200), centred in column 1, light on dark.
  const ColourScheme& c = gui().colours;
  Raster text;
  text.SetFillStyle(kSolidFill, c.DarkColour);
  text.Bar(313, 217, 344, 225);
  text.SetColor(c.LightColour);
  text.OutTextXY(313, 218, "Done");
  EXPECT_EQ(RegionDifference(text, machine().Screen(), 313, 217, 344, 225), "");
  EXPECT_EQ(machine().Screen().GetPixel(300, 201), c.LightColour) << "the window frame's lit edge";

  // Updates without a press leave it up.
  for (int i = 0; i < 5; ++i) {
    UpdateMouse(gui(), DoubleClicks::Detected);
  }
  EXPECT_TRUE(gui().popup.PopupShown);
  EXPECT_NE(FirstDifference(before, machine().Screen()), "");

  machine().Mouse().SetButtons(kLeftButton);
  UpdateMouse(gui(), DoubleClicks::Skipped);
  EXPECT_TRUE(gui().popup.PopupShown) << "the update that reads the press leaves the note";
  UpdateMouse(gui(), DoubleClicks::Skipped);
  EXPECT_FALSE(gui().popup.PopupShown);
  EXPECT_EQ(FirstDifference(before, machine().Screen()), "");
  ExpectCallersSaveSlotBack();
  ExpectCallersWindowBack();
}

// Whatever the note draws has to lie inside the area it saved, or part of it would stay on the
// screen. The longest text is 34 characters, 272 pixels; at (5, 5) the offsets of 10 left and 20
// up seen in the test above would give an origin of (-5, -15), off the screen.
TEST(InfoPopupDismissalTest, PutsBackTheWholeNote) {
  struct Case {
    int x, y;
    const char* text;
  };
  // Texts under two characters still get a four-column window, wider than the text alone would need.
  const Case cases[] = {
      {300, 200, "Done"},
      {300, 200, "!"},
      {300, 200, ""},
      {150, 150, "Not enough room for this directory"},
      {5, 5, "Near the corner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" at (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                 ")");
    StartedGui fresh(Scheme::Launcher);
    PaintPattern(fresh.machine.Screen());
    const auto before = Snapshot(fresh.machine.Screen());
    InfoPopup(fresh.gui, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), c.text, kAlertStyle);
    // Without this, a note that drew nothing would pass the comparison after the press.
    EXPECT_NE(FirstDifference(before, fresh.machine.Screen()), "") << "nothing drawn";

    PressAndUpdate(fresh);
    EXPECT_FALSE(fresh.gui.popup.PopupShown);
    EXPECT_EQ(FirstDifference(before, fresh.machine.Screen()), "");
  }
}

// The second note is placed close to the first, and one press must bring back the original screen.
// If the second were to save the screen or the slot with the first still up, the first note would
// reappear, or the slot would come back without the caller's pixel 7.
TEST_F(InfoPopupTest, ASecondNoteReplacesTheFirst) {
  const auto before = Snapshot(machine().Screen());
  InfoPopup(gui(), 100, 100, "First", kPlainStyle);
  InfoPopup(gui(), 120, 110, "Second", kPlainStyle);
  PressAndUpdate(started_);

  EXPECT_FALSE(gui().popup.PopupShown);
  EXPECT_EQ(FirstDifference(before, machine().Screen()), "");
  ExpectCallersSaveSlotBack();
  ExpectCallersWindowBack();
}

}  // namespace
}  // namespace tolvex

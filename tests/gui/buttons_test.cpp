/*
 * Checks how buttons are measured, drawn, hit and reported, by reading pixels back from the test
 * machine's screen and feeding its mouse and keyboard. MakeButton fills an entry of ButtonTable
 * and draws it, and the drawing tests then probe points given relative to the button's top left
 * corner. The hit tests set the mouse state directly and ask FindHitButton. The tests of whole
 * clicks queue a ScriptedInput, run PollEvents and read ClickedButton, which holds its result for
 * one pass, so it has to be read before the next one.
 */
#include "gui/buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/borrowed_numbers.h"
#include "gui/input.h"
#include "gui/windows.h"
#include "tests/gui/colour_probes.h"
#include "tests/gui/scripted_input.h"
#include "tests/gui/started_gui.h"
#include "tests/gui/text_probe.h"

namespace tolvex {
namespace {

// The edges of a button from (0, 0) to (25, 14), raised.
const std::vector<Probe> kRaisedEdges = {
    {0, 0, Light, "top left"},
    {24, 0, Light, "top edge, last pixel"},
    {25, 0, Face, "top right corner, under neither edge"},
    {25, 1, Shadow, "right edge, first pixel"},
    {25, 14, Shadow, "bottom right"},
    {1, 14, Shadow, "bottom edge, last pixel"},
    {0, 14, Face, "bottom left corner, under neither edge"},
    {0, 13, Light, "left edge, last pixel"},
    {2, 2, Face, "face"},
};

// Adds one point just outside each side, to catch drawing that spills over. The screen must have
// been filled with kBackground before the button was made.
std::vector<Probe> RaisedOnBackground() {
  std::vector<Probe> probes = kRaisedEdges;
  probes.insert(probes.end(), {
                                  {-1, 0, Background, "left of the button"},
                                  {0, -1, Background, "above the button"},
                                  {26, 14, Background, "right of the button"},
                                  {25, 15, Background, "below the button"},
                              });
  return probes;
}

// The same button pressed: drawn over the raised one, so the two corners no edge covers keep the face.
const std::vector<Probe> kPressedProbes = {
    {0, 0, Shadow, "top left"},
    {24, 0, Shadow, "top edge, last pixel"},
    {25, 0, Face, "top right corner, kept"},
    {25, 1, Face, "right edge"},
    {25, 14, Face, "bottom right"},
    {1, 14, Face, "bottom edge"},
    {0, 14, Face, "bottom left corner, kept"},
    {0, 13, Shadow, "left edge, last pixel"},
    {1, 1, Dark, "sunken face, top left"},
    {24, 13, Dark, "sunken face, bottom right"},
};

// Coordinates are inclusive. The right edge is x1 plus 8 pixels for each character plus 9, here
// 100 + 16 + 9 = 125, and the bottom edge is y1 + 14.
TEST(MakeButton, OkSpansTwentySixByFifteen) {
  StartedGui t;
  FillScreen(t.gui, kBackground);
  MakeButton(t.gui, 7, 100, 50, 0, "Ok", "", kNoWindow);
  const Button& b = t.gui.ButtonTable[7];
  EXPECT_EQ(b.x1, 100);
  EXPECT_EQ(b.y1, 50);
  EXPECT_EQ(b.x2, 125);
  EXPECT_EQ(b.y2, 64);
  EXPECT_EQ(b.hotkey, kNoHotkey);
  EXPECT_EQ(b.window, kNoWindow);
  EXPECT_TRUE(b.active);
  ExpectProbes(t, 100, 50, RaisedOnBackground());
  ExpectShadowedText(t.machine.Screen(), "Ok", 105, 54, t.gui.colours.LightColour, t.gui.colours.DarkColour,
                     t.gui.colours.FaceColour);
  // The drawing colour left behind is checked too, because it is state that outlives the call.
  EXPECT_EQ(t.machine.Screen().Color(), t.gui.colours.LightColour);
}

TEST(MakeButton, HotkeyIsTheFirstCharacter) {
  StartedGui t;
  MakeButton(t.gui, 1, 0, 0, 0, "Exit", std::string(kEscapeHotkey) + "ignored", kNoWindow);
  EXPECT_EQ(t.gui.ButtonTable[1].hotkey, kCharEscape);
}

// The width comes from the caption before it is cut: 90 characters put x2 at 100 + 720 + 9 = 829,
// while the table keeps the first 80 characters.
TEST(MakeButton, WidthZeroTakesTheWholeCaptionButStoresEighty) {
  StartedGui t;
  const std::string caption(90, 'c');
  MakeButton(t.gui, 2, 100, 10, 0, caption, "", kNoWindow);
  EXPECT_EQ(t.gui.ButtonTable[2].x2, 100 + 8 * 90 + 9);
  EXPECT_EQ(t.gui.ButtonTable[2].caption, caption.substr(0, 80));
}

TEST(DrawButton, CaptionCentredWithItsShadowOnePixelRightAndDown) {
  struct Case {
    const char* caption;
    uint16_t width;
    int tx_from_x1;
  };
  // The caption starts 5 pixels in, plus half the spare width at 8 pixels a character. "Ok" in
  // width 4 has 16 spare pixels and starts at 5 + 8 = 13; "abc" in width 4 has 8 and starts at 9.
  // Width 0 means the caption's own length, so nothing is spare.
  const Case cases[] = {{"Ok", 0, 5}, {"Ok", 4, 13}, {"abc", 5, 13}, {"abc", 4, 9}, {"abcdef", 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.caption + "\", width " + std::to_string(c.width));
    StartedGui t;
    MakeButton(t.gui, 3, 200, 300, c.width, c.caption, "", kNoWindow);
    ExpectShadowedText(t.machine.Screen(), c.caption, 200 + c.tx_from_x1, 304, t.gui.colours.LightColour,
                       t.gui.colours.DarkColour, t.gui.colours.FaceColour);
  }
}

// Two characters too long: the centring difference wraps in 16 bits and the caption lands off the screen.
TEST(DrawButton, ACaptionTooLongForItsButtonIsNotDrawnOverItsNeighbours) {
  StartedGui t;
  FillScreen(t.gui, kBackground);
  MakeButton(t.gui, 3, 200, 300, 2, "abcd", "", kNoWindow);
  // The inside of the button without its edges, which span 200 to 225 and 300 to 314. Any caption
  // pixel here would differ from the face.
  for (int y = 301; y < 314; ++y) {
    for (int x = 201; x < 225; ++x) {
      ASSERT_EQ(t.Pixel(x, y), t.gui.colours.FaceColour) << "(" << x << ", " << y << ")";
    }
  }
  // From the first pixel right of the button to the end of the row, at a height where a caption
  // would have been drawn.
  for (int x = 226; x < 640; ++x) {
    ASSERT_EQ(t.Pixel(x, 305), kBackground) << "(" << x << ", 305)";
  }
}

TEST(DrawButtonDown, SunkenWithTheCaptionWhereItsShadowWas) {
  StartedGui t;
  FillScreen(t.gui, kBackground);
  MakeButton(t.gui, 7, 100, 50, 0, "Ok", "", kNoWindow);
  DrawButtonDown(t.gui, 7);
  ExpectProbes(t, 100, 50, kPressedProbes);
  // The caption moves from (105, 54) to (106, 55). Shadow and sunken face share DarkColour, so the
  // shadow can't be told from the face.
  ExpectShadowedText(t.machine.Screen(), "Ok", 106, 55, t.gui.colours.LightColour, t.gui.colours.DarkColour,
                     t.gui.colours.DarkColour);
  EXPECT_EQ(t.machine.Screen().Color(), t.gui.colours.LightColour);
  // Drawing the raised button again has to cover all traces of the pressed one, including the old
  // caption position.
  DrawButton(t.gui, 7);
  ExpectProbes(t, 100, 50, RaisedOnBackground());
}

// Window 3 at (200, 100): button 4 at (10, 8) is drawn at (214, 124) and hit one row lower.
struct WindowButton : testing::Test {
  // The window is opened before the button, which is drawn on top of it. The button's place is the
  // window's corner plus its own plus (4, 16): 200 + 10 + 4 = 214 and 100 + 8 + 16 = 124.
  WindowButton() {
    FillScreen(t.gui, kBackground);
    OpenWindow(t.gui, 3, 20, 5, 200, 100, "W", kAreaColour);
    MakeButton(t.gui, 4, 10, 8, 0, "Go", "", 3);
  }
  // Asks once, with the left button held and without going through PollEvents, so nothing is drawn
  // as pressed. The mouse stays in this state after the call.
  int16_t HitAt(int x, int y) {
    t.machine.Mouse().MoveTo(x, y);
    t.machine.Mouse().SetButtons(kLeftButton);
    return FindHitButton(t.gui, Hotkeys::LeftWaiting);
  }
  StartedGui t;
};

TEST_F(WindowButton, DrawnAtFourAndSixteen) {
  ExpectProbes(t, 214, 124, kRaisedEdges);
  // Around this button lies the window's area and not the screen background, so RaisedOnBackground
  // would not fit here.
  ExpectProbes(t, 214, 124,
               {{-1, 0, Area, "left of the button"},
                {0, -1, Area, "above the button"},
                {26, 14, Area, "right of the button"},
                {25, 15, Area, "below the button"}});
  ExpectShadowedText(t.machine.Screen(), "Go", 219, 128, t.gui.colours.LightColour, t.gui.colours.DarkColour,
                     t.gui.colours.FaceColour);
}

TEST_F(WindowButton, HitAtFourAndSeventeen) {
  struct Case {
    int x, y;
    int16_t hit;
  };
  // Columns 214 to 239 match the drawing, but the rows that hit are 125 to 139 while those drawn
  // are 124 to 138. The top drawn row therefore misses, and the row just below the button hits.
  const Case cases[] = {
      {214, 124, -1}, {214, 125, 4},  {226, 131, 4},  {239, 138, 4},
      {239, 139, 4},  {239, 140, -1}, {213, 130, -1}, {240, 130, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitAt(c.x, c.y), c.hit) << "pointer at (" << c.x << ", " << c.y << ")";
  }
}

TEST_F(WindowButton, DeleteErasesTheStoredRectangleWithoutTheOffset) {
  // The button was made without a hotkey; giving it one lets the test tell a kept value from a
  // reset one.
  t.gui.ButtonTable[4].hotkey = 'g';
  DeleteButton(t.gui, 4, Erase::Yes);
  // The stored corners are (10, 8) and (35, 22), relative to the window. They are used here as
  // screen coordinates, so the filled area lies outside the window.
  EXPECT_EQ(t.Pixel(10, 8), t.gui.colours.DarkColour);
  EXPECT_EQ(t.Pixel(35, 22), t.gui.colours.DarkColour);
  EXPECT_EQ(t.Pixel(36, 22), kBackground);
  EXPECT_EQ(t.Pixel(214, 124), t.gui.colours.LightColour) << "the drawn button stays on the screen";
  const Button& b = t.gui.ButtonTable[4];
  EXPECT_EQ(b.x1 + b.y1 + b.x2 + b.y2, 0);
  EXPECT_TRUE(b.caption.empty());
  EXPECT_FALSE(b.active);
  EXPECT_EQ(b.window, 3) << "window and hotkey are kept";
  EXPECT_EQ(b.hotkey, 'g');
  EXPECT_EQ(HitAt(214, 125), -1);
}

TEST(DeleteButton, WithoutEraseLeavesTheScreen) {
  StartedGui t;
  MakeButton(t.gui, 7, 100, 50, 0, "Ok", "", kNoWindow);
  // Taken after MakeButton, which draws. An unchanged generation afterwards means that nothing was
  // drawn.
  const uint64_t generation = t.machine.Screen().Generation();
  DeleteButton(t.gui, 7, Erase::No);
  EXPECT_EQ(t.machine.Screen().Generation(), generation);
  EXPECT_FALSE(t.gui.ButtonTable[7].active);
}

TEST(FindHitButton, ScreenButtonsAreHitAsDrawn) {
  struct Case {
    int x, y;
    uint8_t buttons;
    int16_t hit;
  };
  // Both corners belong to the button, and one pixel beyond an edge misses. The button state has
  // to equal kLeftButton; the other values listed miss even with the pointer inside.
  const Case cases[] = {
      {100, 50, kLeftButton, 7},  {125, 64, kLeftButton, 7},    {100, 49, kLeftButton, -1},
      {125, 65, kLeftButton, -1}, {126, 60, kLeftButton, -1},   {110, 55, kRightButton, -1},
      {110, 55, 3, -1},           {110, 55, kMiddleButton, -1}, {110, 55, 0, -1},
  };
  for (const Case& c : cases) {
    StartedGui t;
    MakeButton(t.gui, 7, 100, 50, 0, "Ok", "", kNoWindow);
    t.machine.Mouse().MoveTo(c.x, c.y);
    t.machine.Mouse().SetButtons(c.buttons);
    EXPECT_EQ(FindHitButton(t.gui, Hotkeys::LeftWaiting), c.hit)
        << "pointer at (" << c.x << ", " << c.y << "), buttons " << int{c.buttons};
  }
}

// Buttons 3 and 5 overlap between x 110 and 141; both answer to 'x'. kDialogNoButton is the message box's.
struct Overlapping : testing::Test {
  // A width counts characters, so button 3 spans x 100 to 141 and button 5 spans 110 to 135. A
  // pointer at x 115 is in both, one at 105 in button 3 alone.
  Overlapping() {
    MakeButton(t.gui, 3, 100, 100, 4, "AAAA", "x", kNoWindow);
    MakeButton(t.gui, 5, 110, 100, 2, "BB", "x", kNoWindow);
    MakeButton(t.gui, kDialogNoButton, 300, 100, 2, "Ok", "o", kNoWindow);
  }
  // A click through PollEvents: the button the passes report, or -1.
  int16_t Mouse(int x, int y) {
    ScriptedInput input(t.machine);
    input.Click(x, y);
    int16_t clicked = -1;
    do {
      PollEvents(t.gui, Hotkeys::Click);
      // A later pass resets ClickedButton, so the number is kept as soon as it appears while the
      // script plays to its end.
      if (t.gui.ClickedButton >= 0) {
        clicked = t.gui.ClickedButton;
      }
    } while (!input.Done());
    return clicked;
  }
  // One typed key, one pass.
  int16_t Key(Keystroke key) {
    // A single pass takes a single character from the keyboard. The tests that count passes or
    // look for leftover keys depend on this.
    ScriptedInput input(t.machine);
    input.Key(key);
    PollEvents(t.gui, Hotkeys::Click);
    return t.gui.ClickedButton;
  }
  StartedGui t;
};

TEST_F(Overlapping, TheHigherNumberWinsForTheMouseAndForHotkeys) {
  EXPECT_EQ(Mouse(115, 105), 5);
  EXPECT_EQ(Mouse(105, 105), 3);
  EXPECT_EQ(Key(Keystroke{'x', 0x2d}), 5);
  // With button 5 inactive the search goes on to button 3, for the pointer as for the hotkey.
  SetButtonsActive(t.gui, 5, 5, false);
  EXPECT_EQ(Mouse(115, 105), 3);
  EXPECT_EQ(Key(Keystroke{'x', 0x2d}), 3);
}

TEST_F(Overlapping, OnlyTheModalButtonsWhileTheMessageBoxIsOpen) {
  // Buttons 3 and 5 stay active in the table; this flag alone keeps them from being reported,
  // while kDialogNoButton still answers to both mouse and key.
  t.gui.ModalButtonsOnly = true;
  EXPECT_EQ(Mouse(105, 105), -1);
  EXPECT_EQ(Key(Keystroke{'x', 0x2d}), -1);
  EXPECT_FALSE(KeyWaiting(t.gui)) << "the hotkey is used up without effect";
  EXPECT_EQ(Mouse(305, 105), kDialogNoButton);
  EXPECT_EQ(Key(Keystroke{'o', 0x18}), kDialogNoButton);
}

TEST_F(Overlapping, KeysAreTakenOneAtATimeAndAlwaysUsedUp) {
  struct Case {
    const char* what;
    Keystroke key;
    int16_t hit;
  };
  const Case cases[] = {
      {"a matching hotkey", {'x', 0x2d}, 5},
      {"no case folding", {'X', 0x2d}, -1},
      {"no button has it", {'q', 0x10}, -1},
      {"byte 255 is no hotkey, though buttons without one store it", {kNoHotkey, kScanNone}, -1},
  };
  // Its empty hotkey is stored as kNoHotkey, so the last case has a button that a plain comparison
  // of bytes would match.
  MakeButton(t.gui, 8, 400, 400, 0, "none", "", kNoWindow);
  for (const Case& c : cases) {
    EXPECT_EQ(Key(c.key), c.hit) << c.what;
    EXPECT_FALSE(KeyWaiting(t.gui)) << c.what;
  }
}

TEST_F(Overlapping, AnExtendedKeyIsMatchedInTwoPasses) {
  // The hotkey of an extended key is the character with the same value as its scan code, here 'H'.
  // The first pass uses up the 0, and the second reads the scan code as if it were a character.
  MakeButton(t.gui, 6, 400, 400, 0, "H", "H", kNoWindow);
  EXPECT_EQ(Key(Keystroke{0, 'H'}), -1) << "the character 0 first";
  PollEvents(t.gui, Hotkeys::Click);
  EXPECT_EQ(t.gui.ClickedButton, 6) << "then the scan code";
}

TEST_F(Overlapping, KeysAreLeftAloneWhenNotAskedForOrWhileAButtonIsDown) {
  // The one key has to survive both calls: the first does not ask for hotkeys, the second does but
  // finds the right button down.
  t.machine.Keys().Push(Keystroke{'x', 0x2d});
  t.machine.Mouse().SetButtons(0);
  EXPECT_EQ(FindHitButton(t.gui, Hotkeys::LeftWaiting), -1);
  t.machine.Mouse().SetButtons(kRightButton);
  EXPECT_EQ(FindHitButton(t.gui, Hotkeys::Click), -1);
  EXPECT_TRUE(KeyWaiting(t.gui));
}

TEST(SetButtonsActive, ARangeWithinTheTable) {
  struct Case {
    uint16_t first, last;
    bool active;
    int first_changed, last_changed;  // -1: none
  };
  // The table ends at button 100, so a last number beyond it is cut to 100. A range that starts
  // past the end, or whose first is above its last, changes nothing.
  const Case cases[] = {
      {0, 100, true, 0, 100},   {5, 5, true, 5, 5},       {6, 5, true, -1, -1},
      {98, 500, true, 98, 100}, {101, 200, true, -1, -1},
  };
  for (const Case& c : cases) {
    StartedGui t;
    SetButtonsActive(t.gui, c.first, c.last, c.active);
    // Buttons outside the range are checked as well; this relies on all of them being inactive in
    // a freshly started GUI.
    for (int n = 0; n < kButtonCount; ++n) {
      const bool changed = c.first_changed >= 0 && n >= c.first_changed && n <= c.last_changed;
      EXPECT_EQ(t.gui.ButtonTable[n].active, changed) << c.first << " to " << c.last << ", button " << n;
    }
  }
}

// PollEvents, driven like a person would: the input arrives on the virtual clock while the pass polls.
struct Dispatch : testing::Test {
  Dispatch() { MakeButton(t.gui, 7, 100, 50, 0, "Ok", "o", kNoWindow); }
  void Pass() { PollEvents(t.gui, Hotkeys::Click); }
  // A point inside the button but above its caption, which starts at row 54. It shows FaceColour
  // when raised and DarkColour when pressed.
  uint8_t Face() const { return t.Pixel(110, 52); }
  StartedGui t;
  // Declared after t because it is built from t.machine, and members are initialised in the order
  // of their declaration.
  ScriptedInput input{t.machine};
};

TEST_F(Dispatch, ReleasedOutsideIsNoClickButTheButtonWasPressed) {
  // The colour has to be sampled by the script itself: when Pass returns, the mouse button is up
  // and the drawing is raised again. The sample comes after the pointer has left, so the button
  // stays sunken while held.
  uint8_t face_while_held = 255;
  input.Move(110, 55)
      .Press()
      .Wait(50)
      .Move(300, 300)
      .Wait(30)
      .Do([&] { face_while_held = Face(); })
      .Release();
  Pass();
  EXPECT_EQ(face_while_held, t.gui.colours.DarkColour) << "drawn pressed while held";
  EXPECT_EQ(Face(), t.gui.colours.FaceColour) << "raised again";
  EXPECT_EQ(t.gui.ClickedButton, -1);
  EXPECT_TRUE(input.Done()) << "the pass returned only after the release";
}

TEST_F(Dispatch, ReleasedInsideAfterSecondsIsAClick) {
  input.Move(110, 55).Press().Wait(3000).Release();
  Pass();
  EXPECT_EQ(t.gui.ClickedButton, 7);
  EXPECT_TRUE(input.Done());
  EXPECT_EQ(t.gui.MouseButtons, 0);
  EXPECT_EQ(Face(), t.gui.colours.FaceColour);
}

TEST_F(Dispatch, WaitsForEveryButtonToBeUp) {
  // The press starts with the left button alone, so the right one joining later does not cancel
  // the click. The pass still holds on for the 500 ms in which only the right button is down.
  input.Move(110, 55).Press(kLeftButton).Wait(20).Press(kRightButton).Wait(20).Release(kLeftButton).Wait(500);
  input.Release(kRightButton);
  Pass();
  EXPECT_TRUE(input.Done());
  EXPECT_EQ(t.gui.ClickedButton, 7);
}

TEST_F(Dispatch, AHotkeyClicksAtOnceWithoutThePressedDrawing) {
  input.Key(Keystroke{'o', 0x18});
  const uint64_t generation = t.machine.Screen().Generation();
  Pass();
  EXPECT_EQ(t.gui.ClickedButton, 7);
  EXPECT_EQ(t.machine.Screen().Generation(), generation) << "nothing drawn";
  // The key was used up by the first pass, so this one has nothing to report and clears the
  // number.
  Pass();
  EXPECT_EQ(t.gui.ClickedButton, -1) << "reported in one pass only";
}

TEST_F(Dispatch, RightOrBothButtonsAreNoClick) {
  for (const uint8_t buttons : {uint8_t{kRightButton}, uint8_t{kLeftButton | kRightButton}}) {
    // Each button state gets its own GUI and script, so that neither run can affect the other.
    StartedGui fresh;
    MakeButton(fresh.gui, 7, 100, 50, 0, "Ok", "o", kNoWindow);
    ScriptedInput script(fresh.machine);
    // Sets the whole state in one event. Pressing left and then right would begin as a plain left
    // press, which does count as a click.
    script.Move(110, 55).Buttons(buttons).Wait(30).Buttons(0);
    const uint64_t generation = fresh.machine.Screen().Generation();
    while (!script.Done()) {
      PollEvents(fresh.gui, Hotkeys::Click);
      EXPECT_EQ(fresh.gui.ClickedButton, -1) << "buttons " << int{buttons};
    }
    EXPECT_EQ(fresh.machine.Screen().Generation(), generation) << "buttons " << int{buttons};
  }
}

TEST_F(Dispatch, InactiveButtonsAreDrawnButNeverReported) {
  SetButtonsActive(t.gui, 7, 7, false);
  EXPECT_EQ(Face(), t.gui.colours.FaceColour);
  input.Click(110, 55).Wait(20).Key(Keystroke{'o', 0x18});
  // The script can be done while its key still waits in the keyboard, so the loop also runs until
  // the key is taken.
  while (!input.Done() || KeyWaiting(t.gui)) {
    Pass();
    EXPECT_EQ(t.gui.ClickedButton, -1);
  }
}

TEST_F(Dispatch, AClickGivesOneShowMoreThanItHid) {
  ShowPointer(t.gui);  // the launcher shows the pointer once after start-up
  // Leaves the pointer one show short of visible. The hotkey doesn't change that, while the
  // click's extra show brings the pointer back.
  HidePointer(t.gui);
  input.Key(Keystroke{'o', 0x18});
  Pass();
  EXPECT_FALSE(t.machine.Mouse().Visible()) << "a hotkey leaves the pointer as it was";
  input.Wait(20).Click(110, 55);
  while (!input.Done()) {
    Pass();
  }
  // The pass that handles the click returns after the release, when the script is done. The loop
  // ends there, before another pass could clear the number.
  EXPECT_EQ(t.gui.ClickedButton, 7);
  EXPECT_TRUE(t.machine.Mouse().Visible());
}

TEST_F(Dispatch, ALaterPassAfterAClickReportsNothing) {
  input.Click(110, 55);
  // One pass covers both press and release, so the next finds no button down.
  Pass();
  ASSERT_EQ(t.gui.ClickedButton, 7);
  Pass();
  EXPECT_EQ(t.gui.ClickedButton, -1);
}

}  // namespace
}  // namespace tolvex

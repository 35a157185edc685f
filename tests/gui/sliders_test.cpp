/*
 * Exercises sliders from their first drawing to the mouse input that moves them. The direct tests
 * make a slider, set its value, range or thumb position, and compare the table entry with the
 * pixels on screen. The input tests queue moves and presses in a ScriptedInput first and then call
 * PollEvents, because the script is delivered while the program polls the mouse. Two pieces of
 * state link the steps: the thumb's start and length in SliderTable, which each calculation reads
 * and may change, and ActiveSlider, which holds the number of the slider in use or -1.
 */
#include "gui/sliders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/buttons.h"
#include "gui/input.h"
#include "gui/windows.h"
#include "tests/gui/colour_probes.h"
#include "tests/gui/scripted_input.h"
#include "tests/gui/started_gui.h"

namespace tolvex {
namespace {

// Both corners are inclusive, so this is the full 640 by 480 screen. Tests take one image before
// an action and one after it to prove that nothing was drawn.
Image WholeScreen(const StartedGui& t) {
  return t.machine.Screen().GetImage(0, 0, 639, 479);
}

TEST(MakeSlider, HorizontalFrameTrackAndThumb) {
  StartedGui t;
  FillScreen(t.gui, kBackground);
  MakeSlider(t.gui, 1, 100, 300, 50, 15, 1, SliderKind::Horizontal, kNoWindow);
  // Probe positions are offsets from the slider's own x and y, so {54, 11} is the pixel at (154,
  // 311). The negative ones show that the frame lies outside the given position: a slider needs 4
  // pixels free to its left and 3 above.
  ExpectProbes(t, 100, 300,
               {
                   {-3, -2, Face, "face outline, top left"},
                   {53, -2, Face, "face outline, top right"},
                   {-3, 10, Face, "face outline, bottom left"},
                   {53, 10, Face, "face outline, bottom right"},
                   {54, -3, Face, "joint pixel, top right"},
                   {52, -1, Face, "joint pixel inside the top right"},
                   {-2, 9, Face, "joint pixel inside the bottom left"},
                   {-4, -3, Light, "light outline, top left"},
                   {53, -3, Light, "light outline, top right"},
                   {-4, 9, Light, "light outline over its joint pixel"},
                   {-4, 10, Background, "bottom left corner, left alone"},
                   {54, -2, Background, "top right, left alone"},
                   {-1, 9, Light, "inner light edge, bottom left"},
                   {52, 9, Light, "inner light corner"},
                   {52, 0, Light, "inner light edge, top"},
                   {-4, 11, Shadow, "shadow outline, bottom left"},
                   {54, 11, Shadow, "shadow outline, bottom right"},
                   {54, -1, Shadow, "shadow outline, top"},
                   {-2, -1, Shadow, "inner shadow corner"},
                   {-2, 8, Shadow, "inner shadow edge, bottom"},
                   {51, -1, Shadow, "inner shadow edge, right end"},
                   {-1, 0, Dark, "track, top left"},
                   {51, 8, Dark, "track, bottom right"},
                   // maximum 15 > page 1: the thumb is 50 / 14 = 3.57, rounded 4 long
                   {0, 1, Light, "thumb, top left"},
                   {4, 7, Light, "thumb, bottom right"},
                   {5, 1, Dark, "right of the thumb"},
                   {0, 0, Dark, "above the thumb"},
                   {0, 8, Dark, "below the thumb"},
               });
  // A length is the distance between the first and last pixel, both of which are painted: a thumb
  // at 100 with length 4 covers columns 100 to 104, and a track of length 50 ends at 150.
  const Slider& s = t.gui.SliderTable[1];
  EXPECT_EQ(s.end, 150);
  EXPECT_EQ(s.thumb_length, 4);
  EXPECT_EQ(s.thumb_x, 100);
  EXPECT_EQ(s.thumb_y, 300);
  EXPECT_TRUE(s.active);
}

TEST(MakeSlider, VerticalFrameTrackAndThumb) {
  StartedGui t;
  FillScreen(t.gui, kBackground);
  MakeSlider(t.gui, 2, 300, 100, 50, 15, 1, SliderKind::Vertical, kNoWindow);
  // The thumb and track are the horizontal ones with x and y swapped, but the corners of the frame
  // are not. The swapped twin of (10, -4), a face pixel here, is background on a horizontal
  // slider, so this table cannot be derived from the other one.
  ExpectProbes(t, 300, 100,
               {
                   {-2, -3, Face, "face outline, top left"},
                   {10, -3, Face, "face outline, top right"},
                   {-2, 53, Face, "face outline, bottom left"},
                   {10, 53, Face, "face outline, bottom right"},
                   {10, -4, Face, "joint pixel, top right"},
                   {-1, 52, Face, "joint pixel inside the bottom left"},
                   {9, -2, Face, "joint pixel inside the top right"},
                   {-3, 54, Face, "joint pixel, bottom left"},
                   {-3, -4, Light, "light outline, top left"},
                   {9, -4, Light, "light outline, top right"},
                   {-3, 53, Light, "light outline, bottom left"},
                   {9, 52, Light, "inner light corner"},
                   {9, -1, Light, "inner light edge, top"},
                   {0, 52, Light, "inner light edge, left end"},
                   {11, 54, Shadow, "shadow outline, bottom right"},
                   {11, -4, Shadow, "shadow outline, top right"},
                   {-2, 54, Shadow, "shadow outline, bottom left"},
                   {-1, -2, Shadow, "inner shadow corner"},
                   {8, -2, Shadow, "inner shadow edge, right end"},
                   {-1, 51, Shadow, "inner shadow edge, bottom"},
                   {0, -1, Dark, "track, top left"},
                   {8, 51, Dark, "track, bottom right"},
                   {1, 0, Light, "thumb, top left"},
                   {7, 4, Light, "thumb, bottom right"},
                   {1, 5, Dark, "below the thumb"},
                   {0, 0, Dark, "left of the thumb"},
                   {8, 0, Dark, "right of the thumb"},
               });
  EXPECT_EQ(t.gui.SliderTable[2].end, 150);
}

TEST(MakeSlider, RelativeToAWindowSitsInItsTextArea) {
  StartedGui t;
  OpenWindow(t.gui, 2, 30, 4, 40, 60, "W", 0);
  MakeSlider(t.gui, 3, 10, 5, 80, 10, 1, SliderKind::Horizontal, 2);
  // The position given was (10, 5), so the window's text area starts at (48, 80). The end is
  // counted from the final x: 58 + 80 = 138.
  EXPECT_EQ(t.gui.SliderTable[3].x, 58);
  EXPECT_EQ(t.gui.SliderTable[3].y, 85);
  EXPECT_EQ(t.gui.SliderTable[3].end, 138);
}

TEST(MakeSlider, PageAtLeastTheMaximumKeepsTheFullLengthThumb) {
  StartedGui t;
  FillScreen(t.gui, kBackground);
  MakeSlider(t.gui, 1, 100, 300, 50, 5, 5, SliderKind::Horizontal, kNoWindow);
  // The usual division by maximum - page would be 50 / 0 here, so the thumb takes the track's
  // whole length instead.
  EXPECT_EQ(t.gui.SliderTable[1].thumb_length, 50);
  ExpectProbes(t, 100, 300,
               {
                   {0, 2, Light, "thumb, top left"},
                   {50, 7, Light, "thumb, bottom right"},
                   {0, 1, Dark, "track above the thumb"},
                   {51, 8, Dark, "track, bottom right"},
                   {0, 0, Background, "the track's top row is painted only by later drawings"},
               });
  // Any later drawing uses the normal rows, with the track from row 0 and the thumb from row 1.
  // The full-length thumb has no room to move, so its start stays at 100 whatever the value.
  SetSliderValue(t.gui, 1, 2);
  EXPECT_EQ(t.gui.SliderTable[1].thumb_x, 100);
  EXPECT_EQ(t.gui.SliderTable[1].thumb_length, 50);
  ExpectProbes(t, 100, 300, {{0, 1, Light, "thumb"}, {50, 7, Light, "thumb end"}, {0, 0, Dark, "track"}});
}

// The launcher's volume slider: x 160, length 133, maximum 15, page 1, so the track ends at 293.
struct VolumeSlider : testing::Test {
  VolumeSlider() { MakeSlider(t.gui, 0, 160, 188, 133, 15, 1, SliderKind::Horizontal, kNoWindow); }
  // Reads the table entry anew at each call, so a test sees the state after its latest step.
  const Slider& s() const { return t.gui.SliderTable[0]; }
  // Row 192 is 4 below the slider's y of 188 and runs through the thumb, so a light pixel here
  // means thumb and a dark one means bare track.
  uint8_t At(int x) const { return t.Pixel(x, 192); }
  StartedGui t;
};

// Two different lengths are at work. MakeSlider divides the track by maximum - page, 133 / 14, and
// stores 10. SetSliderValue works with length x page / maximum, 133 / 15 = 8.87, rounded to 9, and
// leaves that in the table. The steps below depend on their order, as each one starts from the
// length the one before it stored.
TEST_F(VolumeSlider, TheWorkedExample) {
  EXPECT_EQ(s().thumb_length, 10) << "133 / 14 = 9.5 goes to the even 10";
  EXPECT_EQ(At(170), t.gui.colours.LightColour);
  EXPECT_EQ(At(171), t.gui.colours.DarkColour);

  // The start is worked out with the new length, 160 + 15 / 15 x (133 - 9) = 284, but is then
  // limited with the stored one: 293 - 10 = 283. The thumb is also still painted 10 long, up to
  // 293, before 9 is stored.
  SetSliderValue(t.gui, 0, 15);
  EXPECT_EQ(s().thumb_x, 283) << "284 would pass the end with the stored length 10";
  EXPECT_EQ(At(282), t.gui.colours.DarkColour);
  EXPECT_EQ(At(283), t.gui.colours.LightColour);
  EXPECT_EQ(At(293), t.gui.colours.LightColour);
  EXPECT_EQ(s().thumb_length, 9);
  EXPECT_EQ(s().value, 15);

  // The same call again now finds 9 stored, so the limit is 293 - 9 = 284 and the thumb moves by
  // one pixel although the value is unchanged.
  SetSliderValue(t.gui, 0, 15);
  EXPECT_EQ(s().thumb_x, 284);
  EXPECT_EQ(At(283), t.gui.colours.DarkColour);
  EXPECT_EQ(At(284), t.gui.colours.LightColour);
  EXPECT_EQ(At(293), t.gui.colours.LightColour);

  // 160 + 7 / 15 x 124 = 217.87, rounded to 218.
  SetSliderValue(t.gui, 0, 7);
  EXPECT_EQ(s().thumb_x, 218);

  // The other direction: the value follows from the thumb's place on its 124 pixels of travel. The
  // thumb is repainted where it was put, now 9 long, so it ends at 292 and column 293 goes back to
  // track.
  t.gui.SliderTable[0].thumb_x = 283;
  UpdateSliderFromThumb(t.gui, 0);
  EXPECT_EQ(s().value, 15) << "123 / 124 x 15 = 14.88";
  EXPECT_EQ(At(282), t.gui.colours.DarkColour);
  EXPECT_EQ(At(283), t.gui.colours.LightColour);
  EXPECT_EQ(At(292), t.gui.colours.LightColour);
  EXPECT_EQ(At(293), t.gui.colours.DarkColour);
}

TEST(SliderRounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    const char* what;
    uint16_t x, length, maximum;
    int thumb_length;  // after MakeSlider
    uint16_t value;    // then SetSliderValue
    int thumb_x;
  };
  // The first three rows test the division by maximum - page, such as 21 / 2 = 10.5. The last two
  // test the thumb's start, which is rounded after x is added: 99 + 2 / 4 x (20 - 5) = 106.5 goes
  // to 106, whereas rounding the 7.5 alone would give 107.
  const Case cases[] = {
      {"9.5 up to 10", 160, 133, 15, 10, 0, 160},
      {"10.5 down to 10", 100, 21, 3, 10, 0, 100},
      {"11.5 up to 12", 100, 23, 3, 12, 0, 100},
      {"a start of 106.5 down to 106", 99, 20, 4, 7, 2, 106},
      {"a start of 107.5 up to 108", 100, 20, 4, 7, 2, 108},
  };
  for (const Case& c : cases) {
    StartedGui t;
    MakeSlider(t.gui, 5, c.x, 100, c.length, c.maximum, 1, SliderKind::Horizontal, kNoWindow);
    EXPECT_EQ(t.gui.SliderTable[5].thumb_length, c.thumb_length) << c.what;
    SetSliderValue(t.gui, 5, c.value);
    EXPECT_EQ(t.gui.SliderTable[5].thumb_x, c.thumb_x) << c.what;
  }
}

TEST(SliderRounding, ValueFromTheThumb) {
  struct Case {
    int thumb_from_start;
    uint16_t value;
  };
  // Track 20 long, thumb 10, maximum 5: a value of 2.5 goes to 2, 3.5 to 4.
  const Case cases[] = {{0, 0}, {5, 2}, {7, 4}, {10, 5}};
  for (const Case& c : cases) {
    StartedGui t;
    MakeSlider(t.gui, 5, 100, 100, 20, 5, 1, SliderKind::Horizontal, kNoWindow);
    // MakeSlider would leave 20 / 4 = 5 here. Setting 10 by hand gives 10 pixels of travel, so
    // each pixel is worth half a value and exact halves can be reached.
    t.gui.SliderTable[5].thumb_length = 10;
    t.gui.SliderTable[5].thumb_x = static_cast<uint16_t>(100 + c.thumb_from_start);
    UpdateSliderFromThumb(t.gui, 5);
    EXPECT_EQ(t.gui.SliderTable[5].value, c.value) << "thumb at start + " << c.thumb_from_start;
  }
}

TEST(UpdateSliderFromThumb, NothingWhileTheThumbFillsTheTrack) {
  StartedGui t;
  MakeSlider(t.gui, 1, 100, 300, 50, 5, 5, SliderKind::Horizontal, kNoWindow);
  // A value the thumb's position could not have produced, so that any recalculation would show.
  // With thumb and track both 50 long there is no travel to divide by, and the call must leave
  // value and picture untouched.
  t.gui.SliderTable[1].value = 3;
  const Image before = WholeScreen(t);
  UpdateSliderFromThumb(t.gui, 1);
  EXPECT_EQ(t.gui.SliderTable[1].value, 3);
  EXPECT_EQ(WholeScreen(t).pixels, before.pixels);
}

// Length 100, maximum 100, page 10: the thumb is 10 long once the value is set.
struct DragCase {
  const char* what;
  SliderKind kind;
  int grab_x, grab_y;  // on the thumb at value 0
  int to_x, to_y;      // far past the track's end
  uint16_t value;
  // The thumb's first pixel along the slider's own axis: x for a horizontal slider, y for a
  // vertical one.
  int thumb_start;
};

TEST(DragSlider, ToTheFarEnd) {
  // The track ends at 200, so a thumb of length 10 can start at 190 at most, which is 90 / 90 x
  // 100 = 100. The vertical drag stops at 189, and 89 / 90 x 100 = 98.9 rounds to 99.
  const DragCase cases[] = {
      {"horizontal reaches the maximum", SliderKind::Horizontal, 105, 304, 630, 304, 100, 190},
      {"vertical stops one pixel short", SliderKind::Vertical, 104, 105, 104, 470, 99, 189},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartedGui t;
    const uint16_t x = 100, y = c.kind == SliderKind::Vertical ? 100 : 300;
    MakeSlider(t.gui, 4, x, y, 100, 100, 10, c.kind, kNoWindow);
    // Needed even though the value is 0 already: MakeSlider leaves a thumb of 100 / 90, rounded to
    // 1, and the grab points 5 pixels along would miss it. This call makes it 10 long.
    SetSliderValue(t.gui, 4, 0);
    ASSERT_EQ(t.gui.SliderTable[4].thumb_length, 10);
    ScriptedInput input(t.machine);
    // Filled from inside the script, while the button is still down. Comparing with a single 4
    // later proves both that the callback ran once and that the slider was held at that moment.
    std::vector<int> active_while_dragging;
    input.Move(c.grab_x, c.grab_y).Press().Wait(20);
    input.Move((c.grab_x + c.to_x) / 2, (c.grab_y + c.to_y) / 2).Wait(20);
    input.Move(c.to_x, c.to_y).Wait(20).Do([&] { active_while_dragging.push_back(t.gui.ActiveSlider); });
    input.Release().Wait(20);
    while (!input.Done()) {
      PollEvents(t.gui, Hotkeys::Click);
      EXPECT_EQ(t.gui.ClickedButton, -1);
    }
    // The script can be done in the same pass that was still dragging, so one more pass is needed
    // to notice the empty buttons and let go.
    PollEvents(t.gui, Hotkeys::Click);
    const Slider& s = t.gui.SliderTable[4];
    EXPECT_EQ(s.value, c.value);
    EXPECT_EQ(c.kind == SliderKind::Vertical ? s.thumb_y : s.thumb_x, c.thumb_start);
    EXPECT_EQ(active_while_dragging, std::vector<int>{4});
    EXPECT_EQ(t.gui.ActiveSlider, -1) << "the pass that sees no button ends the drag";
    EXPECT_EQ(t.gui.DragOffset, -1);
  }
}

TEST(DragSlider, MovesOnlyWithThePointerAlongItsAxis) {
  StartedGui t;
  MakeSlider(t.gui, 4, 100, 300, 100, 100, 10, SliderKind::Horizontal, kNoWindow);
  SetSliderValue(t.gui, 4, 50);
  // Value 50 puts the thumb at 100 + 50 / 100 x 90 = 145. The pointer then leaves the slider far
  // below and above while its x stays the same, so neither the thumb nor the value may change.
  const int start = t.gui.SliderTable[4].thumb_x;
  ScriptedInput input(t.machine);
  input.Move(start + 3, 304)
      .Press()
      .Wait(20)
      .Move(start + 3, 400)
      .Wait(20)
      .Move(start + 3, 0)
      .Wait(20)
      .Release();
  while (!input.Done()) {
    PollEvents(t.gui, Hotkeys::Click);
  }
  EXPECT_EQ(t.gui.SliderTable[4].thumb_x, start);
  EXPECT_EQ(t.gui.SliderTable[4].value, 50);
}

// A slider switched off under the drag: the event loop must still see the release.
TEST(DragSlider, ASliderSwitchedOffMidDragStillEndsOnRelease) {
  StartedGui t;
  MakeSlider(t.gui, 4, 100, 300, 100, 100, 10, SliderKind::Horizontal, kNoWindow);
  SetSliderValue(t.gui, 4, 0);
  ScriptedInput input(t.machine);
  input.Move(104, 304).Press().Wait(20).Do([&] { SetSliderActive(t.gui, 4, false); }).Wait(20).Release();
  // The cap turns a drag that never ends into a failed test instead of a hang. The idle limit of
  // the script would not help, since it can only act when the mouse is polled.
  int passes = 0;
  while ((!input.Done() || t.gui.ActiveSlider != -1) && passes < 10000) {
    PollEvents(t.gui, Hotkeys::Click);
    ++passes;
  }
  EXPECT_LT(passes, 10000);
  EXPECT_EQ(t.gui.ActiveSlider, -1);
}

// A press on the track beside the thumb moves the value by 1, whatever the page: with page 10 the
// vertical slider goes from 10 to 9 or 11. The edge cases pin the area that reacts, columns 159 to
// 293 for a slider at 160, and show that a press with no step left to make does not take the
// slider.
TEST(PressSlider, ATrackPressStepsByOneHoweverLongItIsHeld) {
  struct Case {
    const char* what;
    SliderKind kind;
    uint16_t length, maximum, page, value;
    int press_x, press_y;
    uint16_t expected;
    // ActiveSlider after the first pass: 0 when the press made a step, -1 when it was ignored.
    int8_t active;
  };
  // Horizontal: the volume slider at (160, 188); vertical: one at (400, 100), 120 long, 30 values, page 10.
  const Case cases[] = {
      {"left of the thumb", SliderKind::Horizontal, 133, 15, 1, 5, 180, 192, 4, 0},
      {"right of the thumb", SliderKind::Horizontal, 133, 15, 1, 5, 250, 192, 6, 0},
      {"the track's first column", SliderKind::Horizontal, 133, 15, 1, 5, 159, 192, 4, 0},
      {"the frame left of the track", SliderKind::Horizontal, 133, 15, 1, 5, 158, 192, 5, -1},
      {"the track's last column", SliderKind::Horizontal, 133, 15, 1, 5, 293, 192, 6, 0},
      {"the frame right of the track", SliderKind::Horizontal, 133, 15, 1, 5, 294, 192, 5, -1},
      {"left of the thumb at 0", SliderKind::Horizontal, 133, 15, 1, 0, 159, 192, 0, -1},
      {"right of the thumb at the maximum", SliderKind::Horizontal, 133, 15, 1, 15, 293, 192, 15, -1},
      {"above the thumb", SliderKind::Vertical, 120, 30, 10, 10, 404, 110, 9, 0},
      {"below the thumb", SliderKind::Vertical, 120, 30, 10, 10, 404, 200, 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartedGui t;
    if (c.kind == SliderKind::Horizontal) {
      MakeSlider(t.gui, 0, 160, 188, c.length, c.maximum, c.page, c.kind, kNoWindow);
    } else {
      MakeSlider(t.gui, 0, 400, 100, c.length, c.maximum, c.page, c.kind, kNoWindow);
    }
    SetSliderValue(t.gui, 0, c.value);
    ScriptedInput input(t.machine);
    // The button stays down for 2000 ms. A step that repeated while the button was held would
    // carry the value well past the expected one.
    input.Move(c.press_x, c.press_y).Press().Wait(2000).Release();
    PollEvents(t.gui, Hotkeys::Click);
    EXPECT_EQ(t.gui.SliderTable[0].value, c.expected);
    EXPECT_EQ(t.gui.ActiveSlider, c.active);
    if (c.active >= 0) {
      EXPECT_TRUE(input.Done()) << "a step holds the pass until the release";
    }
    // Ignored presses do not hold the pass, so the rest of the script is played out here and must
    // not activate the slider later either.
    while (!input.Done()) {
      PollEvents(t.gui, Hotkeys::Click);
      EXPECT_EQ(t.gui.ActiveSlider, -1);
    }
    PollEvents(t.gui, Hotkeys::Click);
    EXPECT_EQ(t.gui.ActiveSlider, -1) << "the next pass lets go";
    EXPECT_EQ(t.gui.SliderTable[0].value, c.expected);
  }
}

TEST(PressSlider, TheThumbMovesWithTheStep) {
  StartedGui t;
  MakeSlider(t.gui, 0, 160, 188, 133, 15, 1, SliderKind::Horizontal, kNoWindow);
  SetSliderValue(t.gui, 0, 5);
  // 160 + 5 / 15 x 124 = 201.33, so 201; one step down gives 160 + 4 / 15 x 124 = 193.07, so 193.
  ASSERT_EQ(t.gui.SliderTable[0].thumb_x, 201);
  ScriptedInput input(t.machine);
  input.Click(180, 192);
  PollEvents(t.gui, Hotkeys::Click);
  EXPECT_EQ(t.gui.SliderTable[0].thumb_x, 193);
  EXPECT_EQ(t.Pixel(193, 192), t.gui.colours.LightColour);
  // The stored length is 9 by now, so the thumb covers 193 to 202 and 203 is the first track pixel
  // after it.
  EXPECT_EQ(t.Pixel(203, 192), t.gui.colours.DarkColour);
}

// A press that must have no effect. The places assume the volume slider at value 5, whose thumb
// starts at 201, so each test using them has to set that value first.
struct QuietCase {
  const char* what;
  int x, y;
};
// On the thumb, left of it, right of it.
const QuietCase kPresses[] = {{"thumb", 205, 192}, {"track left", 180, 192}, {"track right", 250, 192}};

TEST(SetSliderActive, AnInactiveSliderIgnoresPressesAndValues) {
  StartedGui t;
  MakeSlider(t.gui, 0, 160, 188, 133, 15, 1, SliderKind::Horizontal, kNoWindow);
  SetSliderValue(t.gui, 0, 5);
  SetSliderActive(t.gui, 0, false);
  // Taken after the slider is switched off, so the comparison at the end covers the refused value
  // and all three presses.
  const Image before = WholeScreen(t);
  SetSliderValue(t.gui, 0, 9);
  EXPECT_EQ(t.gui.SliderTable[0].value, 5);
  for (const QuietCase& c : kPresses) {
    ScriptedInput input(t.machine);
    input.Click(c.x, c.y, 50).Wait(20);
    while (!input.Done()) {
      PollEvents(t.gui, Hotkeys::Click);
      EXPECT_EQ(t.gui.ActiveSlider, -1) << c.what;
    }
    EXPECT_EQ(t.gui.SliderTable[0].value, 5) << c.what;
  }
  EXPECT_EQ(WholeScreen(t).pixels, before.pixels) << "its drawing stays as it was";
  // Switching it back on is enough for values to be accepted again; the slider does not have to be
  // made anew.
  SetSliderActive(t.gui, 0, true);
  SetSliderValue(t.gui, 0, 9);
  EXPECT_EQ(t.gui.SliderTable[0].value, 9);
}

TEST(PollEvents, SuspendedSlidersAreLeftAlone) {
  StartedGui t;
  MakeSlider(t.gui, 0, 160, 188, 133, 15, 1, SliderKind::Horizontal, kNoWindow);
  SetSliderValue(t.gui, 0, 5);
  // Unlike SetSliderActive, this one flag covers the whole table, and the slider's own active mark
  // stays set.
  t.gui.SlidersSuspended = true;
  for (const QuietCase& c : kPresses) {
    ScriptedInput input(t.machine);
    input.Click(c.x, c.y, 50).Wait(20);
    while (!input.Done()) {
      PollEvents(t.gui, Hotkeys::Click);
      EXPECT_EQ(t.gui.ActiveSlider, -1) << c.what;
    }
    EXPECT_EQ(t.gui.SliderTable[0].value, 5) << c.what;
  }
}

TEST(PollEvents, AButtonOverASliderTakesThePress) {
  StartedGui t;
  MakeSlider(t.gui, 0, 160, 188, 133, 15, 1, SliderKind::Horizontal, kNoWindow);
  SetSliderValue(t.gui, 0, 5);
  // The button lies over the track left of the thumb, where the press at (180, 192) would
  // otherwise step the value down to 4. A button must win over a slider at the same place.
  MakeButton(t.gui, 1, 170, 185, 0, "B", "", kNoWindow);
  ScriptedInput input(t.machine);
  input.Click(180, 192);
  PollEvents(t.gui, Hotkeys::Click);
  EXPECT_EQ(t.gui.ClickedButton, 1);
  EXPECT_EQ(t.gui.ActiveSlider, -1);
  EXPECT_EQ(t.gui.SliderTable[0].value, 5);
}

TEST(SetSliderRange, KeepsTheThumbInsideTheTrack) {
  StartedGui t;
  MakeSlider(t.gui, 0, 100, 100, 100, 10, 1, SliderKind::Horizontal, kNoWindow);
  // Set twice on purpose. MakeSlider stored a length of 100 / 9, rounded to 11, which limits the
  // first call to 189; the second finds 10 stored and reaches 190.
  SetSliderValue(t.gui, 0, 10);
  SetSliderValue(t.gui, 0, 10);
  ASSERT_EQ(t.gui.SliderTable[0].thumb_x, 190);
  // The new length is 100 / (3 - 1) = 50. A thumb left at 190 would run to 240, past the end at
  // 200, so its start is pulled back to 200 - 50 = 150.
  SetSliderRange(t.gui, 0, 3);
  EXPECT_EQ(t.gui.SliderTable[0].thumb_length, 50);
  EXPECT_EQ(t.gui.SliderTable[0].thumb_x, 150);
  EXPECT_EQ(t.Pixel(150, 104), t.gui.colours.LightColour);
  EXPECT_EQ(t.Pixel(149, 104), t.gui.colours.DarkColour);
}

// Not done by any caller; what matters is that nothing divides by zero.
TEST(SetSliderRange, DegenerateRangesKeepTheWholeTrack) {
  // The page is 1, so neither maximum is larger than it and the thumb takes the full length, as it
  // does in MakeSlider.
  for (const uint16_t maximum : {uint16_t{0}, uint16_t{1}}) {
    StartedGui t;
    MakeSlider(t.gui, 0, 100, 100, 100, 10, 1, SliderKind::Vertical, kNoWindow);
    SetSliderRange(t.gui, 0, maximum);
    EXPECT_EQ(t.gui.SliderTable[0].thumb_length, 100) << "maximum " << maximum;
    // Nothing is compared after these two calls; they only have to return.
    SetSliderValue(t.gui, 0, 1);
    UpdateSliderFromThumb(t.gui, 0);
  }
}

}  // namespace
}  // namespace tolvex

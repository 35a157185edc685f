/*
 * Drives mouse updates, popup dismissal and keyboard reads on a headless machine and checks what
 * they leave in the Gui. The mouse tests set the virtual clock and the held buttons first and then
 * call UpdateMouse, which takes in both. Double clicks and the popup depend on what earlier
 * updates saw, so the order of the samples matters and each test starts from a new StartedGui. The
 * keyboard tests push keystrokes into the machine's queue and read them back through the Gui,
 * which can hold a scan code over between two reads.
 */
#include "gui/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/borrowed_numbers.h"
#include "gui/windows.h"
#include "tests/gui/started_gui.h"

namespace tolvex {
namespace {

constexpr uint64_t kNoonMs = 12ull * 3600 * 1000;

// A time of day as minutes after noon, seconds and hundredths.
constexpr uint32_t At(uint32_t minute, uint32_t second, uint32_t hundredths) {
  // Noon is 43,200,000 ms, or 4,320,000 hundredths, so At(0, 10, 50) gives 4,320,000 + 1,000 + 50
  // = 4,321,050.
  return static_cast<uint32_t>(kNoonMs / 10) + minute * 6000 + second * 100 + hundredths;
}

// One update seen by the detectors: the buttons held and the time its clock read gives.
struct Sample {
  uint32_t hundredths;
  // A bit mask: 1 is left, 2 right and 4 middle, so 3 means left and right held together.
  uint8_t buttons;
};

// Sets the virtual clock a little inside the hundredth, so that the polls of the update itself (one
// mouse read, one clock read) do not carry it into the next one.
void UpdateAt(StartedGui& t, const Sample& sample, DoubleClicks double_clicks) {
  // For At(0, 10, 50) this sets 43,210,503 ms. Each poll adds 1 ms, so two of them reach
  // 43,210,505, still inside the same hundredth.
  t.machine.SetNowMs(uint64_t{sample.hundredths} * 10 + 3);
  t.machine.Mouse().SetButtons(sample.buttons);
  UpdateMouse(t.gui, double_clicks);
}

TEST(DoubleClick, Detectors) {
  struct Case {
    const char* what;
    std::vector<Sample> samples;
    std::string expected;  // DoubleClicked after each sample
    DoubleClicks double_clicks = DoubleClicks::Detected;
  };
  // The wait runs from a release to the next press: 40 hundredths still count, 41 do not. A wait
  // that crosses into another minute fails however short it is, as with the 10 hundredths from
  // 59.95 to 0.05. A third press is measured from the first release at 10.10, so 10.45 passes with
  // 35 while 10.55 fails with 45, although the latest release was only 30 before it.
  const Case cases[] = {
      {"second press 0.40 s after the release",
       {{At(0, 10, 0), 1}, {At(0, 10, 10), 0}, {At(0, 10, 50), 1}},
       "001"},
      {"second press 0.41 s after the release",
       {{At(0, 10, 0), 1}, {At(0, 10, 10), 0}, {At(0, 10, 51), 1}},
       "000"},
      {"a slow press arms again as a first press",
       {{At(0, 10, 0), 1}, {At(0, 10, 10), 0}, {At(0, 10, 51), 1}, {At(0, 10, 60), 0}, {At(0, 10, 80), 1}},
       "00001"},
      {"a wait across the minute is too slow",
       {{At(0, 59, 80), 1}, {At(0, 59, 95), 0}, {At(1, 0, 5), 1}},
       "000"},
      {"the same gap inside one minute is quick",
       {{At(1, 0, 0), 1}, {At(1, 0, 5), 0}, {At(1, 0, 15), 1}},
       "001"},
      {"a right click then a quick left press",
       {{At(0, 10, 0), 2}, {At(0, 10, 10), 0}, {At(0, 10, 30), 1}},
       "001"},
      {"a middle click then a quick left press",
       {{At(0, 10, 0), 4}, {At(0, 10, 10), 0}, {At(0, 10, 30), 1}},
       "001"},
      {"both buttons held never arm", {{At(0, 10, 0), 3}, {At(0, 10, 10), 0}, {At(0, 10, 20), 3}}, "000"},
      {"both held, then a left press is only a first press",
       {{At(0, 10, 0), 3}, {At(0, 10, 10), 0}, {At(0, 10, 20), 1}},
       "000"},
      {"a quick second press with both buttons does not fire",
       {{At(0, 10, 0), 1}, {At(0, 10, 10), 0}, {At(0, 10, 20), 3}},
       "000"},
      {"holding the second press keeps it, the release clears it",
       {{At(0, 10, 0), 1}, {At(0, 10, 10), 0}, {At(0, 10, 30), 1}, {At(0, 12, 0), 1}, {At(0, 12, 10), 0}},
       "00110"},
      {"a third press is timed from the first release",
       {{At(0, 10, 0), 1}, {At(0, 10, 10), 0}, {At(0, 10, 20), 1}, {At(0, 10, 25), 0}, {At(0, 10, 45), 1}},
       "00101"},
      {"a third press past the first release's limit",
       {{At(0, 10, 0), 1}, {At(0, 10, 10), 0}, {At(0, 10, 20), 1}, {At(0, 10, 25), 0}, {At(0, 10, 55), 1}},
       "00100"},
      {"updates without clicks leave the detectors alone",
       {{At(0, 10, 0), 1}, {At(0, 10, 10), 0}, {At(0, 10, 20), 1}},
       "000",
       DoubleClicks::Skipped},
  };
  for (const Case& c : cases) {
    StartedGui t;
    std::string seen;
    for (const Sample& sample : c.samples) {
      UpdateAt(t, sample, c.double_clicks);
      // The flag is recorded after every update, not just the last, so the string also shows when
      // it comes on and how long it stays.
      seen += t.gui.double_click.DoubleClicked ? '1' : '0';
    }
    EXPECT_EQ(seen, c.expected) << c.what;
  }
}

TEST(DoubleClick, RightAndMiddleHaveTheirOwnFlags) {
  struct Case {
    uint8_t button;
    bool left, middle, right;
  };
  const Case cases[] = {{1, true, false, false}, {4, false, true, false}, {2, false, false, true}};
  for (const Case& c : cases) {
    StartedGui t;
    // Press, release and press again 10 hundredths later, well within the limit. The flags are
    // checked only after the last press, and exactly one of the three may be set.
    for (const Sample& sample :
         {Sample{At(0, 10, 0), c.button}, Sample{At(0, 10, 10), 0}, Sample{At(0, 10, 20), c.button}}) {
      UpdateAt(t, sample, DoubleClicks::Detected);
    }
    const DoubleClickState& d = t.gui.double_click;
    EXPECT_EQ(d.DoubleClicked, c.left) << "button " << int{c.button};
    EXPECT_EQ(d.middle_double_clicked, c.middle) << "button " << int{c.button};
    EXPECT_EQ(d.right_double_clicked, c.right) << "button " << int{c.button};
  }
}

TEST(UpdateMouse, ReadsPositionAndButtonsTogether) {
  StartedGui t;
  t.machine.Mouse().MoveTo(123, 456);
  t.machine.Mouse().SetButtons(kRightButton | kMiddleButton);
  UpdateMouse(t.gui, DoubleClicks::Skipped);
  EXPECT_EQ(t.gui.MouseX, 123);
  EXPECT_EQ(t.gui.MouseY, 456);
  // Right is 2 and middle is 4, which together make 6.
  EXPECT_EQ(t.gui.MouseButtons, 6);
}

// The popup of the message box: its background saved in kPopupSlot, which held another picture before.
struct PopupFixture : testing::Test {
  PopupFixture() {
    FillScreen(t.gui, 3);
    // This bar lies wholly under the popup, so the background to bring back is not one flat
    // colour. Pixel (50, 40) reads 12 without the popup and 9 with it.
    t.machine.Screen().SetFillStyle(kSolidFill, 12);
    t.machine.Screen().Bar(40, 30, 60, 50);
    before = t.machine.Screen().GetImage(0, 0, 639, 479);
    SaveArea(t.gui, kPopupSlot, 500, 400, 509, 409);  // what a dialog kept in that slot
    // The copy has to be taken before the slot is moved into the backup, or there would be nothing
    // left here to compare the returned picture with.
    borrowed = *t.gui.SaveSlots[kPopupSlot].buffer;
    t.gui.popup.PopupSlotBackup = std::move(t.gui.SaveSlots[kPopupSlot]);
    // A moved-from slot is not necessarily empty, so it is reset before the popup's background
    // goes in.
    t.gui.SaveSlots[kPopupSlot] = SaveSlot{};
    SaveArea(t.gui, kPopupSlot, 30, 20, 90, 70);
    // The origin is the top left corner of the area just saved, which is where the background has
    // to be put back.
    t.gui.popup.origin_x = 30;
    t.gui.popup.origin_y = 20;
    t.machine.Screen().SetFillStyle(kSolidFill, 9);
    t.machine.Screen().Bar(30, 20, 90, 70);  // the popup itself
    t.gui.popup.PopupShown = true;
  }

  void Update(uint8_t buttons) {
    t.machine.Mouse().SetButtons(buttons);
    UpdateMouse(t.gui, DoubleClicks::Detected);
  }

  StartedGui t;
  Image before;
  Image borrowed;
};

TEST_F(PopupFixture, StaysWhileNoButtonIsDown) {
  for (int i = 0; i < 50; ++i) {
    Update(0);
  }
  EXPECT_TRUE(t.gui.popup.PopupShown);
  EXPECT_EQ(t.Pixel(50, 40), 9);
}

TEST_F(PopupFixture, GoesOnTheUpdateAfterTheFirstThatSeesAPress) {
  Update(0);
  Update(kLeftButton);
  EXPECT_TRUE(t.gui.popup.PopupShown) << "the update that sees the press leaves the popup up";
  EXPECT_EQ(t.Pixel(50, 40), 9);
  // The button is still down, but it is the press seen by the update before that takes the popup
  // away now.
  Update(kLeftButton);
  EXPECT_FALSE(t.gui.popup.PopupShown);
  // The whole screen is compared, so a background put back even one pixel off would fail.
  EXPECT_EQ(t.machine.Screen().GetImage(0, 0, 639, 479).pixels, before.pixels);
  ASSERT_TRUE(t.gui.SaveSlots[kPopupSlot].buffer.has_value());
  EXPECT_EQ(t.gui.SaveSlots[kPopupSlot].buffer->pixels, borrowed.pixels);
  // The slot's size must come back along with its picture: that of the 10 by 10 area saved first,
  // not that of the larger popup background.
  EXPECT_EQ(t.gui.SaveSlots[kPopupSlot].size, t.machine.Screen().ImageSize(500, 400, 509, 409));
  EXPECT_FALSE(t.gui.popup.PopupSlotBackup.buffer.has_value());
}

TEST_F(PopupFixture, AnyButtonDismissesEvenIfReleasedMeanwhile) {
  Update(kRightButton);
  // No button is down by this update, so the popup can only go because the earlier press was
  // remembered.
  Update(0);
  EXPECT_FALSE(t.gui.popup.PopupShown);
  EXPECT_EQ(t.Pixel(50, 40), 12);
}

TEST(Keyboard, AnExtendedKeyReadsAsZeroThenItsScanCode) {
  StartedGui t;
  t.machine.Keys().Push(Keystroke{kCharNone, kScanUp});
  t.machine.Keys().Push(Keystroke{'a', 0x1e});
  EXPECT_TRUE(KeyWaiting(t.gui));
  EXPECT_EQ(ReadCharacter(t.gui), 0);
  EXPECT_TRUE(KeyWaiting(t.gui));
  // Only 'a' is left in the queue; the arrow key left it whole on the first read, and its scan
  // code is held in the Gui.
  EXPECT_EQ(t.machine.Keys().Size(), 1u) << "the scan code comes without reading another keystroke";
  EXPECT_EQ(ReadCharacter(t.gui), kScanUp);
  EXPECT_EQ(ReadCharacter(t.gui), 'a');
  EXPECT_FALSE(KeyWaiting(t.gui));
}

TEST(Keyboard, APendingScanCodeAloneCountsAsWaiting) {
  StartedGui t;
  t.machine.Keys().Push(Keystroke{kCharNone, kScanF1});
  EXPECT_EQ(ReadCharacter(t.gui), 0);
  EXPECT_EQ(t.machine.Keys().Size(), 0u);
  // The queue is empty here, so a check that looked only at the queue would answer false and the
  // caller would miss the second half of the key.
  EXPECT_TRUE(KeyWaiting(t.gui));
  EXPECT_EQ(ReadCharacter(t.gui), kScanF1);
  EXPECT_FALSE(KeyWaiting(t.gui));
}

TEST(Keyboard, ReadScanCodeDropsTheCharacter) {
  StartedGui t;
  t.machine.Keys().Push(Keystroke{'a', 0x1e});
  t.machine.Keys().Push(Keystroke{kCharNone, kScanDown});
  EXPECT_EQ(ReadScanCode(t.gui), 0x1e);
  // An extended key gives its scan code at once here, without the leading zero that ReadCharacter
  // returns.
  EXPECT_EQ(ReadScanCode(t.gui), kScanDown);
  EXPECT_FALSE(KeyWaiting(t.gui));
}

TEST(Keyboard, KeyWaitingConsumesNothing) {
  StartedGui t;
  EXPECT_FALSE(KeyWaiting(t.gui));
  t.machine.Keys().Push(Keystroke{'z', 0x2c});
  EXPECT_TRUE(KeyWaiting(t.gui));
  EXPECT_TRUE(KeyWaiting(t.gui));
  EXPECT_EQ(ReadCharacter(t.gui), 'z');
}

TEST(MouseService, RangeAndSensitivityReachTheDriver) {
  StartedGui t;
  SetMouseRange(t.gui, 10, 20, 100, 200);
  // The target lies outside the range on both axes, so x is raised to the lower limit 10 and y is
  // cut to the upper limit 200.
  t.machine.Mouse().MoveTo(0, 1000);
  EXPECT_EQ(ReadMouseX(t.gui), 10);
  EXPECT_EQ(ReadMouseY(t.gui), 200);
  t.machine.Mouse().SetButtons(kMiddleButton);
  EXPECT_EQ(ReadMouseButtons(t.gui), kMiddleButton);
  SetMouseSensitivity(t.gui, 70, 71);
  EXPECT_EQ(t.machine.Mouse().HorizontalSensitivity(), 70);
  EXPECT_EQ(t.machine.Mouse().VerticalSensitivity(), 71);
  ResetMouse(t.gui);
  // Under the old range this move would have stopped at (100, 200).
  t.machine.Mouse().MoveTo(639, 479);
  EXPECT_EQ(ReadMouseX(t.gui), 639) << "a reset gives the whole screen back";
  EXPECT_EQ(ReadMouseY(t.gui), 479);
}

TEST(MouseService, ShowAtTheTopLevelHasNoEffect) {
  StartedGui t;
  ShowPointer(t.gui);
  ShowPointer(t.gui);
  EXPECT_TRUE(t.machine.Mouse().Visible());
  // If the second show had counted, one hide would not be enough to make the pointer disappear.
  HidePointer(t.gui);
  EXPECT_FALSE(t.machine.Mouse().Visible());
}

}  // namespace
}  // namespace tolvex

// Found by the monkey: a second mouse button pressed during a slider drag, or pressed at the very moment the
// left one was let go, left the main loop passing without ever reading the mouse again. Each pass must read
// the input, and the drag must end once no button is held.
#include <gtest/gtest.h>

#include "gui/buttons.h"
#include "gui/sliders.h"
#include "tests/gui/scripted_input.h"
#include "tests/gui/started_gui.h"

namespace tolvex {
namespace {

TEST(SliderDragTest, ASecondButtonDuringADragNeverStopsTheReadingOfTheMouse) {
  struct Case {
    const char* what;
    uint8_t joining;  // the buttons held with the left one, or in its place
    bool left_stays;  // the left button still held while the other joins
  };
  for (const Case c :
       {Case{"right joins the left", kRightButton, true}, Case{"middle joins the left", kMiddleButton, true},
        Case{"right takes the left's place at once", kRightButton, false}}) {
    StartedGui t;
    MakeSlider(t.gui, 0, 100, 200, 133, 15, 1, SliderKind::Horizontal, kNoWindow);
    ScriptedInput input(t.machine);
    const int thumb_x = t.gui.SliderTable[0].thumb_x + 2;
    input.Move(thumb_x, 204).Press(kLeftButton).Wait(40).Move(thumb_x + 30, 204).Wait(40);
    if (c.left_stays) {
      input.Press(c.joining).Wait(40).Release(c.joining).Wait(40).Move(thumb_x + 60, 204).Wait(40);
      input.Release(kLeftButton);
    } else {
      input.Buttons(c.joining).Wait(40).Release(c.joining);
    }
    input.Wait(40);
    const uint64_t polls_before = input.Polls();
    int passes = 0;
    for (; passes < 10000 && !(input.Done() && t.gui.ActiveSlider == -1); ++passes) {
      PollEvents(t.gui, Hotkeys::Click);
    }
    EXPECT_TRUE(input.Done()) << c.what << ": the input was never read to its end";
    EXPECT_EQ(t.gui.ActiveSlider, -1) << c.what;
    EXPECT_EQ(t.gui.MouseButtons, 0) << c.what;
    EXPECT_GT(input.Polls(), polls_before) << c.what;
    if (c.left_stays) {
      // The thumb follows the left button again once it is alone.
      EXPECT_GT(t.gui.SliderTable[0].value, 0) << c.what;
    }
  }
}

}  // namespace
}  // namespace tolvex

// What every toolkit operation promises its callers: the pointer is hidden and shown again in pairs, and a
// record number outside its table changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui/buttons.h"
#include "gui/input.h"
#include "gui/sliders.h"
#include "gui/start.h"
#include "gui/windows.h"
#include "tests/gui/started_gui.h"

namespace tolvex {
namespace {

// One toolkit call with the name that failures print. The loops below share a single set of
// checks, so without that name a failure would not tell which call broke the promise. The call
// takes its Gui as a parameter because each round runs it on a newly made one.
struct Operation {
  const char* what;
  std::function<void(Gui&)> run;
};

// A screen with one of everything, so that the operations have something to act on.
void Furnish(Gui& gui) {
  // Window 1 is opened before button 2, which is placed in it. The operation lists below refer to
  // the numbers 1 to 5 used here, so renumbering a record means changing those lists too.
  OpenWindow(gui, 1, 20, 4, 100, 100, "Furnished", 3);
  MakeButton(gui, 2, 20, 5, 0, "In window", "w", 1);
  MakeButton(gui, 3, 300, 300, 0, "On screen", "s", kNoWindow);
  MakeSlider(gui, 4, 300, 350, 100, 20, 2, SliderKind::Horizontal, kNoWindow);
  MakeSlider(gui, 5, 500, 100, 100, 20, 2, SliderKind::Vertical, kNoWindow);
  // Both sliders stand at 7, so that setting slider 5 to 12 later is a real change of value.
  SetSliderValue(gui, 4, 7);
  SetSliderValue(gui, 5, 7);
}

// Each operation runs once with the pointer shown and once with it hidden, and must leave it as it
// was. The shown round catches a hide without its show; the hidden round catches a show too many,
// which would bring the pointer back while the caller still wants it hidden.
TEST(PointerPairs, EveryDrawingShowsWhatItHid) {
  const Operation operations[] = {
      {"FillScreen", [](Gui& g) { FillScreen(g, 3); }},
      {"OpenWindow titled", [](Gui& g) { OpenWindow(g, 6, 10, 2, 10, 10, "T", 0); }},
      {"OpenWindow untitled", [](Gui& g) { OpenWindow(g, 6, 10, 2, 10, 10, "", 0); }},
      {"DrawWindowFrame", [](Gui& g) { DrawWindowFrame(g, 1); }},
      {"ClearWindow", [](Gui& g) { ClearWindow(g, 1); }},
      {"DrawBevelBox raised", [](Gui& g) { DrawBevelBox(g, 5, 5, 50, 20, Raised::Yes, Filled::Yes, 1); }},
      {"DrawBevelBox sunken",
       [](Gui& g) { DrawBevelBox(g, 5, 5, 50, 20, Raised::No, Filled::Yes, kNoWindow); }},
      {"SaveArea and RestoreArea",
       [](Gui& g) {
         // The two calls share one entry because the restore needs the picture that the save has
         // just put in slot 7.
         SaveArea(g, 7, 0, 0, 30, 30);
         RestoreArea(g, 7, 0, 0);
       }},
      {"MakeButton", [](Gui& g) { MakeButton(g, 8, 10, 400, 0, "New", "", kNoWindow); }},
      {"DrawButton", [](Gui& g) { DrawButton(g, 2); }},
      {"DrawButtonDown", [](Gui& g) { DrawButtonDown(g, 3); }},
      {"DeleteButton with erase", [](Gui& g) { DeleteButton(g, 3, Erase::Yes); }},
      {"MakeSlider", [](Gui& g) { MakeSlider(g, 9, 10, 440, 80, 10, 1, SliderKind::Horizontal, kNoWindow); }},
      {"SetSliderValue", [](Gui& g) { SetSliderValue(g, 5, 12); }},
      {"SetSliderRange", [](Gui& g) { SetSliderRange(g, 4, 40); }},
      {"UpdateSliderFromThumb", [](Gui& g) { UpdateSliderFromThumb(g, 5); }},
      {"a pass that presses nothing", [](Gui& g) { PollEvents(g, Hotkeys::Click); }},
  };
  for (const Operation& op : operations) {
    for (const bool shown : {true, false}) {
      // A new machine for every round keeps one operation from affecting the next; DeleteButton,
      // for example, takes away button 3, which DrawButtonDown acts on.
      StartedGui t;
      Furnish(t.gui);
      // A show at the top level has no effect, so this does no harm if the pointer is visible
      // already, and the single hide below then puts it exactly one level down.
      ShowPointer(t.gui);
      if (!shown) {
        HidePointer(t.gui);
      }
      op.run(t.gui);
      EXPECT_EQ(t.machine.Mouse().Visible(), shown)
          << op.what << (shown ? ", pointer shown" : ", pointer hidden");
    }
  }
}

// Text writers leave the pointer to their callers, who hide it around several of them.
TEST(PointerPairs, WindowTextLeavesThePointerAlone) {
  StartedGui t;
  Furnish(t.gui);
  ShowPointer(t.gui);
  // Comparing Visible() would not be enough here: a writer that hid the pointer and showed it
  // again would end with it visible all the same.
  const uint64_t generation = t.machine.Mouse().Generation();
  WindowText(t.gui, 1, 0, 0, "text", 0);
  WindowNumber(t.gui, 1, 0, 1, 42, -1);
  EXPECT_EQ(t.machine.Mouse().Generation(), generation);
}

// Two machines are furnished alike and the operation runs on only one of them. Any difference in
// the screen or in the active flags must then come from the refused call.
TEST(TableNumbers, AnOutOfRangeNumberChangesNothing) {
  // Some entries pair an acceptable record number with another bad argument: button 7 and slider 7
  // are asked for in window 11, or slider 7 with kind 2. Furnish does not make either record, so
  // one made by mistake shows up as a difference from the reference.
  const Operation operations[] = {
      {"OpenWindow 11", [](Gui& g) { OpenWindow(g, 11, 10, 2, 10, 10, "T", 0); }},
      {"OpenWindow 65535", [](Gui& g) { OpenWindow(g, 65535, 10, 2, 10, 10, "T", 0); }},
      {"DrawWindowFrame 11", [](Gui& g) { DrawWindowFrame(g, 11); }},
      {"ClearWindow 255", [](Gui& g) { ClearWindow(g, 255); }},
      {"WindowText in window 11", [](Gui& g) { WindowText(g, 11, 0, 0, "x", 0); }},
      {"WindowNumber in window 300", [](Gui& g) { WindowNumber(g, 300, 0, 0, 5, 0); }},
      {"DrawBevelBox in window 11",
       [](Gui& g) { DrawBevelBox(g, 0, 0, 9, 9, Raised::Yes, Filled::Yes, 11); }},
      {"DrawBevelBox in window 127",
       [](Gui& g) { DrawBevelBox(g, 0, 0, 9, 9, Raised::No, Filled::Yes, 127); }},
      {"SaveArea slot 21", [](Gui& g) { SaveArea(g, 21, 0, 0, 9, 9); }},
      {"RestoreArea slot 21", [](Gui& g) { RestoreArea(g, 21, 0, 0); }},
      {"MakeButton 101", [](Gui& g) { MakeButton(g, 101, 0, 0, 0, "x", "x", kNoWindow); }},
      {"MakeButton in window 11", [](Gui& g) { MakeButton(g, 7, 0, 0, 0, "x", "x", 11); }},
      {"DrawButton 101", [](Gui& g) { DrawButton(g, 101); }},
      {"DrawButtonDown 65535", [](Gui& g) { DrawButtonDown(g, 65535); }},
      {"DeleteButton 101", [](Gui& g) { DeleteButton(g, 101, Erase::Yes); }},
      {"SetButtonsActive 101 to 200", [](Gui& g) { SetButtonsActive(g, 101, 200, true); }},
      {"MakeSlider 101",
       [](Gui& g) { MakeSlider(g, 101, 10, 10, 50, 10, 1, SliderKind::Horizontal, kNoWindow); }},
      {"MakeSlider in window 11",
       [](Gui& g) { MakeSlider(g, 7, 10, 10, 50, 10, 1, SliderKind::Horizontal, 11); }},
      {"MakeSlider of kind 2",
       [](Gui& g) { MakeSlider(g, 7, 10, 10, 50, 10, 1, static_cast<SliderKind>(2), kNoWindow); }},
      {"SetSliderValue 101", [](Gui& g) { SetSliderValue(g, 101, 3); }},
      {"SetSliderRange 101", [](Gui& g) { SetSliderRange(g, 101, 3); }},
      {"SetSliderActive 101", [](Gui& g) { SetSliderActive(g, 101, true); }},
      {"UpdateSliderFromThumb 101", [](Gui& g) { UpdateSliderFromThumb(g, 101); }},
  };
  for (const Operation& op : operations) {
    StartedGui t;
    Furnish(t.gui);
    StartedGui reference;
    Furnish(reference.gui);
    op.run(t.gui);
    // Both corners are included, so this compares the full 640 by 480 pixels. It catches a call
    // that draws something even though it leaves the tables alone.
    EXPECT_EQ(t.machine.Screen().GetImage(0, 0, 639, 479).pixels,
              reference.machine.Screen().GetImage(0, 0, 639, 479).pixels)
        << op.what;
    // The whole table is compared, not just the numbers Furnish used, because a stray write could
    // land on any record.
    for (int n = 0; n < kButtonCount; ++n) {
      EXPECT_EQ(t.gui.ButtonTable[n].active, reference.gui.ButtonTable[n].active)
          << op.what << ", button " << n;
    }
    for (int n = 0; n < kSliderCount; ++n) {
      EXPECT_EQ(t.gui.SliderTable[n].active, reference.gui.SliderTable[n].active)
          << op.what << ", slider " << n;
    }
  }
}

TEST(TableNumbers, QueriesOutsideTheTableFindNothing) {
  StartedGui t;
  t.gui.MouseX = 0;
  t.gui.MouseY = 0;
  EXPECT_EQ(WindowRowAtPointer(t.gui, 11), -1);
  EXPECT_EQ(WindowColumnAtPointer(t.gui, 200), -1);
  // Here the number lies before the start of the table, where the window queries above go past its
  // end.
  t.gui.ClickedButton = -1;
  EXPECT_FALSE(PointerInClickedButton(t.gui));
}

}  // namespace
}  // namespace tolvex

#include "platform/devices/mouse_service.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

struct VisibilityCase {
  const char* requests;  // S = show, H = hide, from a reset
  bool visible;
};

// The driver's counter starts at -1 after a reset and the pointer is drawn only at 0; a show at 0 is
// ignored, so extra shows do not have to be paid back by extra hides.
TEST(MouseService, ShowAndHideCountLevelsAndAShowAtTheTopIsIgnored) {
  const VisibilityCase cases[] = {
      {"", false},  {"S", true},   {"SS", true},  {"SSH", false},  {"SHS", true},
      {"H", false}, {"HS", false}, {"HSS", true}, {"SHHS", false}, {"SHHSS", true},
  };
  for (const VisibilityCase& c : cases) {
    MouseService mouse;
    for (const char* r = c.requests; *r; ++r) {
      *r == 'S' ? mouse.Show() : mouse.Hide();
    }
    EXPECT_EQ(mouse.Visible(), c.visible) << "\"" << c.requests << "\"";
  }
}

TEST(MouseService, ResetHidesCentresAndRestoresShapeAndWholeScreenRange) {
  MouseService mouse;
  mouse.Show();
  mouse.SetHorizontalRange(0, 638);
  mouse.SetVerticalRange(0, 478);
  PointerShape odd;
  odd.hot_x = 4;
  mouse.SetShape(odd);
  mouse.SetButtons(kLeftButton);
  mouse.MoveTo(10, 10);

  mouse.Reset();
  EXPECT_FALSE(mouse.Visible());
  EXPECT_EQ(mouse.Shape().screen_mask, DefaultPointerShape().screen_mask);
  EXPECT_EQ(mouse.Shape().hot_x, 0);
  EXPECT_EQ(mouse.Read().x, 320);
  EXPECT_EQ(mouse.Read().y, 240);
  EXPECT_EQ(mouse.Read().buttons, kLeftButton);  // the button is still held
  mouse.MoveTo(639, 479);
  EXPECT_EQ(mouse.Read().x, 639);
  EXPECT_EQ(mouse.Read().y, 479);
}

struct RangeCase {
  int min_x, max_x, min_y, max_y;
  int to_x, to_y;
  uint16_t x, y;
};

TEST(MouseService, ThePointerStaysInsideItsRange) {
  const RangeCase cases[] = {
      {0, 638, 0, 478, 639, 479, 638, 478},       {0, 638, 0, 478, -5, -5, 0, 0},
      {100, 200, 50, 60, 150, 55, 150, 55},       {200, 100, 60, 50, 0, 1000, 100, 60},  // swapped limits
      {0, 639, 0, 479, 100000, 100000, 639, 479},
  };
  for (const RangeCase& c : cases) {
    MouseService mouse;
    mouse.SetHorizontalRange(c.min_x, c.max_x);
    mouse.SetVerticalRange(c.min_y, c.max_y);
    mouse.MoveTo(c.to_x, c.to_y);
    EXPECT_EQ(mouse.Read().x, c.x) << "to " << c.to_x << "," << c.to_y;
    EXPECT_EQ(mouse.Read().y, c.y) << "to " << c.to_x << "," << c.to_y;
  }
}

TEST(MouseService, NarrowingTheRangePullsThePointerIn) {
  MouseService mouse;
  mouse.MoveTo(639, 479);
  mouse.SetVerticalRange(0, 478);
  mouse.SetHorizontalRange(0, 638);
  EXPECT_EQ(mouse.Read().x, 638);
  EXPECT_EQ(mouse.Read().y, 478);
}

TEST(MouseService, SensitivityIsKept) {
  MouseService mouse;
  mouse.SetSensitivity(70, 64);
  EXPECT_EQ(mouse.HorizontalSensitivity(), 70);
  EXPECT_EQ(mouse.VerticalSensitivity(), 64);
}

TEST(MouseService, DefaultArrowIsOpaqueAtItsTipAndNeverInverts) {
  const PointerShape& arrow = DefaultPointerShape();
  EXPECT_EQ(arrow.hot_x, 0);
  EXPECT_EQ(arrow.hot_y, 0);
  EXPECT_EQ(arrow.screen_mask[0] & 0x8000, 0);  // the hot spot pixel is part of the arrow
  for (int row = 0; row < 16; ++row) {
    EXPECT_EQ(arrow.screen_mask[row] & arrow.cursor_mask[row], 0) << "row " << row;
  }
}

TEST(MouseService, GenerationChangesWithWhatThePointerLooksLikeOrWhereItIs) {
  MouseService mouse;
  uint64_t before = mouse.Generation();
  mouse.MoveTo(1, 1);
  EXPECT_GT(mouse.Generation(), before);
  before = mouse.Generation();
  mouse.MoveTo(1, 1);
  EXPECT_EQ(mouse.Generation(), before);
  mouse.Show();
  EXPECT_GT(mouse.Generation(), before);
  before = mouse.Generation();
  mouse.SetShape(DefaultPointerShape());
  EXPECT_GT(mouse.Generation(), before);
}

// A pointer the desktop draws needs a new picture only when it looks different, not when it moves.
TEST(MouseService, LookGenerationChangesWithTheLooksAlone) {
  MouseService mouse;
  struct Step {
    const char* what;
    void (*change)(MouseService&);
    bool looks_change;
  };
  const Step steps[] = {
      {"a move", [](MouseService& m) { m.MoveTo(5, 7); }, false},
      {"the buttons", [](MouseService& m) { m.SetButtons(kLeftButton); }, false},
      {"a range that moves it", [](MouseService& m) { m.SetHorizontalRange(100, 200); }, false},
      {"shown", [](MouseService& m) { m.Show(); }, true},
      {"shown at the top level already", [](MouseService& m) { m.Show(); }, false},
      {"a shape", [](MouseService& m) { m.SetShape(DefaultPointerShape()); }, true},
      {"hidden", [](MouseService& m) { m.Hide(); }, true},
      {"a reset", [](MouseService& m) { m.Reset(); }, true},
  };
  for (const Step& step : steps) {
    const uint64_t before = mouse.LookGeneration();
    step.change(mouse);
    EXPECT_EQ(mouse.LookGeneration() != before, step.looks_change) << step.what;
  }
}

// Taking the counter clears it; notches turned between two looks add up, both ways, and stop at the ends
// of the driver's signed byte.
TEST(MouseService, TheWheelCounterAddsUpUntilTaken) {
  MouseService mouse;
  EXPECT_EQ(mouse.TakeWheel(), 0);
  mouse.TurnWheel(2);
  mouse.TurnWheel(-5);
  EXPECT_EQ(mouse.TakeWheel(), -3);
  EXPECT_EQ(mouse.TakeWheel(), 0);
  mouse.TurnWheel(100);
  mouse.TurnWheel(100);
  EXPECT_EQ(mouse.TakeWheel(), 127);
  mouse.TurnWheel(-1000);
  EXPECT_EQ(mouse.TakeWheel(), -128);
}

}  // namespace
}  // namespace tolvex

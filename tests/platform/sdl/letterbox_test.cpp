#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tolvex {

void PrintTo(const PictureRect& rect, std::ostream* out) {
  *out << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
}

namespace {

TEST(FitPicture, WholeFactorsCentredAndShrinkingBelowOne) {
  struct Case {
    int area_width, area_height;
    PictureRect expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1279, 960, {319, 240, 640, 480}},  // one pixel short of 2x falls back to 1x, not 1.99x
      {1000, 700, {180, 110, 640, 480}},
      {1920, 1080, {320, 60, 1280, 960}},
      {2000, 481, {680, 0, 640, 480}},
      {641, 481, {0, 0, 640, 480}},  // an odd border leaves the extra pixel on the right and bottom
      {320, 480, {0, 120, 320, 240}},
      {640, 240, {160, 0, 320, 240}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.area_width, c.area_height), c.expected) << c.area_width << "x" << c.area_height;
  }
}

TEST(ScreenPointAt, MapsWindowPointsToScreenPixels) {
  struct Case {
    WindowGeometry geometry;
    int window_x, window_y;
    ScreenPoint expected;
  };
  const WindowGeometry twice{1280, 960, 1280, 960};
  const WindowGeometry letterboxed{1000, 700, 1000, 700};
  const WindowGeometry bordered_twice{1300, 960, 1300, 960};
  // A high-density display: the window is 1000 x 700 points of 2 x 2 pixels; the picture at 2x starts at
  // pixel 360, 220, which is point 180, 110.
  const WindowGeometry dense{1000, 700, 2000, 1400};
  const Case cases[] = {
      {twice, 0, 0, {0, 0}},
      {twice, 1, 1, {0, 0}},
      {twice, 2, 3, {1, 1}},
      {twice, 1279, 959, {639, 479}},
      {letterboxed, 180, 110, {0, 0}},
      {letterboxed, 819, 589, {639, 479}},
      // The border and beyond give pixels outside the screen, rounded down, for the mouse range to clamp.
      {letterboxed, 179, 109, {-1, -1}},
      {letterboxed, 0, 0, {-180, -110}},
      {letterboxed, 820, 590, {640, 480}},
      {letterboxed, -5, 2000, {-185, 1890}},
      {bordered_twice, 9, 0, {-1, 0}},  // half a screen pixel left of the picture is still outside it
      {bordered_twice, 10, 0, {0, 0}},
      {dense, 180, 110, {0, 0}},
      {dense, 179, 110, {-1, 0}},
      {dense, 500, 350, {320, 240}},
      {dense, 819, 589, {639, 479}},
  };
  for (const Case& c : cases) {
    const std::optional<ScreenPoint> point = ScreenPointAt(c.geometry, c.window_x, c.window_y);
    ASSERT_TRUE(point.has_value()) << c.window_x << "," << c.window_y;
    EXPECT_EQ(point->x, c.expected.x)
        << "window " << c.geometry.window_width << "x" << c.geometry.window_height << " at " << c.window_x
        << "," << c.window_y;
    EXPECT_EQ(point->y, c.expected.y)
        << "window " << c.geometry.window_width << "x" << c.geometry.window_height << " at " << c.window_x
        << "," << c.window_y;
  }
}

TEST(ScreenPointAt, NothingWhileTheWindowHasNoArea) {
  EXPECT_FALSE(ScreenPointAt({0, 0, 0, 0}, 10, 10).has_value());
  EXPECT_FALSE(ScreenPointAt({100, 100, 0, 0}, 10, 10).has_value());
}

}  // namespace
}  // namespace tolvex

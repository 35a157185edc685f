#include "platform/devices/mouse_service.h"

#include <algorithm>

namespace tolvex {

namespace {

PointerShape MakeDefaultArrow() {
  // The driver's arrow: white with a black outline, its tip at the hot spot (0, 0). B is black (screen 0,
  // cursor 0), W white (screen 0, cursor 1), '.' lets the screen through (screen 1, cursor 0).
  static constexpr const char* kRows[16] = {
      "BB..............", "BWB.............", "BWWB............", "BWWWB...........",
      "BWWWWB..........", "BWWWWWB.........", "BWWWWWWB........", "BWWWWWWWB.......",
      "BWWWWWWWWB......", "BWWWWWBBBBB.....", "BWWBWWB.........", "BWB.BWWB........",
      "BB..BWWB........", ".....BWWB.......", ".....BWWB.......", "......BBBB......",
  };
  PointerShape shape;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      const uint16_t bit = static_cast<uint16_t>(0x8000 >> column);
      const char c = kRows[row][column];
      if (c == '.') {
        shape.screen_mask[row] |= bit;
      } else if (c == 'W') {
        shape.cursor_mask[row] |= bit;
      }
    }
  }
  return shape;
}

}  // namespace

const PointerShape& DefaultPointerShape() {
  static const PointerShape shape = MakeDefaultArrow();
  return shape;
}

void MouseService::Reset() {
  visibility_ = -1;
  min_x_ = 0;
  max_x_ = 639;
  min_y_ = 0;
  max_y_ = 479;
  shape_ = DefaultPointerShape();
  reading_ = MouseReading{320, 240, reading_.buttons};
  ++generation_;
  ++look_generation_;
}

void MouseService::Show() {
  if (visibility_ < 0) {
    ++visibility_;
    ++generation_;
    ++look_generation_;
  }
}

void MouseService::Hide() {
  --visibility_;
  ++generation_;
  ++look_generation_;
}

void MouseService::SetHorizontalRange(int min_x, int max_x) {
  min_x_ = std::min(min_x, max_x);
  max_x_ = std::max(min_x, max_x);
  MoveTo(reading_.x, reading_.y);
}

void MouseService::SetVerticalRange(int min_y, int max_y) {
  min_y_ = std::min(min_y, max_y);
  max_y_ = std::max(min_y, max_y);
  MoveTo(reading_.x, reading_.y);
}

void MouseService::SetSensitivity(int horizontal, int vertical) {
  sensitivity_h_ = horizontal;
  sensitivity_v_ = vertical;
}

void MouseService::SetShape(const PointerShape& shape) {
  shape_ = shape;
  ++generation_;
  ++look_generation_;
}

// The counter is a signed byte in the driver; a wheel spun further than that between two looks stops at
// its ends instead of wrapping round to the other way.
void MouseService::TurnWheel(int notches) {
  wheel_ = std::clamp(wheel_ + notches, -128, 127);
}

int MouseService::TakeWheel() {
  const int notches = wheel_;
  wheel_ = 0;
  return notches;
}

void MouseService::MoveTo(int x, int y) {
  const uint16_t new_x = static_cast<uint16_t>(std::clamp(x, min_x_, max_x_));
  const uint16_t new_y = static_cast<uint16_t>(std::clamp(y, min_y_, max_y_));
  if (new_x != reading_.x || new_y != reading_.y) {
    reading_.x = new_x;
    reading_.y = new_y;
    ++generation_;
  }
}

}  // namespace tolvex

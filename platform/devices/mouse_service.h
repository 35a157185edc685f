#pragma once
// The mouse service as the int 33h driver offers it: position, buttons, range, sensitivity, a pointer
// shape and a show/hide counter. The pointer is composed when a frame is presented; it never touches the
// framebuffer.
#include <array>
#include <cstdint>

namespace tolvex {

enum MouseButton : uint8_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

struct MouseReading {
  uint16_t x = 0;
  uint16_t y = 0;
  uint8_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

// 16 x 16 AND (screen) and XOR (cursor) masks; the leftmost pixel is a row's most significant bit.
struct PointerShape {
  std::array<uint16_t, 16> screen_mask{};
  std::array<uint16_t, 16> cursor_mask{};
  int hot_x = 0;
  int hot_y = 0;
};

// The driver's own arrow, used after a reset.
const PointerShape& DefaultPointerShape();

class MouseService {
 public:
  MouseService() { Reset(); }

  // Pointer hidden, default shape, the whole screen as range, the pointer at the screen's centre.
  void Reset();
  void Show();  // a show at the top level has no effect
  void Hide();
  bool Visible() const { return visibility_ == 0; }

  void SetHorizontalRange(int min_x, int max_x);
  void SetVerticalRange(int min_y, int max_y);
  void SetSensitivity(int horizontal, int vertical);
  int HorizontalSensitivity() const { return sensitivity_h_; }
  int VerticalSensitivity() const { return sensitivity_v_; }
  void SetShape(const PointerShape& shape);
  const PointerShape& Shape() const { return shape_; }

  // What the back ends feed in: a position (clamped to the range) and the buttons held.
  void MoveTo(int x, int y);
  void SetButtons(uint8_t buttons) { reading_.buttons = buttons; }

  // The wheel, beyond what int 33h had: notches turned since the counter was last taken, positive towards
  // the user (down a list), as CuteMouse's wheel extension counts them. Taking the counter clears it.
  void TurnWheel(int notches);
  int TakeWheel();

  MouseReading Read() const { return reading_; }
  int MinX() const { return min_x_; }
  int MaxX() const { return max_x_; }
  int MinY() const { return min_y_; }
  int MaxY() const { return max_y_; }

  // Bumped whenever what the pointer looks like or where it is changes.
  uint64_t Generation() const { return generation_; }
  // Bumped only when what it looks like changes: its shape, or shown or hidden.
  uint64_t LookGeneration() const { return look_generation_; }

 private:
  MouseReading reading_;
  int wheel_ = 0;
  int visibility_ = -1;
  int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 479;
  int sensitivity_h_ = 50, sensitivity_v_ = 50;
  PointerShape shape_;
  uint64_t generation_ = 0;
  uint64_t look_generation_ = 0;
};

}  // namespace tolvex

#pragma once
// The pointer drawn by the desktop: the mouse service's shape as the window's colour cursor, so that a
// moving pointer costs the program nothing. Made again only when the shape, the two colours it shows or
// the scale change.
#include <SDL_mouse.h>

#include <array>
#include <cstdint>

#include "platform/devices/frame.h"
#include "platform/devices/mouse_service.h"

namespace tolvex {

class DesktopCursor {
 public:
  DesktopCursor() = default;
  ~DesktopCursor();
  DesktopCursor(const DesktopCursor&) = delete;
  DesktopCursor& operator=(const DesktopCursor&) = delete;

  // Shows the pointer as the window's cursor at the picture's whole factor, or hides the cursor while
  // the pointer is hidden. False when the shape can't be shown so (it inverts, the factor is not whole,
  // the window system refused it): the cursor is then hidden and the pointer must be composed.
  bool Update(const MouseService& mouse, const FramePalette& palette, int factor);

 private:
  struct Made {
    std::array<uint16_t, 16> screen_mask{};
    std::array<uint16_t, 16> cursor_mask{};
    int hot_x = 0;
    int hot_y = 0;
    uint32_t colour_0 = 0;
    uint32_t colour_15 = 0;
    int factor = 0;
    friend bool operator==(const Made&, const Made&) = default;
  };

  void Remake(const Made& wanted, const MouseService& mouse, const FramePalette& palette);

  Made made_;
  bool tried_ = false;
  SDL_Cursor* cursor_ = nullptr;
  bool visible_ = false;
};

}  // namespace tolvex

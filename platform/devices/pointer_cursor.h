#pragma once
// The pointer as the desktop's own cursor. A shape whose every cell either lets the screen through (AND 1,
// XOR 0) or shows a fixed colour whatever lies beneath (AND 0: index 0 or 15, from the XOR bit) looks the
// same drawn by the window system over the picture as composed into it; a cell that inverts the screen
// (AND 1, XOR 1) can only be composed.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/devices/frame.h"
#include "platform/devices/mouse_service.h"

namespace tolvex {

struct CursorPicture {
  int size = 0;  // width and height: the 16 cells of a row at the factor
  int hot_x = 0;
  int hot_y = 0;
  std::vector<uint32_t> argb;  // size rows of size pixels, ARGB8888, 0 where the screen shows through
};

bool ShowableAsCursor(const PointerShape& shape);

// The shape as shown through the palette, each cell a factor x factor block, the hot spot at its scaled
// place. Nothing when the shape inverts, the factor is below 1 or the hot spot lies outside the cell.
std::optional<CursorPicture> MakeCursorPicture(const PointerShape& shape, const FramePalette& palette,
                                               int factor);

}  // namespace tolvex

/*
 * Turns a pointer's AND and XOR masks into an ARGB picture for the window system, after a check
 * that turns away shapes such a picture cannot show.
 */
#include "platform/devices/pointer_cursor.h"

#include <cstddef>

namespace tolvex {

namespace {

constexpr int kCells = 16;

}  // namespace

bool ShowableAsCursor(const PointerShape& shape) {
  for (int row = 0; row < kCells; ++row) {
    // A bit set in both masks inverts the screen, which no fixed ARGB value can express.
    if ((shape.screen_mask[row] & shape.cursor_mask[row]) != 0) {
      return false;
    }
  }
  return true;
}

std::optional<CursorPicture> MakeCursorPicture(const PointerShape& shape, const FramePalette& palette,
                                               int factor) {
  if (factor < 1 || !ShowableAsCursor(shape) || shape.hot_x < 0 || shape.hot_x >= kCells || shape.hot_y < 0 ||
      shape.hot_y >= kCells) {
    return std::nullopt;
  }
  CursorPicture picture;
  picture.size = kCells * factor;
  picture.hot_x = shape.hot_x * factor;
  picture.hot_y = shape.hot_y * factor;
  // Zero is fully transparent, so the loop below writes only the cells whose AND bit is clear.
  picture.argb.assign(static_cast<std::size_t>(picture.size) * picture.size, 0);
  for (int y = 0; y < picture.size; ++y) {
    const int row = y / factor;
    for (int x = 0; x < picture.size; ++x) {
      // With factor 2, x = 5 lies in column 2, giving bit 0x2000.
      const auto bit = static_cast<uint16_t>(0x8000u >> (x / factor));
      if ((shape.screen_mask[row] & bit) != 0) {
        continue;
      }
      // The frame's colours carry 0xff in their top byte, which is the cursor's full opacity.
      picture.argb[static_cast<std::size_t>(y) * picture.size + x] =
          palette[(shape.cursor_mask[row] & bit) != 0 ? 15 : 0];
    }
  }
  return picture;
}

}  // namespace tolvex

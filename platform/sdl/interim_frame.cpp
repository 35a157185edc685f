/*
 * Draws the frame in two passes: the raster's pixels go through a table of 16 colours into the
 * output, then the pointer's 16 by 16 cell is worked out again and written over them. The table
 * comes first because both passes read it. A hidden pointer ends the work after the first pass.
 */
#include "platform/sdl/interim_frame.h"

#include <array>

namespace tolvex {

namespace {

// Repeats the top two bits at the bottom, so that 63 becomes 252 | 3 = 255; a plain shift would
// stop short of full brightness.
uint32_t Widen(uint8_t six_bits) {
  return static_cast<uint32_t>((six_bits << 2) | (six_bits >> 4));
}

}  // namespace

void ComposeWindowFrame(const Raster& raster, const VgaColours& colours, const MouseService& mouse,
                        uint32_t* xrgb_out, int pitch_pixels) {
  std::array<uint32_t, 16> shown{};
  for (uint8_t index = 0; index < 16; ++index) {
    const Rgb6 colour = colours.Shown(index);
    shown[index] = (Widen(colour.r) << 16) | (Widen(colour.g) << 8) | Widen(colour.b);
  }
  const uint8_t* pixels = raster.Pixels();
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* row = pixels + y * kScreenWidth;
    uint32_t* out = xrgb_out + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
    for (int x = 0; x < kScreenWidth; ++x) {
      out[x] = shown[row[x] & 15];
    }
  }
  if (!mouse.Visible()) {
    return;
  }
  // The driver's pointer works on colour indices: AND with the screen mask, then XOR with the cursor mask.
  const PointerShape& shape = mouse.Shape();
  const MouseReading at = mouse.Read();
  const int left = at.x - shape.hot_x;
  const int top = at.y - shape.hot_y;
  for (int row = 0; row < 16; ++row) {
    const int y = top + row;
    if (y < 0 || y >= kScreenHeight) {
      continue;
    }
    for (int column = 0; column < 16; ++column) {
      const int x = left + column;
      if (x < 0 || x >= kScreenWidth) {
        continue;
      }
      const uint16_t bit = static_cast<uint16_t>(0x8000 >> column);
      // Taken from the raster, since the output already holds colours, which the masks can't work
      // on.
      uint8_t index = pixels[y * kScreenWidth + x];
      if ((shape.screen_mask[row] & bit) == 0) {
        index = 0;
      }
      if ((shape.cursor_mask[row] & bit) != 0) {
        // Where the screen mask kept the pixel this inverts it, 6 becoming 9; where it cleared it,
        // the result is 15.
        index ^= 15;
      }
      xrgb_out[static_cast<std::ptrdiff_t>(y) * pitch_pixels + x] = shown[index & 15];
    }
  }
}

}  // namespace tolvex

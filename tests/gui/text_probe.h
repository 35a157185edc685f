#pragma once
// Text probes that do not depend on the font's glyph shapes: the pixels a text sets are found by drawing
// it with OutTextXY on a blank raster of its own, and the screen is compared against that.
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/devices/raster.h"

namespace tolvex {

class TextPixels {
 public:
  TextPixels(std::string_view text, int x, int y) {
    raster_.SetColor(1);
    raster_.OutTextXY(x, y, text);
  }
  bool Covers(int x, int y) const { return raster_.GetPixel(x, y) != 0; }

 private:
  Raster raster_;
};

// A caption drawn twice: in `light` at (x, y) over its shadow in `dark` at (x + 1, y + 1), on `face`.
// Every pixel of the text's cells and of the shadow's is checked.
inline void ExpectShadowedText(const Raster& screen, std::string_view text, int x, int y, uint8_t light,
                               uint8_t dark, uint8_t face) {
  const TextPixels top(text, x, y);
  const TextPixels shadow(text, x + 1, y + 1);
  int lit = 0;
  for (int py = y; py <= y + 8; ++py) {
    for (int px = x; px <= x + 8 * static_cast<int>(text.size()); ++px) {
      const uint8_t expected = top.Covers(px, py) ? light : shadow.Covers(px, py) ? dark : face;
      lit += top.Covers(px, py);
      ASSERT_EQ(screen.GetPixel(px, py), expected)
          << "text \"" << text << "\" at (" << x << ", " << y << "), pixel (" << px << ", " << py << ")";
    }
  }
  EXPECT_GT(lit, 0) << "the font drew nothing for \"" << text << "\"";
}

}  // namespace tolvex

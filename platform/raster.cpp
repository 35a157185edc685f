/*
 * Keeps the screen as one byte per pixel, row after row, and draws lines, bars, text and images
 * into it. Shapes are clipped pixel by pixel in Plot, except bars, which are clipped as a
 * rectangle first. Each public drawing call raises generation_ once, even when nothing of it lands
 * on the screen.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cstdlib>

#include "platform/font.h"

namespace tolvex {

Raster::Raster() : pixels_(kScreenWidth * kScreenHeight, 0) {}

void Raster::SetColor(uint8_t colour) {
  colour_ = colour & 15;
}

// The pattern is ignored: Bar fills solid.
void Raster::SetFillStyle(int /*pattern*/, uint8_t colour) {
  fill_colour_ = colour & 15;
}

// Stores the colour unmasked and leaves generation_ to the caller, which counts once per shape.
void Raster::Plot(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) {
    return;
  }
  pixels_[y * kScreenWidth + x] = colour;
}

// Bresenham's line, stepping along the longer axis so that every column (or row) gets one pixel and both
// end points are painted.
void Raster::Line(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  // dy is negative, so error weighs both axes in one sum. From (0,0) to (3,1) it starts at 2 and
  // the pixels are (0,0), (1,0), (2,1), (3,1).
  int error = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    Plot(x, y, colour_);
    if (x == x2 && y == y2) {
      break;
    }
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y += sy;
    }
  }
  ++generation_;
}

void Raster::Bar(int x1, int y1, int x2, int y2) {
  // The corners may come in either order. A bar wholly off screen ends with left > right or top >
  // bottom, and paints nothing.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    if (left <= right) {
      std::fill_n(pixels_.begin() + y * kScreenWidth + left, right - left + 1, fill_colour_);
    }
  }
  ++generation_;
}

void Raster::PutPixel(int x, int y, uint8_t colour) {
  Plot(x, y, colour & 15);
  ++generation_;
}

void Raster::OutTextXY(int x, int y, std::string_view text) {
  // The observer hears of the text before it is painted, even when it lies off screen.
  if (text_observer_) {
    text_observer_(x, y, colour_, text);
  }
  for (std::size_t k = 0; k < text.size(); ++k) {
    const Glyph& glyph = GlyphFor(static_cast<uint8_t>(text[k]));
    const int cell_x = x + 8 * static_cast<int>(k);
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        // The top bit is the leftmost column; clear bits leave the background as it was.
        if (glyph[row] & (0x80 >> column)) {
          Plot(cell_x + column, y + row, colour_);
        }
      }
    }
  }
  ++generation_;
}

// BGI's getimage buffer: two 16-bit words of width-1 and height-1, then four bit planes of each row.
uint16_t Raster::ImageSize(int x1, int y1, int x2, int y2) const {
  const uint32_t width = static_cast<uint32_t>(std::abs(x2 - x1) + 1);
  const uint32_t height = static_cast<uint32_t>(std::abs(y2 - y1) + 1);
  // Rows round up to whole bytes per plane: 16 by 16 gives 4 + 4 * 2 * 16 + 2 = 134.
  const uint32_t bytes = 4 + 4 * ((width + 7) / 8) * height + 2;
  return static_cast<uint16_t>(bytes);
}

// Pixels outside the screen are read as 0, so PutImage later paints them in colour 0.
Image Raster::GetImage(int x1, int y1, int x2, int y2) const {
  Image image;
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  image.width = std::abs(x2 - x1) + 1;
  image.height = std::abs(y2 - y1) + 1;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      image.pixels[row * image.width + column] = GetPixel(left + column, top + row);
    }
  }
  return image;
}

void Raster::PutImage(int x, int y, const Image& image) {
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      // Colour 0 is painted too, not treated as transparent.
      Plot(x + column, y + row, image.pixels[row * image.width + column]);
    }
  }
  ++generation_;
}

uint8_t Raster::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) {
    return 0;
  }
  return pixels_[y * kScreenWidth + x];
}

void Raster::Clear() {
  // The drawing and fill colours stay as set.
  std::fill(pixels_.begin(), pixels_.end(), 0);
  ++generation_;
}

}  // namespace tolvex

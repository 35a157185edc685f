#include "platform/devices/raster.h"

#include <algorithm>
#include <cstdlib>

#include "platform/devices/font.h"

namespace tolvex {

namespace {

bool OnScreen(int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
}

}  // namespace

Raster::Raster() : pixels_(kScreenWidth * kScreenHeight, 0) {}

void Raster::SetColor(uint8_t colour) {
  colour_ = colour & 15;
}

void Raster::SetFillStyle(int /*pattern*/, uint8_t colour) {
  fill_colour_ = colour & 15;
}

void Raster::Plot(int x, int y, uint8_t colour) {
  if (OnScreen(x, y)) {
    pixels_[y * kScreenWidth + x] = colour;
  }
}

// Bresenham's line, stepping along the longer axis so that every column (or row) gets one pixel and both
// end points are painted. The arithmetic is 64-bit so that far-off end points cannot overflow. A line
// wholly to one side of the screen is skipped at once, and since its pixels move the same way in x and in
// y throughout, once it has left the screen it cannot come back, so the walk stops there.
void Raster::Line(int x1, int y1, int x2, int y2) {
  ++generation_;
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= kScreenWidth && x2 >= kScreenWidth) ||
      (y1 >= kScreenHeight && y2 >= kScreenHeight)) {
    return;
  }
  if (y1 == y2 || x1 == x2) {
    StraightLine(x1, y1, x2, y2);
    return;
  }
  const int64_t dx = std::llabs(int64_t{x2} - x1);
  const int64_t dy = -std::llabs(int64_t{y2} - y1);
  const int64_t sx = x1 < x2 ? 1 : -1;
  const int64_t sy = y1 < y2 ? 1 : -1;
  int64_t error = dx + dy;
  int64_t x = x1;
  int64_t y = y1;
  bool entered = false;
  for (;;) {
    if (OnScreen(x, y)) {
      pixels_[y * kScreenWidth + x] = colour_;
      entered = true;
    } else if (entered) {
      break;
    }
    if (x == x2 && y == y2) {
      break;
    }
    const int64_t e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y += sy;
    }
  }
}

// A row or a column: the pixels Bresenham's walk would paint, its on-screen stretch, set at once.
void Raster::StraightLine(int x1, int y1, int x2, int y2) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  if (left > right || top > bottom) {
    return;
  }
  if (top == bottom) {
    std::fill_n(pixels_.begin() + top * kScreenWidth + left, right - left + 1, colour_);
    return;
  }
  for (int y = top; y <= bottom; ++y) {
    pixels_[y * kScreenWidth + left] = colour_;
  }
}

void Raster::Bar(int x1, int y1, int x2, int y2) {
  ++generation_;
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  if (left > right) {
    return;
  }
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(pixels_.begin() + y * kScreenWidth + left, right - left + 1, fill_colour_);
  }
}

void Raster::PutPixel(int x, int y, uint8_t colour) {
  Plot(x, y, colour & 15);
  ++generation_;
}

// The BGI bitmap font is drawn transparently: only set pixels are painted, so the rest of each cell keeps
// what was there. Cells that fall partly off the screen are clipped pixel by pixel.
void Raster::OutTextXY(int x, int y, std::string_view text) {
  ++generation_;
  if (text_observer_) {
    text_observer_(x, y, colour_, text);
  }
  if (y <= -8 || y >= kScreenHeight) {
    return;
  }
  for (std::size_t k = 0; k < text.size(); ++k) {
    const int64_t cell_x = x + 8 * static_cast<int64_t>(k);
    if (cell_x >= kScreenWidth) {
      break;
    }
    if (cell_x <= -8) {
      continue;
    }
    const Glyph& glyph = GlyphFor(static_cast<uint8_t>(text[k]));
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (glyph[row] & (0x80 >> column)) {
          Plot(static_cast<int>(cell_x) + column, y + row, colour_);
        }
      }
    }
  }
}

// BGI's getimage buffer in the 16-colour modes: two 16-bit words holding width-1 and height-1, then each
// row as four bit planes of whole bytes, and a trailing word. BGI cannot describe a buffer of 64 KiB or
// more in its 16-bit size; rather than wrap round to a small number that could never hold the rectangle,
// the size stops at the largest it can give.
uint16_t Raster::ImageSize(int x1, int y1, int x2, int y2) const {
  const int64_t width = std::llabs(int64_t{x2} - x1) + 1;
  const int64_t height = std::llabs(int64_t{y2} - y1) + 1;
  const int64_t bytes = 4 + 4 * ((width + 7) / 8) * height + 2;
  return static_cast<uint16_t>(std::min<int64_t>(bytes, 0xffff));
}

Image Raster::GetImage(int x1, int y1, int x2, int y2) const {
  Image image;
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  image.width = static_cast<int>(std::llabs(int64_t{x2} - x1) + 1);
  image.height = static_cast<int>(std::llabs(int64_t{y2} - y1) + 1);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      image.pixels[static_cast<std::size_t>(row) * image.width + column] = GetPixel(left + column, top + row);
    }
  }
  return image;
}

// Copy mode: the saved rectangle replaces what was there, row by row, clipped to the screen. An image
// whose pixel store is smaller than its stated size is refused rather than read past its end.
void Raster::PutImage(int x, int y, const Image& image) {
  ++generation_;
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return;
  }
  const int64_t first_column = std::max<int64_t>(0, -int64_t{x});
  const int64_t last_column = std::min<int64_t>(image.width, int64_t{kScreenWidth} - x);
  const int64_t first_row = std::max<int64_t>(0, -int64_t{y});
  const int64_t last_row = std::min<int64_t>(image.height, int64_t{kScreenHeight} - y);
  for (int64_t row = first_row; row < last_row; ++row) {
    const int64_t from = row * image.width;
    const int64_t to = (y + row) * kScreenWidth + x;
    for (int64_t column = first_column; column < last_column; ++column) {
      pixels_[to + column] = image.pixels[from + column] & 15;
    }
  }
}

uint8_t Raster::GetPixel(int x, int y) const {
  return OnScreen(x, y) ? pixels_[y * kScreenWidth + x] : 0;
}

// Opening the screen in BGI clears it and puts the drawing and fill colours back to the highest colour.
void Raster::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  colour_ = 15;
  fill_colour_ = 15;
  ++generation_;
}

void FillBar(Raster& screen, uint8_t colour, int x1, int y1, int x2, int y2) {
  screen.SetFillStyle(kSolidFill, colour);
  screen.Bar(x1, y1, x2, y2);
}

}  // namespace tolvex

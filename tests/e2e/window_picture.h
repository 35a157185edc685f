#pragma once
// What the end-to-end tests see of the real window: an X screenshot (xwd's dump format) read into RGB,
// taken back to the 640 x 480 screen by the window's whole scaling factor with the letterbox cut off, and
// compared with a replay screenshot pixel for pixel.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/png_file.h"

namespace tolvex::e2e {

// Pixels as 0xRRGGBB, row by row.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// An xwd dump of a true-colour window (ZPixmap, 24 or 32 bits per pixel, either byte order); nothing,
// with the reason in error, for anything else or a dump cut short.
std::optional<RgbPicture> ReadXwd(std::string_view dump, std::string& error);

// Where the screen stands in a window of that size: the largest whole factor that fits, centred.
struct Placement {
  int factor = 0;
  int x = 0;
  int y = 0;
};
std::optional<Placement> PlacementIn(int window_width, int window_height);

// The screen as the window shows it. Every screen pixel must be a block of factor x factor equal window
// pixels and everything around the picture black; what breaks that is listed in faults (the first few).
struct ScreenFromWindow {
  Placement placement;
  RgbPicture screen;
  std::vector<std::string> faults;
};
std::optional<ScreenFromWindow> ScaleBack(const RgbPicture& window, std::string& error);

// A palette picture (a replay shot) in RGB: each index through its palette entry.
RgbPicture ToRgb(const PalettePicture& picture);

// Inclusive screen rectangle.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
// "X1,Y1,X2,Y2"
std::optional<Rect> ParseRect(std::string_view text);

// The pixels that differ outside the masks: how many, where, and the first few as "x,y got rrggbb want
// rrggbb". Pictures of different sizes differ as a whole.
struct Differences {
  long count = 0;
  Rect bounds;
  std::vector<std::string> first;
};
Differences Compare(const RgbPicture& got, const RgbPicture& want, const std::vector<Rect>& masks);

std::string HexColour(uint32_t rgb);

// The picture as an 8-bit palette PNG when it has at most 256 colours, else as a binary PPM beside that
// name (".ppm" replaces the extension). The name written, or empty when nothing could be written.
std::string WritePicture(const RgbPicture& picture, const std::string& png_path);

}  // namespace tolvex::e2e

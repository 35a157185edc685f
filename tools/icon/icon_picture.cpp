#include "tools/icon/icon_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "screen/logo.h"
#include "screen/palette.h"

namespace tolvex {

namespace {

// Each pixel is sampled on a 4 x 4 grid; its coverage takes one of 17 levels.
constexpr int kSamples = 4;
constexpr int kLevels = kSamples * kSamples + 1;

// The screen's own values: the background colour, the tiles 70 pixels apart, the lightest tile on top.
constexpr uint8_t kBackgroundIndex = 0;
constexpr int kTilePitch = 70;
constexpr uint8_t kTopShade = 14;
constexpr int kShadeStep = 2;

Rgb8 Widened(Rgb6 colour) {
  auto widen = [](uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); };
  return Rgb8{widen(colour.r), widen(colour.g), widen(colour.b)};
}

Rgb8 Blend(Rgb8 under, Rgb8 over, int level) {
  auto mix = [level](uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * (kLevels - 1 - level) + b * level + (kLevels - 1) / 2) / (kLevels - 1));
  };
  return Rgb8{mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b)};
}

using LogoBitmap = std::array<std::array<bool, kLogoWidth>, kLogoHeight>;

LogoBitmap LogoPixels() {
  LogoBitmap pixels{};
  for (const LogoRun& run : LogoRuns) {
    for (int x = run.x; x <= run.x + run.length && x < kLogoWidth; ++x) {
      pixels[run.y][x] = true;
    }
  }
  return pixels;
}

// Where the logos go: as wide as the square's inside, rows as many as fit, the block centred.
struct Tiling {
  double scale = 1;
  double left = 0;
  double top = 0;
  int rows = 1;
};

Tiling TilingFor(int size) {
  const double margin = size / 10.0;
  Tiling tiling;
  tiling.scale = (size - 2 * margin) / kLogoWidth;
  const double pitch = kTilePitch * tiling.scale;
  const double logo_height = kLogoHeight * tiling.scale;
  tiling.rows = std::max(1, static_cast<int>((size - 2 * margin - logo_height) / pitch) + 1);
  tiling.left = margin;
  tiling.top = (size - ((tiling.rows - 1) * pitch + logo_height)) / 2;
  return tiling;
}

// Inside the square with rounded corners of a radius of one sixth of its side.
bool InsideSquare(double x, double y, int size) {
  const double radius = size / 6.0;
  const double cx = std::clamp(x, radius, size - radius);
  const double cy = std::clamp(y, radius, size - radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

}  // namespace

// Palette: the background at each level of opacity first (level 0 clear), then for each row its shade
// blended over the background at each level of coverage.
PalettePicture IconPicture(int size) {
  PalettePicture picture;
  if (size < kSmallestIconSize || size > kLargestIconSize) {
    return picture;
  }
  const Tiling tiling = TilingFor(size);
  const Rgb8 background = Widened(kWorkingPalette[kBackgroundIndex]);
  for (int level = 0; level < kLevels; ++level) {
    picture.palette.push_back(background);
    picture.palette_alpha.push_back(static_cast<uint8_t>(255 * level / (kLevels - 1)));
  }
  for (int row = 0; row < tiling.rows; ++row) {
    const int shade = std::max(8, kTopShade - kShadeStep * row);
    for (int level = 0; level < kLevels; ++level) {
      picture.palette.push_back(Blend(background, Widened(kWorkingPalette[shade]), level));
    }
  }

  const LogoBitmap logo = LogoPixels();
  picture.width = size;
  picture.height = size;
  picture.indices.assign(static_cast<std::size_t>(size) * size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int inside = 0;
      std::vector<int> covered(tiling.rows, 0);
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = x + (sx + 0.5) / kSamples;
          const double py = y + (sy + 0.5) / kSamples;
          if (!InsideSquare(px, py, size)) {
            continue;
          }
          ++inside;
          const double lx = (px - tiling.left) / tiling.scale;
          const double ly_all = (py - tiling.top) / tiling.scale;
          const int row = static_cast<int>(std::floor(ly_all / kTilePitch));
          const double ly = ly_all - row * kTilePitch;
          if (row >= 0 && row < tiling.rows && lx >= 0 && lx < kLogoWidth && ly >= 0 && ly < kLogoHeight &&
              logo[static_cast<int>(ly)][static_cast<int>(lx)]) {
            ++covered[row];
          }
        }
      }
      // The logos stand well inside the rounding, so a pixel is either clear at an edge or on one row.
      uint8_t index = static_cast<uint8_t>(inside);
      for (int row = 0; row < tiling.rows; ++row) {
        if (covered[row] > 0) {
          index = static_cast<uint8_t>(kLevels * (row + 1) + covered[row]);
        }
      }
      picture.indices[static_cast<std::size_t>(y) * size + x] = index;
    }
  }
  return picture;
}

}  // namespace tolvex

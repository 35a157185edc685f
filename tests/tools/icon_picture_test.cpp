#include "tools/icon/icon_picture.h"

#include <gtest/gtest.h>

#include "screen/logo.h"
#include "screen/palette.h"

namespace tolvex {
namespace {

constexpr int kLevels = 17;

uint8_t IndexAt(const PalettePicture& picture, int x, int y) {
  return picture.indices[static_cast<std::size_t>(y) * picture.width + x];
}

uint8_t AlphaOf(const PalettePicture& picture, uint8_t index) {
  return index < picture.palette_alpha.size() ? picture.palette_alpha[index] : 255;
}

Rgb8 Widened(Rgb6 colour) {
  auto widen = [](uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); };
  return Rgb8{widen(colour.r), widen(colour.g), widen(colour.b)};
}

TEST(IconPictureTest, EverySizeIsASquareOfKnownColours) {
  for (const int size : {16, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const PalettePicture picture = IconPicture(size);
    ASSERT_EQ(picture.width, size);
    ASSERT_EQ(picture.height, size);
    ASSERT_EQ(picture.indices.size(), static_cast<std::size_t>(size) * size);
    for (const uint8_t index : picture.indices) {
      ASSERT_LT(index, picture.palette.size());
    }
    // The rounded corners are clear (at the smallest sizes the rounding's smoothing reaches the corner
    // pixel a little), the middle of each edge and the centre solid.
    EXPECT_LT(AlphaOf(picture, IndexAt(picture, 0, 0)), 32);
    EXPECT_LT(AlphaOf(picture, IndexAt(picture, size - 1, size - 1)), 32);
    EXPECT_EQ(AlphaOf(picture, IndexAt(picture, size / 2, 0)), 255);
    EXPECT_EQ(AlphaOf(picture, IndexAt(picture, 0, size / 2)), 255);
    EXPECT_EQ(AlphaOf(picture, IndexAt(picture, size / 2, size / 2)), 255);
  }
}

TEST(IconPictureTest, SizesOutsideTheRangeGiveNoPicture) {
  for (const int size : {0, 15, 513}) {
    EXPECT_TRUE(IconPicture(size).indices.empty()) << size;
  }
}

// At 256 the logo is 205 pixels wide from x 25.6, three rows of it 55 pixels apart: the M's left stem (logo
// pixel 20, 30) shows in the top row's lightest shade, the rows below darker, and the gap between the
// M's left and middle legs (logo pixel 29, 60) is background.
TEST(IconPictureTest, TheLogoRowsFadeFromTheTop) {
  const PalettePicture picture = IconPicture(256);
  const double scale = (256 - 2 * 25.6) / kLogoWidth;
  const double pitch = 70 * scale;
  const double top = (256 - (2 * pitch + kLogoHeight * scale)) / 2;
  auto pixel = [&](double logo_x, double logo_y, int row) {
    return picture.palette[IndexAt(picture, static_cast<int>(25.6 + logo_x * scale),
                                   static_cast<int>(top + row * pitch + logo_y * scale))];
  };
  EXPECT_EQ(pixel(20, 30, 0), Widened(kWorkingPalette[14]));
  EXPECT_EQ(pixel(20, 30, 1), Widened(kWorkingPalette[12]));
  EXPECT_EQ(pixel(20, 30, 2), Widened(kWorkingPalette[10]));
  EXPECT_EQ(pixel(29, 60, 0), Widened(kWorkingPalette[0]));
  EXPECT_EQ(picture.palette_alpha.size(), static_cast<std::size_t>(kLevels));
}

}  // namespace
}  // namespace tolvex

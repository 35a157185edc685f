/*
 * Checks that ArgbPixels turns a palette picture into one 32-bit ARGB value per pixel, and gives
 * back nothing when the picture is empty, lacks a pixel or has an index outside its palette.
 */
#include "tools/icon/icon_source.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// Two pixels per row: palette entries with an opacity of their own, and one beyond the opacities (solid).
PalettePicture SmallPicture() {
  PalettePicture picture;
  picture.width = 2;
  picture.height = 2;
  picture.palette = {{0x00, 0x00, 0x28}, {0x12, 0x34, 0x56}, {0xff, 0xee, 0xdd}};
  picture.palette_alpha = {0x00, 0x80};
  picture.indices = {0, 1, 2, 1};
  return picture;
}

TEST(ArgbPixels, OpacityOnTopAndTheColourAsItIs) {
  // Index 1 takes opacity 0x80 over 12 34 56, index 2 lies past the two opacities and gets 0xff,
  // and index 0 keeps its 28 although it is fully clear.
  EXPECT_EQ(ArgbPixels(SmallPicture()),
            (std::vector<uint32_t>{0x00000028, 0x80123456, 0xffffeedd, 0x80123456}));
}

TEST(ArgbPixels, NothingForAPictureThatDoesNotHoldTogether) {
  struct Case {
    const char* what;
    PalettePicture picture;
  };
  PalettePicture outside_palette = SmallPicture();
  // Three palette entries make 3 the first index outside.
  outside_palette.indices[3] = 3;
  PalettePicture short_of_pixels = SmallPicture();
  short_of_pixels.indices.pop_back();
  const Case cases[] = {
      {"empty", PalettePicture{}},
      {"an index outside the palette", outside_palette},
      {"fewer pixels than its size", short_of_pixels},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(ArgbPixels(c.picture).empty()) << c.what;
  }
}

}  // namespace
}  // namespace tolvex

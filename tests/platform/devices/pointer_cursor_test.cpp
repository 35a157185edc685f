#include "platform/devices/pointer_cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvex {
namespace {

constexpr uint8_t kBackground = 5;  // 0101: AND and XOR by 1111 give 5, 0, 10 and 15, all different

// The first row holds, left to right: opaque 0, opaque 15, see-through, and then, when asked, one cell
// that inverts the screen; every other cell lets the screen through.
PointerShape RowShape(bool inverting, int hot_x = 0, int hot_y = 0) {
  PointerShape shape;
  shape.screen_mask.fill(0xffff);
  shape.screen_mask[0] = 0b0011'1111'1111'1111;
  shape.cursor_mask[0] = inverting ? 0b0101'0000'0000'0000 : 0b0100'0000'0000'0000;
  shape.hot_x = hot_x;
  shape.hot_y = hot_y;
  return shape;
}

TEST(PointerCursor, OnlyShapesThatNeverInvertCanBeTheDesktopsCursor) {
  struct Case {
    const char* what;
    PointerShape shape;
    int factor;
    bool showable;
    bool made;
  };
  PointerShape all_through;
  all_through.screen_mask.fill(0xffff);
  PointerShape last_cell_inverts = DefaultPointerShape();
  last_cell_inverts.screen_mask[15] |= 1;
  last_cell_inverts.cursor_mask[15] |= 1;
  const Case cases[] = {
      {"the driver's arrow", DefaultPointerShape(), 2, true, true},
      {"opaque and see-through cells", RowShape(false), 1, true, true},
      {"one inverting cell among them", RowShape(true), 1, false, false},
      {"the last cell inverting", last_cell_inverts, 1, false, false},
      {"nothing but see-through", all_through, 1, true, true},
      {"the hot spot right of the cell", RowShape(false, 16, 0), 1, true, false},
      {"the hot spot above the cell", RowShape(false, 0, -1), 1, true, false},
      {"the hot spot at the last cell", RowShape(false, 15, 15), 1, true, true},
      {"no whole factor", DefaultPointerShape(), 0, true, false},
  };
  const FramePalette palette = MakeFramePalette(VgaColours{});
  for (const Case& c : cases) {
    EXPECT_EQ(ShowableAsCursor(c.shape), c.showable) << c.what;
    EXPECT_EQ(MakeCursorPicture(c.shape, palette, c.factor).has_value(), c.made) << c.what;
  }
}

// The cursor shows what composing the pointer into the picture shows: the cell's colour where it is
// opaque, and where it is see-through nothing of its own, each cell a square block at the factor.
TEST(PointerCursor, ThePictureIsTheComposedPointerAtTheFactor) {
  VgaColours colours;
  colours.WriteDac(63, Rgb6{40, 10, 0});  // colour 15 no longer white: the picture follows the table
  const FramePalette palette = MakeFramePalette(colours);
  Raster raster;
  raster.SetFillStyle(kSolidFill, kBackground);
  raster.Bar(0, 0, 639, 479);
  for (const PointerShape& shape : {DefaultPointerShape(), RowShape(false, 2, 0)}) {
    MouseService mouse;
    mouse.SetShape(shape);
    mouse.Show();
    mouse.MoveTo(100 + shape.hot_x, 100 + shape.hot_y);
    std::vector<uint32_t> frame(kFramePixels);
    ComposeFrame(raster, colours, mouse, frame.data());
    for (const int factor : {1, 3}) {
      const std::optional<CursorPicture> picture = MakeCursorPicture(shape, palette, factor);
      ASSERT_TRUE(picture.has_value());
      ASSERT_EQ(picture->size, 16 * factor);
      ASSERT_EQ(picture->argb.size(), static_cast<std::size_t>(16 * factor * 16 * factor));
      EXPECT_EQ(picture->hot_x, shape.hot_x * factor);
      EXPECT_EQ(picture->hot_y, shape.hot_y * factor);
      int mismatches = 0;
      for (int y = 0; y < picture->size; ++y) {
        for (int x = 0; x < picture->size; ++x) {
          const uint32_t cursor = picture->argb[y * picture->size + x];
          const uint32_t composed = frame[(100 + y / factor) * kScreenWidth + 100 + x / factor];
          const uint32_t seen = cursor == 0 ? palette[kBackground] : cursor;
          mismatches += seen != composed || (cursor != 0 && cursor >> 24 != 0xff);
        }
      }
      EXPECT_EQ(mismatches, 0) << "factor " << factor << ", hot spot " << shape.hot_x;
    }
  }
}

}  // namespace
}  // namespace tolvex

/*
 * Checks that composing turns the raster's colour indices into 32-bit pixels through the colour
 * table, with the mouse pointer laid over the result and not drawn into the raster. The fixture
 * fills the raster with one background index; a test then draws, moves the pointer or rewrites a
 * colour, composes, and compares pixels or counts those that differ from the background. The last
 * tests hold a rectangle composed alone against the whole frame, and check the rectangle the
 * pointer covers.
 */
#include "platform/devices/frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvex {
namespace {

constexpr uint8_t kBackground = 5;  // 0101: AND and XOR by 1111 give 5, 0, 10 and 15, all different

// A pointer whose top row holds the four mask combinations, left to right: opaque 0, opaque 15,
// see-through, inverting.
PointerShape FourKindsShape(int hot_x, int hot_y) {
  // The masks act on index 5 as AND, then XOR: bits 0,0 give 0; 0,1 give 15; 1,0 keep 5; 1,1 give
  // 10. The remaining cells are 1,0 as well, so over the plain background a fully visible shape
  // changes exactly three pixels, the number the tests count.
  PointerShape shape;
  shape.screen_mask.fill(0xffff);
  shape.screen_mask[0] = 0b0011'1111'1111'1111;
  shape.cursor_mask[0] = 0b0101'0000'0000'0000;
  shape.hot_x = hot_x;
  shape.hot_y = hot_y;
  return shape;
}

class FrameTest : public testing::Test {
 protected:
  // Composed pixels have 0xff in the top byte, so the zeros the frame starts with match no colour,
  // and a pixel that composing skipped is counted by PixelsNotShowing.
  FrameTest() : frame(kFramePixels, 0) {
    raster.SetFillStyle(kSolidFill, kBackground);
    raster.Bar(0, 0, 639, 479);
  }
  uint32_t Shown(uint8_t index) const { return Xrgb(colours.Shown(index)); }
  uint32_t At(int x, int y) const { return frame[y * kScreenWidth + x]; }
  void Compose() { ComposeFrame(raster, colours, mouse, frame.data()); }
  int PixelsNotShowing(uint8_t index) const {
    int count = 0;
    for (uint32_t pixel : frame) {
      count += pixel != Shown(index);
    }
    return count;
  }

  Raster raster;
  VgaColours colours;
  MouseService mouse;
  std::vector<uint32_t> frame;
};

struct WidenCase {
  Rgb6 colour;
  uint32_t xrgb;
};

TEST_F(FrameTest, SixBitChannelsWidenToTheFullEightBitRange) {
  // The expected bytes equal v * 4 + v / 16: 63 gives 252 + 3 = 255, 32 gives 128 + 2 = 0x82, and
  // 10 gives 40 = 0x28. Shifting alone would stop at 252, short of full white.
  const WidenCase cases[] = {
      {{0, 0, 0}, 0xff000000},  {{63, 63, 63}, 0xffffffff}, {{63, 0, 0}, 0xffff0000},
      {{0, 0, 10}, 0xff000028}, {{32, 1, 42}, 0xff8204aa},
  };
  for (const WidenCase& c : cases) {
    EXPECT_EQ(Xrgb(c.colour), c.xrgb) << int{c.colour.r} << "," << int{c.colour.g} << "," << int{c.colour.b};
  }
}

TEST_F(FrameTest, HiddenPointerLeavesThePictureAsDrawn) {
  raster.PutPixel(320, 240, 6);
  Compose();
  EXPECT_EQ(At(320, 240), Shown(6));
  EXPECT_EQ(PixelsNotShowing(kBackground), 1);
}

TEST_F(FrameTest, PointerMasksAreAppliedToTheIndexBeforeTheColourTable) {
  mouse.SetShape(FourKindsShape(0, 0));
  mouse.MoveTo(100, 50);
  mouse.Show();
  colours.WriteDac(63, {1, 2, 3});  // index 15's register: the pointer's white goes through the table too
  Compose();
  EXPECT_EQ(At(100, 50), Shown(0));
  EXPECT_EQ(At(101, 50), Shown(15));
  EXPECT_EQ(At(101, 50), Xrgb({1, 2, 3}));
  EXPECT_EQ(At(102, 50), Shown(kBackground));
  EXPECT_EQ(At(103, 50), Shown(kBackground ^ 15));
  EXPECT_EQ(PixelsNotShowing(kBackground), 3);
}

TEST_F(FrameTest, HotSpotIsTheShapePixelPlacedAtThePointerPosition) {
  mouse.SetShape(FourKindsShape(3, 2));
  mouse.MoveTo(100, 50);
  mouse.Show();
  Compose();
  // The shape's cell 3, 2 lands on 100, 50, so its top left cell is at 100 - 3 = 97, 50 - 2 = 48,
  // and the inverting cell is at 97 + 3 = 100.
  EXPECT_EQ(At(97, 48), Shown(0));
  EXPECT_EQ(At(98, 48), Shown(15));
  EXPECT_EQ(At(100, 48), Shown(kBackground ^ 15));
  EXPECT_EQ(PixelsNotShowing(kBackground), 3);
}

TEST_F(FrameTest, NothingIsDrawnWhileThePointerIsHiddenByALevel) {
  mouse.SetShape(FourKindsShape(0, 0));
  mouse.Show();
  mouse.Hide();
  Compose();
  EXPECT_EQ(PixelsNotShowing(kBackground), 0);
  mouse.Show();
  Compose();
  EXPECT_EQ(PixelsNotShowing(kBackground), 3);
}

struct EdgeCase {
  const char* what;
  int min_x, min_y;  // range minimum, to let the pointer reach beyond the top left
  int x, y, hot_x, hot_y;
  int changed;
};

// A pointer at the edge is cut off there; nothing of it wraps onto the other side or past the frame.
TEST_F(FrameTest, PointerIsClippedAtTheScreenEdges) {
  // In the third case the hot spot puts the shape's left edge at column -2: the opaque cells fall
  // off, the see-through one lands on column 0, and only the inverting one, on column 1, changes a
  // pixel. The fourth case gets there by position instead; were -2 held to 0, three pixels would
  // change.
  const EdgeCase cases[] = {
      {"bottom right corner", 0, 0, 639, 479, 0, 0, 1},  // only the top left cell fits
      {"last column", 0, 0, 638, 100, 0, 0, 2},
      {"hot spot pulls it off the top left", 0, 0, 0, 0, 2, 0, 1},
      {"range below zero", -2, -1, -2, 0, 0, 0, 1},
  };
  for (const EdgeCase& c : cases) {
    MouseService edge_mouse;
    edge_mouse.SetHorizontalRange(c.min_x, 639);
    edge_mouse.SetVerticalRange(c.min_y, 479);
    edge_mouse.SetShape(FourKindsShape(c.hot_x, c.hot_y));
    edge_mouse.MoveTo(c.x, c.y);
    edge_mouse.Show();
    ComposeFrame(raster, colours, edge_mouse, frame.data());
    EXPECT_EQ(PixelsNotShowing(kBackground), c.changed) << c.what;
  }
}

TEST_F(FrameTest, PointerNeverReachesTheFramebufferOrASavedArea) {
  raster.PutPixel(200, 200, 3);
  mouse.Show();
  mouse.MoveTo(199, 199);
  const uint64_t generation = raster.Generation();
  Compose();
  EXPECT_NE(At(200, 200), Shown(3));  // the default arrow covers it on screen
  EXPECT_EQ(raster.GetPixel(200, 200), 3);
  EXPECT_EQ(raster.Generation(), generation);
  const Image saved = raster.GetImage(195, 195, 215, 215);
  for (std::size_t i = 0; i < saved.pixels.size(); ++i) {
    const bool under = i == static_cast<std::size_t>(5 * saved.width + 5);
    EXPECT_EQ(saved.pixels[i], under ? 3 : kBackground) << "pixel " << i;
  }
}

TEST_F(FrameTest, ColourTableChangesRecolourPixelsAlreadyDrawn) {
  raster.PutPixel(10, 10, 6);
  Compose();
  EXPECT_EQ(At(10, 10), Xrgb({42, 21, 0}));
  // Index 6 shows through register 20, so this recolours the pixel at 10, 10 without drawing it
  // again. SetBkColor(6) then makes index 0 show what index 6 shows, the new colour included.
  colours.WriteDac(20, {11, 11, 34});
  Compose();
  EXPECT_EQ(At(10, 10), Xrgb({11, 11, 34}));
  colours.SetBkColor(6);
  raster.PutPixel(11, 10, 0);
  Compose();
  EXPECT_EQ(At(11, 10), Xrgb({11, 11, 34}));
}

TEST_F(FrameTest, WiderStrideLeavesThePaddingAlone) {
  constexpr int kStride = kScreenWidth + 3;
  std::vector<uint32_t> padded(static_cast<std::size_t>(kStride) * kScreenHeight, 0x12345678);
  mouse.Show();
  // A 16-pixel cell from column 630 would run to 645, across the padding and into the next row, if
  // it were not cut at column 639.
  mouse.MoveTo(630, 10);
  ComposeFrame(raster, colours, mouse, padded.data(), kStride);
  for (int y = 0; y < kScreenHeight; ++y) {
    EXPECT_EQ(padded[y * kStride], Shown(kBackground)) << "row " << y;
    for (int x = kScreenWidth; x < kStride; ++x) {
      ASSERT_EQ(padded[y * kStride + x], 0x12345678u) << x << "," << y;
    }
  }
  EXPECT_EQ(padded[10 * kStride + 630], Shown(0));  // the arrow's black tip
}

TEST_F(FrameTest, PaletteRepeatsForStrayHighBits) {
  const FramePalette palette = MakeFramePalette(colours);
  for (int value = 0; value < 256; ++value) {
    EXPECT_EQ(palette[value], Shown(static_cast<uint8_t>(value & 15))) << value;
  }
}

}  // namespace
}  // namespace tolvex

namespace tolvex {
namespace {

// A part composed alone must be exactly that part of the whole frame, whichever way the pointer crosses its
// edges, or a pointer-only present would leave seams and smears behind.
TEST_F(FrameTest, ARectangleIsThatPartOfTheWholeFrame) {
  // Draws one pixel per column down a diagonal that starts again at the top after row 479, so
  // column 500 gets index 4 at row 20. The colour changes from one column to the next, which shows
  // up a part taken from the wrong offset.
  for (int x = 0; x < kScreenWidth; ++x) {
    raster.PutPixel(x, x % kScreenHeight, static_cast<uint8_t>(x & 15));
  }
  mouse.SetShape(DefaultPointerShape());
  mouse.MoveTo(100, 50);
  mouse.Show();
  Compose();
  struct Case {
    const char* what;
    ScreenRect rect;
  };
  const Case cases[] = {
      {"the pointer's own cell", PointerRect(mouse)},
      {"the pointer across the left and top edges", {108, 58, 20, 20}},
      {"the pointer across the right and bottom edges", {90, 40, 14, 14}},
      {"no pointer at all", {300, 300, 16, 16}},
      {"one pixel", {100, 50, 1, 1}},
      {"the whole screen", {0, 0, kScreenWidth, kScreenHeight}},
  };
  for (const Case& c : cases) {
    const int stride = c.rect.width + 3;
    std::vector<uint32_t> part(static_cast<std::size_t>(stride) * c.rect.height, 0x12345678u);
    ComposeFrameRect(raster, MakeFramePalette(colours), mouse, c.rect, part.data(), stride);
    int wrong = 0;
    for (int y = 0; y < c.rect.height; ++y) {
      for (int x = 0; x < c.rect.width; ++x) {
        wrong += part[y * stride + x] != At(c.rect.x + x, c.rect.y + y);
      }
      wrong += part[y * stride + c.rect.width] != 0x12345678u;  // the padding
    }
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

TEST_F(FrameTest, PointerRectIsItsCellCutAtTheScreenEdgesAndEmptyWhileHidden) {
  struct Case {
    const char* what;
    int x, y, hot_x, hot_y;
    ScreenRect expected;
  };
  // The cut shrinks the cell as well as moving it: hot spot 2, 5 at position 0, 0 starts it at -2,
  // -5, and 16 - 2 by 16 - 5 leaves 14 by 11 at the origin.
  const Case cases[] = {
      {"inside", 100, 50, 0, 0, {100, 50, 16, 16}},
      {"hot spot", 100, 50, 7, 3, {93, 47, 16, 16}},
      {"bottom right corner", 639, 479, 0, 0, {639, 479, 1, 1}},
      {"hot spot pulls it off the top left", 0, 0, 2, 5, {0, 0, 14, 11}},
  };
  for (const Case& c : cases) {
    MouseService edge_mouse;
    PointerShape shape = DefaultPointerShape();
    shape.hot_x = c.hot_x;
    shape.hot_y = c.hot_y;
    edge_mouse.SetShape(shape);
    edge_mouse.MoveTo(c.x, c.y);
    EXPECT_TRUE(PointerRect(edge_mouse).Empty()) << c.what << ": hidden";
    edge_mouse.Show();
    EXPECT_EQ(PointerRect(edge_mouse), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace tolvex

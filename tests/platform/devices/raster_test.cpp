/*
 * Draws lines, bars, text, single pixels and saved rectangles on a 640 by 480 raster, then reads
 * the result back pixel by pixel or counts a colour over the pixel store. The counts catch paint
 * that strayed or wrapped onto another row, which probing the expected places would miss.
 * Table-driven tests make a new Raster for each case, because a new one reads 0 everywhere and
 * leftover paint would spoil the count. The colour or fill style has to be set before the drawing
 * call, since lines and text take the current colour and bars take the fill.
 */
#include "platform/devices/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/devices/font.h"

namespace tolvex {
namespace {

// Differs from the blank screen's 0 and from the backgrounds 5 and 12, so a count of it finds only
// what the test drew.
constexpr uint8_t kInk = 9;

// Google Test builds a new fixture for each test, so raster starts blank and no colour or observer
// carries over.
class RasterTest : public testing::Test {
 protected:
  // Relies on Pixels() being one byte a pixel, row after row with no padding. It sees only the
  // fixture's raster; tests with a local Raster count for themselves.
  int CountOf(uint8_t colour) const {
    return static_cast<int>(
        std::count(raster.Pixels(), raster.Pixels() + kScreenWidth * kScreenHeight, colour));
  }
  // The top bit of a glyph row is its leftmost pixel: column 0 tests 0x80, column 7 tests 0x01.
  // Positions outside the 8 by 8 cell count as unset, so the shadow test can ask for row -1 or
  // column 9 without reading past the glyph.
  bool GlyphBit(char c, int row, int column) const {
    if (row < 0 || row > 7 || column < 0 || column > 7) {
      return false;
    }
    return GlyphFor(static_cast<uint8_t>(c))[row] & (0x80 >> column);
  }

  Raster raster;
};

struct LineCase {
  const char* what;
  int x1, y1, x2, y2;
};

// Every line must paint both end points and exactly one pixel for each step along its longer axis, all
// inside its bounding box: no gaps, no doubled pixels, nothing strays.
TEST_F(RasterTest, LinesPaintBothEndsAndOnePixelPerStepOfTheLongerAxis) {
  const LineCase cases[] = {
      {"single pixel", 50, 60, 50, 60},
      {"horizontal", 10, 20, 30, 20},
      {"horizontal reversed", 30, 20, 10, 20},
      {"vertical", 5, 100, 5, 90},
      {"shallow", 10, 10, 40, 17},
      {"shallow reversed", 40, 17, 10, 10},
      {"steep", 100, 100, 103, 150},
      {"steep reversed", 103, 150, 100, 100},
      {"rising", 10, 50, 30, 40},
      {"diagonal", 0, 0, 20, 20},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    Raster fresh;
    fresh.SetColor(kInk);
    fresh.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(fresh.GetPixel(c.x1, c.y1), kInk);
    EXPECT_EQ(fresh.GetPixel(c.x2, c.y2), kInk);
    // An exact diagonal counts as not steep; either axis would do there, as both advance at every
    // step.
    const bool steep = std::abs(c.y2 - c.y1) > std::abs(c.x2 - c.x1);
    // One more than the distance, because both ends are painted: (10,10) to (40,17) takes 31
    // pixels, and a single point takes 1.
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
    int painted = 0;
    // Indexed by column, or by row for steep lines; the screen is wider than it is high, so this
    // size serves both.
    std::vector<int> per_step(kScreenWidth, 0);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (fresh.GetPixel(x, y) != kInk) {
          continue;
        }
        ++painted;
        EXPECT_TRUE(x >= std::min(c.x1, c.x2) && x <= std::max(c.x1, c.x2) && y >= std::min(c.y1, c.y2) &&
                    y <= std::max(c.y1, c.y2))
            << x << "," << y;
        ++per_step[steep ? y : x];
      }
    }
    // With at most one pixel per step and none outside the box, the right total also proves that
    // no step was left empty.
    EXPECT_EQ(painted, steps);
    for (int i = 0; i < kScreenWidth; ++i) {
      EXPECT_LE(per_step[i], 1) << "step " << i;
    }
  }
}

TEST_F(RasterTest, LinesAreClippedWithoutWrappingOntoOtherRows) {
  raster.SetColor(kInk);
  raster.Line(-10, -10, 10, 10);
  EXPECT_EQ(raster.GetPixel(0, 0), kInk);
  EXPECT_EQ(raster.GetPixel(10, 10), kInk);
  // The line has 21 pixels, from -10 to 10; those from 0 to 10 are on the screen.
  EXPECT_EQ(CountOf(kInk), 11);

  Raster right_edge;
  right_edge.SetColor(kInk);
  right_edge.Line(600, 479, 700, 479);
  EXPECT_EQ(right_edge.GetPixel(639, 479), kInk);
  EXPECT_EQ(right_edge.GetPixel(600, 479), kInk);
  EXPECT_EQ(right_edge.GetPixel(599, 479), 0);
  EXPECT_EQ(static_cast<int>(
                std::count(right_edge.Pixels(), right_edge.Pixels() + kScreenWidth * kScreenHeight, kInk)),
            40);

  Raster through;
  through.SetColor(kInk);
  through.Line(-1000, -1000, 2000, 2000);
  EXPECT_EQ(through.GetPixel(479, 479), kInk);
  // Here y equals x, so the line enters at (0,0) and leaves below (479,479): 480 pixels, one for
  // each row.
  EXPECT_EQ(std::count(through.Pixels(), through.Pixels() + kScreenWidth * kScreenHeight, kInk), 480);

  // Far-off end points must neither overflow nor walk the whole way: this one leaves the screen at x 640.
  Raster far;
  far.SetColor(kInk);
  far.Line(0, 0, 2000000000, 3);
  // A rise of 3 over two billion columns stays on row 0 across the screen, so counting the first
  // row is enough.
  EXPECT_EQ(std::count(far.Pixels(), far.Pixels() + kScreenWidth, kInk), kScreenWidth);

  // Rows and columns crossing the edges keep just their on-screen stretch.
  const struct {
    const char* what;
    int x1, y1, x2, y2;
    int painted;
  } straight[] = {
      {"column through top and bottom", 5, -50, 5, 600, kScreenHeight},
      {"row from far left to far right", -2000000000, 0, 2000000000, 0, kScreenWidth},
      {"last column into the bottom", 639, 10000, 639, 470, 10},
      {"row off the left", -30, 200, -1, 200, 0},
  };
  for (const auto& c : straight) {
    SCOPED_TRACE(c.what);
    Raster line;
    line.SetColor(kInk);
    line.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(std::count(line.Pixels(), line.Pixels() + kScreenWidth * kScreenHeight, kInk), c.painted);
    if (c.painted > 0) {
      // Clamping an end point gives a pixel of the line only because these lines are straight:
      // (5,-50) becomes (5,0). The row off the left would clamp to x 0, which it never reaches,
      // hence the condition.
      EXPECT_EQ(line.GetPixel(std::clamp(c.x1, 0, kScreenWidth - 1), std::clamp(c.y1, 0, kScreenHeight - 1)),
                kInk);
    }
  }

  // Each of the three lies wholly beyond one edge, so they can share a raster: the expected count
  // is zero for all.
  Raster outside;
  outside.SetColor(kInk);
  outside.Line(-100, 5, -1, 400);
  outside.Line(640, 0, 60000, 479);
  outside.Line(0, 480, 639, 100000);
  EXPECT_EQ(std::count(outside.Pixels(), outside.Pixels() + kScreenWidth * kScreenHeight, kInk), 0);
}

TEST_F(RasterTest, BarPaintsItsEdgesAndNothingBeyond) {
  raster.SetFillStyle(kSolidFill, kInk);
  raster.Bar(10, 20, 30, 40);
  // Both corners belong to the bar: 30 - 10 + 1 is 21 pixels each way.
  EXPECT_EQ(CountOf(kInk), 21 * 21);
  for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}}) {
    EXPECT_EQ(raster.GetPixel(x, y), kInk) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{9, 20}, {31, 20}, {10, 19}, {10, 41}, {31, 41}}) {
    EXPECT_EQ(raster.GetPixel(x, y), 0) << x << "," << y;
  }
}

// The painted count is the on-screen part with inclusive corners: a bar from 630,470 to 700,500
// keeps columns 630 to 639 and rows 470 to 479, or 10 * 10.
struct ClipCase {
  const char* what;
  int x1, y1, x2, y2;
  int painted;
};

TEST_F(RasterTest, BarsAreClippedToTheScreen) {
  const ClipCase cases[] = {
      {"whole screen", 0, 0, 639, 479, 640 * 480},
      {"over the top left", -5, -5, 5, 5, 6 * 6},
      {"over the bottom right", 630, 470, 700, 500, 10 * 10},
      {"past the right edge only", 635, 0, 1000, 0, 5},
      {"wholly off to the left", -20, 10, -1, 20, 0},
      {"wholly below", 0, 480, 639, 600, 0},
  };
  for (const ClipCase& c : cases) {
    Raster fresh;
    fresh.SetFillStyle(kSolidFill, kInk);
    fresh.Bar(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(std::count(fresh.Pixels(), fresh.Pixels() + kScreenWidth * kScreenHeight, kInk), c.painted)
        << c.what;
  }
}

TEST_F(RasterTest, PutPixelPaintsOnlyOnScreenPixels) {
  // Several of these would hit a real pixel if only the offset were checked: (640,0) is the offset
  // of (0,1), and (-1,480) that of (639,479).
  const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {640, 479}, {-1, 480}};
  for (auto [x, y] : outside) {
    raster.PutPixel(x, y, kInk);
  }
  EXPECT_EQ(CountOf(kInk), 0);
  raster.PutPixel(639, 479, kInk);
  raster.PutPixel(0, 0, kInk);
  EXPECT_EQ(raster.GetPixel(639, 479), kInk);
  EXPECT_EQ(raster.GetPixel(0, 0), kInk);
  EXPECT_EQ(CountOf(kInk), 2);
}

TEST_F(RasterTest, TextPaintsOnlyTheGlyphsSetPixelsCellByCell) {
  // A background other than 0 shows that unset glyph pixels are left alone and not painted black.
  raster.SetFillStyle(kSolidFill, 5);
  raster.Bar(0, 0, 639, 479);
  raster.SetColor(kInk);
  raster.OutTextXY(100, 50, "Ag");
  for (int k = 0; k < 2; ++k) {
    const char c = "Ag"[k];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(raster.GetPixel(100 + 8 * k + column, 50 + row), GlyphBit(c, row, column) ? kInk : 5)
            << c << " row " << row << " column " << column;
      }
    }
  }
  EXPECT_EQ(raster.GetPixel(116, 50), 5);
}

TEST_F(RasterTest, TextDrawnTwiceOnePixelApartGivesAShadow) {
  raster.SetColor(2);
  raster.OutTextXY(201, 101, "W");
  raster.SetColor(1);
  raster.OutTextXY(200, 100, "W");
  // One pixel more than glyph and shadow together on each side, so stray paint around them is seen
  // too.
  for (int row = -1; row < 10; ++row) {
    for (int column = -1; column < 10; ++column) {
      uint8_t expected = 0;
      // The glyph's own pixels come first because it was drawn second, over the shadow.
      if (GlyphBit('W', row, column)) {
        expected = 1;
      } else if (GlyphBit('W', row - 1, column - 1)) {
        expected = 2;
      }
      EXPECT_EQ(raster.GetPixel(200 + column, 100 + row), expected) << "row " << row << " column " << column;
    }
  }
}

TEST_F(RasterTest, TextIsClippedAtTheEdgesWithoutWrapping) {
  raster.SetColor(kInk);
  raster.OutTextXY(636, 10, "MMMM");  // only the left half of the first M fits
  raster.OutTextXY(-4, 200, "M");     // only its right half fits
  raster.OutTextXY(300, 476, "M");    // only its top half fits
  raster.OutTextXY(300, -4, "M");     // only its bottom half fits
  int expected = 0;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (GlyphBit('M', row, column)) {
        // One term for each draw, in order: columns 0 to 3, columns 4 to 7, rows 0 to 3, rows 4 to
        // 7. The four draws do not overlap, so their counts add up.
        expected += (column < 4) + (column >= 4) + (row < 4) + (row >= 4);
      }
    }
  }
  EXPECT_EQ(CountOf(kInk), expected);
  for (int y = 10; y < 18; ++y) {
    EXPECT_EQ(raster.GetPixel(0, y + 1), 0) << "wrapped onto row " << y + 1;
  }
}

TEST_F(RasterTest, TextObserverSeesEveryTextWithItsColour) {
  std::vector<std::string> seen;
  raster.SetTextObserver([&](int x, int y, uint8_t colour, std::string_view text) {
    seen.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + " " +
                   std::string(text));
  });
  raster.SetColor(3);
  raster.OutTextXY(8, 16, "Video: ");
  raster.OutTextXY(-50, 900, "off screen");
  // The observer gets the position as it was asked for, even when clipping leaves nothing to
  // paint.
  EXPECT_EQ(seen, (std::vector<std::string>{"8 16 3 Video: ", "-50 900 3 off screen"}));
}

// An odd-sized rectangle, so that no row happens to fill whole bytes of a bit plane.
TEST_F(RasterTest, SavedRectanglePutBackElsewhereReplacesWhatWasThere) {
  for (int y = 10; y <= 14; ++y) {
    for (int x = 20; x <= 26; ++x) {
      // Neighbours differ by 3 across and by 1 down, so a shifted or transposed copy would not
      // match.
      raster.PutPixel(x, y, static_cast<uint8_t>((x * 3 + y) & 15));
    }
  }
  const Image saved = raster.GetImage(20, 10, 26, 14);
  EXPECT_EQ(saved.width, 7);
  EXPECT_EQ(saved.height, 5);
  raster.SetFillStyle(kSolidFill, 12);
  raster.Bar(300, 200, 320, 220);
  raster.PutImage(305, 207, saved);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(raster.GetPixel(305 + x, 207 + y), raster.GetPixel(20 + x, 10 + y)) << x << "," << y;
    }
  }
  EXPECT_EQ(raster.GetPixel(304, 207), 12);
  EXPECT_EQ(raster.GetPixel(312, 207), 12);
  EXPECT_EQ(raster.GetPixel(305, 206), 12);
  EXPECT_EQ(raster.GetPixel(305, 212), 12);
}

TEST_F(RasterTest, PutImageIsClippedAndKeepsIndicesInRange) {
  Image image;
  image.width = 5;
  image.height = 3;
  image.pixels.assign(15, 0x17);  // a stray high bit must not become a colour index above 15
  raster.PutImage(637, 478, image);
  raster.PutImage(-3, -2, image);
  // At 637,478 three columns and two rows fit; at -3,-2 only the last two columns of the last row
  // do. 0x17 keeps its low four bits, 7.
  EXPECT_EQ(CountOf(7), 3 * 2 + 2 * 1);
  EXPECT_EQ(raster.GetPixel(0, 479), 0);  // nothing wrapped onto the next row
  EXPECT_EQ(raster.GetPixel(639, 0), 0);

  Image short_store;
  short_store.width = 100;
  short_store.height = 100;
  short_store.pixels.assign(10, 3);
  raster.PutImage(0, 0, short_store);
  // Ten pixels cannot fill 100 by 100, so the image is refused whole; not even those ten are
  // painted.
  EXPECT_EQ(CountOf(3), 0);
}

TEST_F(RasterTest, ImageSizeCoversTheRectangleAndNeverWrapsRound) {
  EXPECT_EQ(raster.ImageSize(10, 10, 16, 14), raster.ImageSize(16, 14, 10, 10));
  EXPECT_GE(raster.ImageSize(10, 10, 16, 14), 7 * 5 / 2);  // four bits a pixel at the least
  EXPECT_LT(raster.ImageSize(0, 0, 7, 0), raster.ImageSize(0, 0, 8, 0));
  // Even at four bits a pixel the screen needs 153,600 bytes, so the answer stops at 0xffff.
  EXPECT_EQ(raster.ImageSize(0, 0, 639, 479), 0xffff);
  EXPECT_EQ(raster.ImageSize(0, 0, 639, 479 * 4), 0xffff);
}

TEST_F(RasterTest, OpeningTheScreenClearsItAndRestoresTheDefaultColours) {
  raster.SetColor(3);
  raster.SetFillStyle(kSolidFill, 4);
  raster.Bar(0, 0, 10, 10);
  // Clearing also sets both colours back to 15, so a caller has to choose its colours again
  // afterwards.
  raster.Clear();
  EXPECT_EQ(CountOf(0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(raster.Color(), 15);
  EXPECT_EQ(raster.FillColor(), 15);
}

TEST_F(RasterTest, EveryDrawingOperationBumpsTheGeneration) {
  Image image = raster.GetImage(0, 0, 1, 1);
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"Line", [&] { raster.Line(0, 0, 5, 5); }},
      {"Bar", [&] { raster.Bar(0, 0, 5, 5); }},
      {"PutPixel", [&] { raster.PutPixel(1, 1, 2); }},
      {"OutTextXY", [&] { raster.OutTextXY(0, 0, "x"); }},
      {"PutImage", [&] { raster.PutImage(9, 9, image); }},
      {"Clear", [&] { raster.Clear(); }},
  };
  // The generation counts operations, not visible changes: PutImage here lays blank pixels over
  // blank ones and must still raise it.
  for (const auto& [name, operation] : operations) {
    const uint64_t before = raster.Generation();
    operation();
    EXPECT_GT(raster.Generation(), before) << name;
  }
}

}  // namespace
}  // namespace tolvex

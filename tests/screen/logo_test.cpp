#include "screen/logo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/headless/headless_machine.h"

namespace tolvex {
namespace {

std::vector<LogoRun> RunsOfRow(int y) {
  std::vector<LogoRun> row;
  for (const LogoRun& run : LogoRuns) {
    if (run.y == y) {
      row.push_back(run);
    }
  }
  return row;
}

int Last(const LogoRun& run) {
  return run.x + run.length;
}

TEST(LogoRuns, AreStoredRowByRowLeftToRight) {
  for (int i = 1; i < kLogoRunCount; ++i) {
    const LogoRun& before = LogoRuns[i - 1];
    const LogoRun& run = LogoRuns[i];
    ASSERT_TRUE(run.y > before.y || (run.y == before.y && run.x > before.x)) << "run " << i;
  }
  EXPECT_EQ(LogoRuns.front().y, 0);
  EXPECT_EQ(LogoRuns.back().y, 63);
}

TEST(LogoRuns, RowsHoldTheirNumberOfRuns) {
  struct Case {
    int first_row, last_row;
    size_t runs;
  };
  const Case cases[] = {{0, 14, 4}, {15, 35, 3}, {36, 45, 5}, {46, 46, 4}, {47, 63, 5}};
  for (const Case& c : cases) {
    for (int y = c.first_row; y <= c.last_row; ++y) {
      EXPECT_EQ(RunsOfRow(y).size(), c.runs) << "row " << y;
    }
  }
}

TEST(LogoRuns, StayInsideTheLogo) {
  for (const LogoRun& run : LogoRuns) {
    EXPECT_LE(run.x, 232) << "row " << int(run.y);
    EXPECT_LE(Last(run), 260) << "row " << int(run.y);
    EXPECT_LT(run.y, kLogoHeight);
  }
}

// The S's bottom bar is the third run of rows 46-63, its top bar the one before the rising stroke in rows
// 0-17; the bottom bar's right end mirrors the top bar's left edge.
TEST(LogoRuns, BottomBarEndsMirrorTheTopBar) {
  EXPECT_EQ(Last(RunsOfRow(46)[2]), 165);
  EXPECT_EQ(Last(RunsOfRow(63)[2]), 146);
  for (int y = 46; y <= 63; ++y) {
    const std::vector<LogoRun> top_row = RunsOfRow(63 - y);
    const LogoRun top_bar = top_row[top_row.size() - 2];
    EXPECT_EQ(Last(RunsOfRow(y)[2]), 259 - top_bar.x) << "row " << y;
  }
}

// The logo as a picture: every pixel the letters cover, from their outlines, against the pixels the runs
// paint.
bool Covered(int x, int y) {
  const int s = static_cast<int>(std::nearbyint(15.0 * y / 63.0));
  const auto in = [x](int first, int last) { return first <= x && x <= last; };
  const int top_bar_left[18] = {113, 110, 107, 105, 103, 102, 101, 100, 99,
                                98,  97,  97,  96,  96,  95,  95,  95,  94};
  const int s_middle[28][2] = {
      {94, 119},  {94, 118},  {94, 117},  {94, 118},  {94, 119},  {94, 146},  {94, 149},
      {95, 152},  {95, 154},  {95, 156},  {96, 157},  {96, 158},  {97, 159},  {97, 160},
      {98, 161},  {99, 162},  {100, 162}, {101, 163}, {102, 163}, {103, 164}, {105, 164},
      {107, 164}, {110, 165}, {113, 165}, {141, 165}, {142, 165}, {142, 165}, {141, 165},
  };
  bool m = false;
  if (y <= 14) {
    m = in(15 - s, 43 + s) || in(50 - s, 78 + s);
  } else if (y <= 35) {
    m = in(15 - s, 78 + s);
  } else {
    m = in(15 - s, 38 - s) || in(20 + s, 73 - s) || in(55 + s, 78 + s);
  }
  bool letter_s = false;
  if (y <= 17) {
    letter_s = in(top_bar_left[y], 197 + y);
  } else if (y <= 45) {
    letter_s = in(s_middle[y - 18][0], s_middle[y - 18][1]);
  } else {
    letter_s = in(55 + s, 259 - top_bar_left[63 - y]);
  }
  const bool x_strokes = in(232 - y, 260 - y) || in(167 + y, 197 + y);
  return m || letter_s || x_strokes;
}

TEST(LogoRuns, PaintExactlyTheLetters) {
  for (int y = 0; y < kLogoHeight; ++y) {
    std::vector<bool> painted(kLogoWidth + 40, false);
    for (const LogoRun& run : RunsOfRow(y)) {
      for (int x = run.x; x <= Last(run); ++x) {
        painted[x] = true;
      }
    }
    for (int x = 0; x < static_cast<int>(painted.size()); ++x) {
      ASSERT_EQ(painted[x], Covered(x, y)) << "pixel " << x << ", " << y;
    }
  }
}

// Where the X's strokes cross, rows 18-46, they are one run; elsewhere the falling stroke's run follows
// the rising one's (and in rows 0-17 the falling stroke is part of the S's top bar).
TEST(LogoRuns, CrossingStrokesAreOneRun) {
  for (int y = 18; y <= 46; ++y) {
    const LogoRun x_run = RunsOfRow(y).back();
    EXPECT_EQ(x_run.x, std::min(232 - y, 167 + y)) << "row " << y;
    EXPECT_EQ(Last(x_run), std::max(260 - y, 197 + y)) << "row " << y;
  }
  for (int y = 47; y <= 63; ++y) {
    const std::vector<LogoRun> row = RunsOfRow(y);
    EXPECT_EQ(row[3].x, 232 - y) << "row " << y;
    EXPECT_EQ(row[4].x, 167 + y) << "row " << y;
  }
}

class LogoDrawing : public testing::Test {
 protected:
  HeadlessMachine machine{MachineSetup{}};
  Gui gui{machine};
  Raster& screen = machine.Screen();
};

TEST_F(LogoDrawing, DrawsTheRunsInTheGivenColour) {
  DrawLogo(gui, 100, 50, 9);
  // Row 0 begins with the M's left peak, [15, 43].
  EXPECT_EQ(screen.GetPixel(100 + 14, 50), 0);
  EXPECT_EQ(screen.GetPixel(100 + 15, 50), 9);
  EXPECT_EQ(screen.GetPixel(100 + 43, 50), 9);
  EXPECT_EQ(screen.GetPixel(100 + 44, 50), 0);
  // Row 63 ends with the falling stroke, [230, 260].
  EXPECT_EQ(screen.GetPixel(100 + 260, 50 + 63), 9);
  EXPECT_EQ(screen.GetPixel(100 + 261, 50 + 63), 0);
}

TEST_F(LogoDrawing, TilesStandInTwoColumnsOfSevenShades) {
  DrawLogoTiles(gui);
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 7; ++row) {
      const int x = 36 + 286 * column;
      const int y = 70 * row;
      EXPECT_EQ(screen.GetPixel(x + 15, y), 14 - row) << "tile " << column << ", " << row;
      EXPECT_EQ(screen.GetPixel(x + 14, y), 0) << "tile " << column << ", " << row;
    }
  }
  // The bottom tiles are cut at the screen's last line, their row 59: the M's three legs there.
  const int s59 = 14;
  EXPECT_EQ(screen.GetPixel(322 + 15 - s59, 479), 8);
  EXPECT_EQ(screen.GetPixel(322 + 14 - s59, 479), 0);
  EXPECT_EQ(screen.GetPixel(36 + 260 - 59, 479), 8);
}

}  // namespace
}  // namespace tolvex

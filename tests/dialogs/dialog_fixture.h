#pragma once
// Screen comparisons for dialog tests: a busy pattern to draw over, whole-screen snapshots, and window
// cells compared with the same text drawn on a reference raster.
#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/devices/raster.h"
#include "platform/headless/headless_machine.h"

namespace tolvex::dialog_test {

// The virtual clock at noon plus the given time; the cursor of text entry shows in odd seconds.
inline void SetClock(HeadlessMachine& machine, int seconds_after_noon, int ms = 0) {
  machine.SetNowMs(12ull * 3600 * 1000 + static_cast<uint64_t>(seconds_after_noon) * 1000 + ms);
}

// Every pixel differs from its right and lower neighbours and from the pixels 16 away, so a rectangle put
// back at the wrong place, or not at all, shows.
inline void PaintPattern(Raster& screen) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      screen.PutPixel(x, y, static_cast<uint8_t>((x + 3 * y + 5 * (x / 16) + 7 * (y / 16)) % 16));
    }
  }
}

inline std::vector<uint8_t> Snapshot(const Raster& screen) {
  return std::vector<uint8_t>(screen.Pixels(), screen.Pixels() + kScreenWidth * kScreenHeight);
}

// Empty when equal, else the first pixel that differs.
inline std::string FirstDifference(const std::vector<uint8_t>& expected, const Raster& actual) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint8_t want = expected[y * kScreenWidth + x];
      if (actual.GetPixel(x, y) != want) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               std::to_string(actual.GetPixel(x, y)) + ", was " + std::to_string(want);
      }
    }
  }
  return "";
}

inline std::string RegionDifference(const Raster& expected, const Raster& actual, int x1, int y1, int x2,
                                    int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (actual.GetPixel(x, y) != expected.GetPixel(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               std::to_string(actual.GetPixel(x, y)) + ", expected " +
               std::to_string(expected.GetPixel(x, y));
      }
    }
  }
  return "";
}

struct CellLook {
  char character = ' ';
  uint8_t colour = 0;
  uint8_t background = 0;
};

// Window cell (column, row) is the 8 x 9 block at (x + 8 column + 5, y + 9 row + 17); the glyph takes its
// lower eight rows.
inline int CellLeft(const Window& window, int column) {
  return window.x + 8 * column + 5;
}
inline int CellTop(const Window& window, int row) {
  return window.y + 9 * row + 17;
}

// Compares cells 0, 1, ... of a window row with the looks given, drawn on a reference raster.
inline std::string RowDifference(const Raster& actual, const Window& window, int row,
                                 const std::vector<CellLook>& cells) {
  Raster expected;
  for (std::size_t column = 0; column < cells.size(); ++column) {
    const int left = CellLeft(window, static_cast<int>(column));
    const int top = CellTop(window, row);
    expected.SetFillStyle(kSolidFill, cells[column].background);
    expected.Bar(left, top, left + 7, top + 8);
    expected.SetColor(cells[column].colour);
    expected.OutTextXY(left, top + 1, std::string(1, cells[column].character));
  }
  const int right = CellLeft(window, static_cast<int>(cells.size())) - 1;
  return RegionDifference(expected, actual, CellLeft(window, 0), CellTop(window, row), right,
                          CellTop(window, row) + 8);
}

}  // namespace tolvex::dialog_test

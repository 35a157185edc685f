#pragma once
// The MSX logo of the launcher's background: a table of horizontal runs, one logo drawn from it, and the
// fourteen tiles that cover the screen.
#include <array>
#include <cstdint>

#include "gui/gui.h"

namespace tolvex {

// The line from (x, y) to (x + length, y) relative to the logo's top-left corner, both ends included.
struct LogoRun {
  uint8_t x = 0;
  uint8_t y = 0;
  uint8_t length = 0;
  friend bool operator==(const LogoRun&, const LogoRun&) = default;
};

constexpr int kLogoRunCount = 262;
constexpr int kLogoWidth = 261;
constexpr int kLogoHeight = 64;

// Row by row from the top, and left to right within a row.
extern const std::array<LogoRun, kLogoRunCount> LogoRuns;

void DrawLogo(Gui& gui, uint16_t x, uint16_t y, uint8_t colour);
// Two columns at x 36 and 322, seven rows 70 pixels apart, lightest (colour 14) at the top.
void DrawLogoTiles(Gui& gui);

}  // namespace tolvex

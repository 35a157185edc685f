#include "screen/palette.h"

#include "gui/start.h"

namespace tolvex {

const Rgb6 kDarkPaletteColour = {0, 0, 10};

// Entries 8-14 are the seven shades of the logo tiles, from the darkest row up: 8 + k is
// (10 + 5k, 5k, 17 + 5k).
const std::array<Rgb6, 16> kWorkingPalette = {{
    {0, 0, 10},
    {63, 63, 63},
    {63, 0, 0},
    {63, 47, 15},
    {35, 30, 35},
    {17, 23, 33},
    {20, 15, 20},
    {60, 6, 8},
    {10, 0, 17},
    {15, 5, 22},
    {20, 10, 27},
    {25, 15, 32},
    {30, 20, 37},
    {35, 25, 42},
    {40, 30, 47},
    {63, 63, 63},
}};

void SetDarkPalette(Gui& gui) {
  for (uint8_t index = 0; index < 16; ++index) {
    SetPaletteEntry(gui, index, kDarkPaletteColour.r, kDarkPaletteColour.g, kDarkPaletteColour.b);
  }
}

void SetWorkingPalette(Gui& gui) {
  SetPalette(gui, kWorkingPalette);
}

}  // namespace tolvex

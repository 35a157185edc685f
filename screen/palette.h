#pragma once
// The launcher's two palettes: the dark one under which the screen is built, and the working one that
// shows it in one step.
#include <array>

#include "gui/gui.h"
#include "platform/devices/vga_colours.h"

namespace tolvex {

extern const Rgb6 kDarkPaletteColour;
extern const std::array<Rgb6, 16> kWorkingPalette;

void SetDarkPalette(Gui& gui);
void SetWorkingPalette(Gui& gui);

}  // namespace tolvex

#pragma once
// The frame in 32-bit colour with the pointer composed, until the shared frame composition is in place.
#include <cstdint>

#include "platform/mouse_service.h"
#include "platform/raster.h"
#include "platform/vga_colours.h"

namespace tolvex {

// Writes 640 x 480 XRGB8888 pixels, rows `pitch_pixels` apart.
void ComposeWindowFrame(const Raster& raster, const VgaColours& colours, const MouseService& mouse,
                        uint32_t* xrgb_out, int pitch_pixels);

}  // namespace tolvex

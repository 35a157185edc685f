#pragma once
// A whole frame as the monitor shows it: every colour index of the raster turned into 32-bit XRGB8888
// through the VGA colour table, with the mouse pointer laid over it when the pointer is shown. The
// framebuffer itself is never touched, so nothing read back from it holds the pointer.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/mouse_service.h"
#include "platform/raster.h"
#include "platform/vga_colours.h"

namespace tolvex {

constexpr std::size_t kFramePixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

// A 6-bit colour as XRGB8888 (the unused top byte 0xff), each channel widened as (v << 2) | (v >> 4) so
// that 0 stays 0 and 63 becomes 255.
uint32_t Xrgb(Rgb6 colour);

// The XRGB8888 colour every byte value shows now; entries 16-255 repeat those of the low four bits, so a
// stray byte can never index outside the table.
using FramePalette = std::array<uint32_t, 256>;
FramePalette MakeFramePalette(const VgaColours& colours);

// Fills xrgb_out (kScreenHeight rows of stride_px pixels, the first kScreenWidth of each written) with the
// picture and, if the pointer is shown, the pointer composed at its position minus its hot spot.
void ComposeFrame(const Raster& raster, const VgaColours& colours, const MouseService& mouse,
                  uint32_t* xrgb_out, int stride_px = kScreenWidth);

// Only the pointer's part: redraws the (at most) 16 x 16 pixels the pointer covers over a frame already
// converted with the same palette. Nothing happens while the pointer is hidden.
void ComposePointer(const Raster& raster, const FramePalette& palette, const MouseService& mouse,
                    uint32_t* xrgb_out, int stride_px = kScreenWidth);

}  // namespace tolvex

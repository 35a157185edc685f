#pragma once
// A whole frame as the monitor shows it: every colour index of the raster turned into 32-bit XRGB8888
// through the VGA colour table, with the mouse pointer laid over it when the pointer is shown. The
// framebuffer itself is never touched, so nothing read back from it holds the pointer.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/devices/mouse_service.h"
#include "platform/devices/raster.h"
#include "platform/devices/vga_colours.h"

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

// A rectangle of screen pixels; empty when either side is 0.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The screen pixels the pointer covers now (its 16 x 16 cell cut at the screen's edges); empty while it is
// hidden.
ScreenRect PointerRect(const MouseService& mouse);

// Only a part of the frame: the pixels inside rect (which must lie on the screen), pointer included, written
// to xrgb_out as rect's own rows, stride_px apart, its top-left pixel first. What a back end needs when
// nothing but the pointer moved.
void ComposeFrameRect(const Raster& raster, const FramePalette& palette, const MouseService& mouse,
                      const ScreenRect& rect, uint32_t* xrgb_out, int stride_px);
// The same without the pointer, for a back end whose pointer the desktop draws.
void ComposeFrameRect(const Raster& raster, const FramePalette& palette, const ScreenRect& rect,
                      uint32_t* xrgb_out, int stride_px);

}  // namespace tolvex

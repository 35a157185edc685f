#include "platform/devices/frame.h"

#include <algorithm>

namespace tolvex {

uint32_t Xrgb(Rgb6 colour) {
  const auto widen = [](uint8_t v) { return static_cast<uint32_t>(((v & 63) << 2) | ((v & 63) >> 4)); };
  return 0xff000000u | widen(colour.r) << 16 | widen(colour.g) << 8 | widen(colour.b);
}

FramePalette MakeFramePalette(const VgaColours& colours) {
  FramePalette palette;
  for (int index = 0; index < 16; ++index) {
    palette[index] = Xrgb(colours.Shown(static_cast<uint8_t>(index)));
  }
  for (std::size_t value = 16; value < palette.size(); ++value) {
    palette[value] = palette[value & 15];
  }
  return palette;
}

namespace {

constexpr ScreenRect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

// The pointer cell's top-left screen pixel. The driver's coordinates are signed 16-bit values; a range that
// reaches below zero puts the pointer partly off the left or top edge.
int PointerLeft(const MouseService& mouse) {
  return static_cast<int16_t>(mouse.Read().x) - mouse.Shape().hot_x;
}
int PointerTop(const MouseService& mouse) {
  return static_cast<int16_t>(mouse.Read().y) - mouse.Shape().hot_y;
}

ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) {
    return ScreenRect{};
  }
  return ScreenRect{left, top, right - left, bottom - top};
}

// The mouse driver draws its pointer by ANDing each covered pixel with the screen-mask bit and XORing it
// with the cursor-mask bit, the bit standing for all four colour planes at once. The result is a colour
// index, which is then shown through the colour table like any other pixel. Only the part inside rect is
// drawn, into rect's own rows.
void ComposePointer(const Raster& raster, const FramePalette& palette, const MouseService& mouse,
                    const ScreenRect& rect, uint32_t* xrgb_out, int stride_px) {
  const ScreenRect covered = Intersection(PointerRect(mouse), rect);
  if (covered.Empty()) {
    return;
  }
  const PointerShape& shape = mouse.Shape();
  const int left = PointerLeft(mouse);
  const int top = PointerTop(mouse);
  const uint8_t* pixels = raster.Pixels();
  for (int y = covered.y; y < covered.y + covered.height; ++y) {
    const int row = y - top;
    uint32_t* to = xrgb_out + static_cast<std::size_t>(y - rect.y) * stride_px;
    for (int x = covered.x; x < covered.x + covered.width; ++x) {
      const uint16_t bit = static_cast<uint16_t>(0x8000u >> (x - left));
      const uint8_t and_mask = (shape.screen_mask[row] & bit) ? 0x0f : 0x00;
      const uint8_t xor_mask = (shape.cursor_mask[row] & bit) ? 0x0f : 0x00;
      const uint8_t index = static_cast<uint8_t>((pixels[y * kScreenWidth + x] & and_mask) ^ xor_mask);
      to[x - rect.x] = palette[index];
    }
  }
}

}  // namespace

ScreenRect PointerRect(const MouseService& mouse) {
  if (!mouse.Visible()) {
    return ScreenRect{};
  }
  return Intersection(ScreenRect{PointerLeft(mouse), PointerTop(mouse), 16, 16}, kWholeScreen);
}

void ComposeFrameRect(const Raster& raster, const FramePalette& palette, const ScreenRect& rect,
                      uint32_t* xrgb_out, int stride_px) {
  const uint8_t* pixels = raster.Pixels();
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const uint8_t* from = pixels + y * kScreenWidth + rect.x;
    uint32_t* to = xrgb_out + static_cast<std::size_t>(y - rect.y) * stride_px;
    for (int x = 0; x < rect.width; ++x) {
      to[x] = palette[from[x]];
    }
  }
}

void ComposeFrameRect(const Raster& raster, const FramePalette& palette, const MouseService& mouse,
                      const ScreenRect& rect, uint32_t* xrgb_out, int stride_px) {
  ComposeFrameRect(raster, palette, rect, xrgb_out, stride_px);
  ComposePointer(raster, palette, mouse, rect, xrgb_out, stride_px);
}

void ComposeFrame(const Raster& raster, const VgaColours& colours, const MouseService& mouse,
                  uint32_t* xrgb_out, int stride_px) {
  ComposeFrameRect(raster, MakeFramePalette(colours), mouse, kWholeScreen, xrgb_out, stride_px);
}

}  // namespace tolvex

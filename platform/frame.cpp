#include "platform/frame.h"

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

// The mouse driver draws its pointer by ANDing each covered pixel with the screen-mask bit and XORing it
// with the cursor-mask bit, the bit standing for all four colour planes at once. The result is a colour
// index, which is then shown through the colour table like any other pixel.
void ComposePointer(const Raster& raster, const FramePalette& palette, const MouseService& mouse,
                    uint32_t* xrgb_out, int stride_px) {
  if (!mouse.Visible()) {
    return;
  }
  const PointerShape& shape = mouse.Shape();
  const MouseReading at = mouse.Read();
  // The driver's coordinates are signed 16-bit values; a range that reaches below zero puts the pointer
  // partly off the left or top edge.
  const int left = static_cast<int16_t>(at.x) - shape.hot_x;
  const int top = static_cast<int16_t>(at.y) - shape.hot_y;
  const int first_row = std::max(0, -top);
  const int last_row = std::min(16, kScreenHeight - top);
  const int first_column = std::max(0, -left);
  const int last_column = std::min(16, kScreenWidth - left);
  const uint8_t* pixels = raster.Pixels();
  for (int row = first_row; row < last_row; ++row) {
    const int y = top + row;
    for (int column = first_column; column < last_column; ++column) {
      const int x = left + column;
      const uint16_t bit = static_cast<uint16_t>(0x8000u >> column);
      const uint8_t and_mask = (shape.screen_mask[row] & bit) ? 0x0f : 0x00;
      const uint8_t xor_mask = (shape.cursor_mask[row] & bit) ? 0x0f : 0x00;
      const uint8_t index = static_cast<uint8_t>((pixels[y * kScreenWidth + x] & and_mask) ^ xor_mask);
      xrgb_out[static_cast<std::size_t>(y) * stride_px + x] = palette[index];
    }
  }
}

void ComposeFrame(const Raster& raster, const VgaColours& colours, const MouseService& mouse,
                  uint32_t* xrgb_out, int stride_px) {
  const FramePalette palette = MakeFramePalette(colours);
  const uint8_t* pixels = raster.Pixels();
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* from = pixels + y * kScreenWidth;
    uint32_t* to = xrgb_out + static_cast<std::size_t>(y) * stride_px;
    for (int x = 0; x < kScreenWidth; ++x) {
      to[x] = palette[from[x]];
    }
  }
  ComposePointer(raster, palette, mouse, xrgb_out, stride_px);
}

}  // namespace tolvex

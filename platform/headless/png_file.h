#pragma once
// 8-bit palette PNG files: what the headless screenshots are, and what tests read back to probe them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvex {

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// A picture of palette indices, one byte each, row by row.
struct PalettePicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb8> palette;
  std::vector<uint8_t> indices;
  // The opacity of the first palette entries (0 clear, 255 solid); entries beyond it are solid. Empty for
  // a picture without transparency, such as a screenshot.
  std::vector<uint8_t> palette_alpha;
};

// Writes the picture as a PNG of colour type palette and bit depth 8. False when the file can't be written
// completely (or the picture is inconsistent: no palette, more than 256 entries, more opacities than
// entries, wrong pixel count).
bool WritePalettePng(const std::string& path, const PalettePicture& picture);

// What a PNG file's header says and the picture in it, for pictures of colour type palette and bit depth 8;
// the header alone for other kinds (the picture then stays empty).
struct PngContents {
  int bit_depth = 0;
  int colour_type = 0;  // libpng's PNG_COLOR_TYPE_* value
  PalettePicture picture;
};
inline constexpr int kPngColourTypePalette = 3;

// Nothing when the file can't be read as a PNG.
std::optional<PngContents> ReadPng(const std::string& path);

}  // namespace tolvex

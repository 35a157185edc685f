/*
 * Turns a palette picture into C++ source text: palette indices become 32-bit pixels first, then
 * those pixels are printed as a constant array beside the picture's width and height.
 */
#include "tools/icon/icon_source.h"

#include <cstdio>

namespace tolvex {

std::vector<uint32_t> ArgbPixels(const PalettePicture& picture) {
  std::vector<uint32_t> pixels;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.indices.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    return pixels;
  }
  pixels.reserve(picture.indices.size());
  for (const uint8_t index : picture.indices) {
    // One index past the palette discards the pixels gathered so far, so the result is complete or
    // empty, never cut short.
    if (index >= picture.palette.size()) {
      return {};
    }
    const Rgb8 colour = picture.palette[index];
    // The opacity table may be shorter than the palette; entries beyond it are opaque. IconPicture
    // fills only the first 17, so its logo shades from index 17 on get 255.
    const uint32_t alpha = index < picture.palette_alpha.size() ? picture.palette_alpha[index] : 255;
    pixels.push_back(alpha << 24 | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b);
  }
  return pixels;
}

std::string WindowIconSource(const PalettePicture& picture) {
  const std::vector<uint32_t> pixels = ArgbPixels(picture);
  std::string source =
      "// Written by tolvex-icon when the program is built: the desktop icon's pixels, drawn from the "
      "logo.\n"
      "#include \"launcher/window_icon.h\"\n\n"
      "namespace tolvex {\n\nnamespace {\n\nconstexpr uint32_t kPixels[] = {";
  // Each number takes 11 characters, as in 0xff000000 and its comma, plus the terminator.
  char number[16];
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    std::snprintf(number, sizeof number, "0x%08x,", pixels[i]);
    source += i % 8 == 0 ? "\n    " : " ";
    source += number;
  }
  source += "\n};\n\n}  // namespace\n\nWindowIcon LauncherWindowIcon() {\n  return WindowIcon{" +
            std::to_string(picture.width) + ", " + std::to_string(picture.height) +
            ", kPixels};\n}\n\n}  // namespace tolvex\n";
  return source;
}

}  // namespace tolvex

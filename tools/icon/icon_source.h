#pragma once
// The icon built into the program: its pixels in the form a window's icon takes, and the C++ source that
// holds them, which the build compiles into the launcher.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/png_file.h"

namespace tolvex {

// The picture's pixels as 32-bit ARGB, opacity in the top byte and the colour not multiplied by it, row by
// row: what a window manager reads from a window's icon. Empty for an empty or inconsistent picture.
std::vector<uint32_t> ArgbPixels(const PalettePicture& picture);

// A source file that defines LauncherWindowIcon (launcher/window_icon.h) with the pixels of a picture that
// ArgbPixels takes whole.
std::string WindowIconSource(const PalettePicture& picture);

}  // namespace tolvex

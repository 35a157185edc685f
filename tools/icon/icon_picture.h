#pragma once
// The desktop icon, drawn from the launcher's own background: its MSX logo in rows of fading shades, as
// the screen tiles it, on the screen's dark blue, in a square with rounded corners.
#include "platform/headless/png_file.h"

namespace tolvex {

constexpr int kSmallestIconSize = 16;
constexpr int kLargestIconSize = 512;

// A size x size picture; the corners outside the rounding are clear. Smoothed edges are blends of the
// screen's colours. An empty picture for a size outside the range.
PalettePicture IconPicture(int size);

}  // namespace tolvex

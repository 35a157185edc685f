#pragma once
// The 8 x 8 bitmap font OutTextXY draws with: printable ASCII (32-126) drawn as glyphs, bytes 128-255 as
// the PC's code page 437 characters, the control bytes (0-31, 127) shown as a small hollow box.
#include <array>
#include <cstdint>

namespace tolvex {

// Eight rows, top first; bit 7 of a row is the glyph's leftmost pixel.
using Glyph = std::array<uint8_t, 8>;

const Glyph& GlyphFor(uint8_t character);

// The box shown for bytes the font has no glyph for.
const Glyph& FallbackGlyph();

}  // namespace tolvex

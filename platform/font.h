#pragma once
// The 8 x 8 bitmap font OutTextXY draws with.
#include <array>
#include <cstdint>

namespace tolvex {

// Eight rows, top first; bit 7 of a row is the glyph's leftmost pixel.
using Glyph = std::array<uint8_t, 8>;

const Glyph& GlyphFor(uint8_t character);

}  // namespace tolvex

#include "platform/font.h"

namespace tolvex {

// A stand-in until the real glyph table lands: every byte is a hollow box.
const Glyph& GlyphFor(uint8_t character) {
  static const Glyph kBox = {0x00, 0x7e, 0x42, 0x42, 0x42, 0x42, 0x7e, 0x00};
  static const Glyph kBlank = {};
  return character == ' ' ? kBlank : kBox;
}

}  // namespace tolvex

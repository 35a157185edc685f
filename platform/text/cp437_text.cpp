/*
 * Turns UTF-8 text into code page 437 bytes, and single bytes back into code points. Utf8ToCp437
 * walks the text with DecodeUtf8, which moves the position on, and hands each code point to
 * Cp437ByteFor. Both directions use the one table, where the entry at index k belongs to byte 128
 * + k.
 */
#include "platform/text/cp437_text.h"

#include <array>

namespace tolvex {

namespace {

// Bytes 128 to 255 of code page 437 as IBM's PC character set has them.
constexpr std::array<uint16_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

// The caller keeps `at` below the text's size, since the lead byte is read unchecked.
std::optional<uint32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t length = 0;
  uint32_t code = 0;
  // The least code point that needs this length: C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  uint32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
    smallest = 0x10000;
  }
  // Length 0 means a stray continuation byte or a lead of F8 and above.
  if (length == 0 || at + length > text.size()) {
    ++at;
    return std::nullopt;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[at + k]);
    // Moving on one byte only lets the byte that broke the sequence be read afresh: after C3 41,
    // the next call gives 'A'.
    if ((next & 0xC0) != 0x80) {
      ++at;
      return std::nullopt;
    }
    // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29, which is 0xE9.
    code = (code << 6) | (next & 0x3F);
  }
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++at;
    return std::nullopt;
  }
  at += length;
  return code;
}

std::optional<uint8_t> Cp437ByteFor(uint32_t code_point) {
  if (code_point < 0x80) {
    return static_cast<uint8_t>(code_point);
  }
  // U+00E9 stands at index 2, so it becomes byte 0x82.
  for (std::size_t k = 0; k < kUpperHalf.size(); ++k) {
    if (kUpperHalf[k] == code_point) {
      return static_cast<uint8_t>(0x80 + k);
    }
  }
  return std::nullopt;
}

uint32_t CodePointOfCp437(uint8_t byte) {
  return byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    // The loop ends because DecodeUtf8 moves `at` on even when it gives nothing.
    if (const std::optional<uint32_t> code = DecodeUtf8(utf8, at)) {
      if (const std::optional<uint8_t> byte = Cp437ByteFor(*code)) {
        bytes.push_back(static_cast<char>(*byte));
      }
    }
  }
  return bytes;
}

}  // namespace tolvex

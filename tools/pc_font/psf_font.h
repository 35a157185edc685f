#pragma once
// A Linux console font (PSF version 1 or 2) and the code page 437 glyphs taken from it.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolvex {

struct PsfFont {
  int width = 0;
  int height = 0;
  int bytes_per_row = 0;
  std::vector<std::string> glyphs;  // each height * bytes_per_row bytes, top row first
  std::map<uint32_t, std::size_t>
      glyph_of;  // the font's Unicode table: character to glyph; empty without one
};

struct PsfError {
  std::string message;
};

std::variant<PsfFont, PsfError> ParsePsf(std::string_view bytes);
// The font in a file, gzip-compressed (as Debian ships its console fonts) or not.
std::variant<PsfFont, PsfError> ReadPsfFile(const std::string& path);

// Eight rows, top first, bit 7 the leftmost pixel, as the screen's font keeps its glyphs.
using EightRows = std::array<uint8_t, 8>;

// The glyphs of code page 437's bytes 128 to 255: found through the font's Unicode table when it has one,
// else taken in the font's own order, which is then the PC's. A font taller than eight rows gives its top
// eight. Fails when the font is not eight pixels wide, is shorter than eight, or lacks a character.
std::variant<std::array<EightRows, 128>, PsfError> Cp437UpperGlyphs(const PsfFont& font);

}  // namespace tolvex

/*
 * Builds small PSF console fonts in memory and checks what ParsePsf and Cp437UpperGlyphs make of
 * them. Psf1 and Psf2 lay out header, glyph rows and Unicode table byte by byte; a glyph's rows
 * hold its own number, so a result shows which glyph it was taken from. Describe turns that result
 * into one string, the error or the order found, for a table of cases to compare. The last test
 * reads a font file through ReadPsfFile instead.
 */
#include "tools/pc_font/psf_font.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp437_text.h"

namespace tolvex {
namespace {

// Glyph i of the fixtures has every row i (its low byte); the rows past the eighth are 0xAA, which no
// taken glyph may show. For i of 128 and above the Unicode table gives glyph i the character of code page
// 437's byte 383 - i, so the upper half lies in the font backwards.
uint32_t CharacterOfGlyph(int glyph) {
  return glyph < 128 ? static_cast<uint32_t>(glyph) : CodePointOfCp437(static_cast<uint8_t>(383 - glyph));
}

std::string Glyphs(int height) {
  std::string bytes;
  for (int glyph = 0; glyph < 256; ++glyph) {
    for (int row = 0; row < height; ++row) {
      bytes.push_back(static_cast<char>(row < 8 ? glyph : 0xAA));
    }
  }
  return bytes;
}

// Low byte first, as PSF stores its numbers: 0xFFFE goes in as FE FF. Bits above the sixteenth are
// lost, so the value must be below 0x10000.
void Put16(std::string& bytes, uint32_t value) {
  bytes.push_back(static_cast<char>(value & 0xFF));
  bytes.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& bytes, uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

std::string Utf8(uint32_t code) {
  std::string text;
  if (code < 0x80) {
    text.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    text.push_back(static_cast<char>(0xC0 | code >> 6));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xE0 | code >> 12));
    text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return text;
}

// Glyph 0's entry also holds a sequence, e and a combining acute, that draws as e acute: only single
// characters name a glyph, so it must not take e acute from glyph 383 - 0x82.
std::string Psf1(int height, bool with_table, int left_out = -1) {
  std::string bytes = {0x36, 0x04, static_cast<char>(with_table ? 0x02 : 0x00), static_cast<char>(height)};
  bytes += Glyphs(height);
  if (with_table) {
    for (int glyph = 0; glyph < 256; ++glyph) {
      // A left-out glyph loses its character but keeps the 0xFFFF that ends its entry. Entries
      // belong to glyphs by their order alone, so without that end the later ones would slide to
      // the wrong glyph.
      if (glyph != left_out) {
        Put16(bytes, CharacterOfGlyph(glyph));
      }
      if (glyph == 0) {
        // 0xFFFE opens a sequence. With glyph 253 left out, 0xE9 stands nowhere else, so a reader
        // that took it for a single character would find byte 130 and miss the expected error.
        Put16(bytes, 0xFFFE);
        Put16(bytes, 0xE9);
      }
      Put16(bytes, 0xFFFF);
    }
  }
  return bytes;
}

std::string Psf2(int width, int height) {
  const int row_bytes = (width + 7) / 8;
  std::string bytes = "\x72\xB5\x4A\x86";
  // Seven fields of four bytes follow the four of the magic, which makes the 32 of the second
  // field. The bytes per glyph are the fifth, at offset 4 + 4 * 4 = 20, where a test below
  // overwrites them.
  for (uint32_t field : {0u, 32u, 1u, 256u, static_cast<uint32_t>(row_bytes * height),
                         static_cast<uint32_t>(height), static_cast<uint32_t>(width)}) {
    Put32(bytes, field);
  }
  if (row_bytes == 1) {
    bytes += Glyphs(height);
  } else {
    bytes += std::string(static_cast<std::size_t>(256 * row_bytes * height), '\0');
  }
  for (int glyph = 0; glyph < 256; ++glyph) {
    bytes += Utf8(CharacterOfGlyph(glyph));
    if (glyph == 0) {
      bytes += "\xFE" + Utf8(0xE9);
    }
    bytes += '\xFF';
  }
  return bytes;
}

std::string Describe(const std::variant<std::array<EightRows, 128>, PsfError>& result) {
  if (const PsfError* error = std::get_if<PsfError>(&result)) {
    return "error: " + error->message;
  }
  const auto& glyphs = std::get<0>(result);
  for (int byte = 128; byte < 256; ++byte) {
    // Byte 128 decides which order to expect: glyph 383 - 128 = 255 through the table, else glyph
    // 128. As 383 is odd, 383 - byte never equals byte, so a mix of the two orders can't pass.
    const int expected_glyph = glyphs[0][0] == 255 ? 383 - byte : byte;
    for (const uint8_t row : glyphs[byte - 128]) {
      if (row != static_cast<uint8_t>(expected_glyph)) {
        return "byte " + std::to_string(byte) + " has a row " + std::to_string(row);
      }
    }
  }
  return glyphs[0][0] == 255 ? "through the table" : "in the font's order";
}

TEST(Cp437UpperGlyphs, FromEachKindOfFont) {
  struct Case {
    const char* what;
    std::string font;
    std::string expected;
  };
  const Case cases[] = {
      {"version 1 with a Unicode table", Psf1(8, true), "through the table"},
      {"version 1, nine rows: the top eight are taken", Psf1(9, true), "through the table"},
      {"version 1 without a table is in the PC's order", Psf1(8, false), "in the font's order"},
      {"version 2 with a UTF-8 table", Psf2(8, 8), "through the table"},
      {"a table without the character of a byte", Psf1(8, true, 383 - 0x82),
       "error: the font lacks the character of byte 130"},
      {"glyphs too wide", Psf2(9, 16), "error: the font's glyphs are not 8 pixels wide and at least 8 high"},
      {"glyphs too low", Psf1(7, false),
       "error: the font's glyphs are not 8 pixels wide and at least 8 high"},
  };
  for (const Case& c : cases) {
    const std::variant<PsfFont, PsfError> font = ParsePsf(c.font);
    // Fonts of an unfit size must parse as well, since turning them down is left to
    // Cp437UpperGlyphs. The message is evaluated only on failure, when the variant does hold an
    // error.
    ASSERT_TRUE(std::holds_alternative<PsfFont>(font)) << c.what << ": " << std::get<PsfError>(font).message;
    EXPECT_EQ(Describe(Cp437UpperGlyphs(std::get<PsfFont>(font))), c.expected) << c.what;
  }
}

TEST(ParsePsf, WhatIsNoFont) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  // The whole version 1 font has 4 + 256 * 8 = 2052 bytes, so 1000 end among its glyphs. The
  // changed version 2 header claims 7 bytes a glyph, while 8 rows of 8 pixels take 8.
  const Case cases[] = {
      {"empty", "", "not a PSF console font"},
      {"a PNG", "\x89PNG\r\n\x1A\n", "not a PSF console font"},
      {"glyphs cut off", Psf1(8, false).substr(0, 1000), "the font's glyphs are cut off"},
      {"a version 2 header that lies about a glyph's size", Psf2(8, 8).replace(20, 1, "\x07"),
       "the font's header is not consistent"},
  };
  for (const Case& c : cases) {
    const std::variant<PsfFont, PsfError> font = ParsePsf(c.bytes);
    ASSERT_TRUE(std::holds_alternative<PsfError>(font)) << c.what;
    EXPECT_EQ(std::get<PsfError>(font).message, c.message) << c.what;
  }
}

// The font the build takes its glyphs from is one such font, and complete.
TEST(ReadPsfFile, TheBuildsFontGivesEveryGlyph) {
  const std::variant<PsfFont, PsfError> font = ReadPsfFile(TOLVEX_PC_FONT);
  ASSERT_TRUE(std::holds_alternative<PsfFont>(font)) << std::get<PsfError>(font).message;
  // One missing character makes the whole result an error, so the check below covers all 128
  // glyphs.
  const auto glyphs = Cp437UpperGlyphs(std::get<PsfFont>(font));
  EXPECT_FALSE(std::holds_alternative<PsfError>(glyphs));
  EXPECT_TRUE(std::holds_alternative<PsfError>(ReadPsfFile("/nonexistent/font.psf.gz")));
}

}  // namespace
}  // namespace tolvex

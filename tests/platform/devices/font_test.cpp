#include "platform/devices/font.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tolvex {
namespace {

std::string Picture(const Glyph& glyph) {
  std::string text;
  for (uint8_t row : glyph) {
    for (int column = 0; column < 8; ++column) {
      text += (row & (0x80 >> column)) ? '#' : '.';
    }
    text += '\n';
  }
  return text;
}

bool Blank(const Glyph& glyph) {
  for (uint8_t row : glyph) {
    if (row != 0) {
      return false;
    }
  }
  return true;
}

TEST(Font, SpaceIsBlankAndEveryOtherPrintableCharacterHasItsOwnVisibleGlyph) {
  EXPECT_TRUE(Blank(GlyphFor(' '))) << Picture(GlyphFor(' '));
  for (int c = 33; c <= 126; ++c) {
    const Glyph& glyph = GlyphFor(static_cast<uint8_t>(c));
    EXPECT_FALSE(Blank(glyph)) << "'" << static_cast<char>(c) << "'";
    EXPECT_NE(glyph, FallbackGlyph()) << "'" << static_cast<char>(c) << "'";
  }
}

// Catches a glyph pasted twice (or drawn so alike that it cannot be told apart, such as l, 1 and I).
TEST(Font, PrintableGlyphsAreAllDifferent) {
  for (int a = 32; a <= 126; ++a) {
    for (int b = a + 1; b <= 126; ++b) {
      EXPECT_NE(GlyphFor(static_cast<uint8_t>(a)), GlyphFor(static_cast<uint8_t>(b)))
          << "'" << static_cast<char>(a) << "' and '" << static_cast<char>(b) << "'\n"
          << Picture(GlyphFor(static_cast<uint8_t>(a)));
    }
  }
}

TEST(Font, ControlBytesShowTheVisibleBox) {
  EXPECT_FALSE(Blank(FallbackGlyph()));
  for (int c : {0, 1, 10, 13, 27, 31, 127}) {
    EXPECT_EQ(GlyphFor(static_cast<uint8_t>(c)), FallbackGlyph()) << "byte " << c;
  }
}

// The upper half is code page 437 in the PC's order: a few bytes whose shapes nothing else has tell a font
// in another order (Latin-1 puts e acute at 233, where 437 has a Greek capital theta).
TEST(Font, TheUpperHalfIsThePcsCodePage437) {
  struct Case {
    uint8_t byte;
    const char* what;
    Glyph expected;
  };
  const Case cases[] = {
      {0x82, "e acute", {0x1C, 0x00, 0x78, 0xCC, 0xFC, 0xC0, 0x78, 0x00}},
      {0xC4, "a horizontal line", {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},
      {0xB3, "a vertical line", {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
      {0xDB, "the full block", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0xFF, "the no-break space", {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlyphFor(c.byte), c.expected) << c.what << "\n" << Picture(GlyphFor(c.byte));
  }
  for (int c = 128; c <= 254; ++c) {
    EXPECT_FALSE(Blank(GlyphFor(static_cast<uint8_t>(c)))) << "byte " << c;
    EXPECT_NE(GlyphFor(static_cast<uint8_t>(c)), FallbackGlyph()) << "byte " << c;
  }
}

// The bottom row belongs to descenders only; a glyph that strays onto it is drawn one row too low.
TEST(Font, OnlyDescendersReachTheBottomRow) {
  constexpr std::string_view kDescenders = ",;_gjpqy";
  for (int c = 32; c <= 126; ++c) {
    const Glyph& glyph = GlyphFor(static_cast<uint8_t>(c));
    const bool descends = kDescenders.find(static_cast<char>(c)) != std::string_view::npos;
    EXPECT_EQ(glyph[7] != 0, descends) << "'" << static_cast<char>(c) << "'\n" << Picture(glyph);
  }
}

// Letters and digits keep the right-hand column clear, so that neighbouring characters of a word never
// run into each other.
TEST(Font, LettersAndDigitsLeaveTheRightColumnClear) {
  for (int c = 32; c <= 126; ++c) {
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alphanumeric) {
      continue;
    }
    const Glyph& glyph = GlyphFor(static_cast<uint8_t>(c));
    for (int row = 0; row < 8; ++row) {
      EXPECT_EQ(glyph[row] & 1, 0) << "'" << static_cast<char>(c) << "' row " << row << "\n"
                                   << Picture(glyph);
    }
  }
}

}  // namespace
}  // namespace tolvex

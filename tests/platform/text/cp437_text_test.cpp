/*
 * Checks the conversion from UTF-8 to code page 437 at three levels: whole strings, single code
 * points against the table, and one decoding step. The string cases show that malformed input and
 * characters the code page lacks vanish without a substitute, while the text around them stays.
 * The table test goes from byte to code point and back, and the decoder test also checks where
 * reading goes on.
 */
#include "platform/text/cp437_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

// The cast matters where char is signed: 0xC3 would otherwise widen to FFFFFFC3 and be cut to
// "FFF" in the cell.
std::string Hex(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    // Two digits, a space and the terminating null fill the four bytes exactly.
    char cell[4];
    std::snprintf(cell, sizeof cell, "%02X ", static_cast<uint8_t>(c));
    text += cell;
  }
  return text;
}

TEST(Utf8ToCp437, CharactersTheirBytesAndWhatIsLeftOut) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string expected;
  };
  // Some literals are split in two because a hex escape takes in every hex digit after it: "\xB1a"
  // would be read as one escape.
  const Case cases[] = {
      {"ASCII as it is", "GAME.ROM", "GAME.ROM"},
      {"control characters pass (the field drops them)", "a\tb\n", "a\tb\n"},
      {"e acute", "\xC3\xA9", "\x82"},
      {"u diaeresis", "\xC3\xBC", "\x81"},
      {"n tilde",
       "Espa\xC3\xB1"
       "a",
       "Espa\xA4"
       "a"},
      {"C cedilla, the first of the upper half", "\xC3\x87", "\x80"},
      {"the no-break space, the last", "\xC2\xA0", "\xFF"},
      {"sharp s", "\xC3\x9F", "\xE1"},
      {"a three-byte character the code page has: the peseta sign", "\xE2\x82\xA7", "\x9E"},
      {"box drawing", "\xE2\x94\x80\xE2\x95\xAC", "\xC4\xCE"},
      {"Greek small pi", "\xCF\x80", "\xE3"},
      {"lacks the euro sign", "1\xE2\x82\xAC", "1"},
      {"lacks e grave's capital", "\xC3\x88", ""},
      {"lacks Japanese", "\xE3\x83\x9A\xE3\x83\xB3", ""},
      {"lacks a C1 control", "\xC2\x85", ""},
      {"a four-byte character (an emoji) is lacked",
       "a\xF0\x9F\x98\x80"
       "b",
       "ab"},
      {"the largest code point", "\xF4\x8F\xBF\xBF", ""},
      {"beyond U+10FFFF is malformed", "\xF4\x90\x80\x80z", "z"},
      {"a stray continuation byte", "\x80x", "x"},
      {"a sequence cut at the end", "x\xC3", "x"},
      {"a four-byte sequence cut short", "\xF0\x9F\x98", ""},
      {"a sequence broken by a letter", "\xC3z", "z"},
      {"an overlong slash", "\xC0\xAF\xE0\x80\xAF/", "/"},
      {"an overlong four-byte A", "\xF0\x80\x81\x81", ""},
      {"a surrogate", "\xED\xA0\x80!", "!"},
      {"not a lead byte",
       "\xFF\xFE"
       "a",
       "a"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(Utf8ToCp437(c.utf8)), Hex(c.expected)) << c.what;
  }
}

// Each byte of the upper half stands for one character, and that character is stored as that byte: a
// character listed twice in the table would send two bytes to one.
TEST(Cp437ByteFor, EveryByteOfTheUpperHalfComesBack) {
  // The counter is an int, since a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int byte = 128; byte <= 255; ++byte) {
    const uint32_t code = CodePointOfCp437(static_cast<uint8_t>(byte));
    EXPECT_GE(code, 0xA0u) << "byte " << byte;
    EXPECT_EQ(Cp437ByteFor(code), static_cast<uint8_t>(byte)) << "byte " << byte;
  }
  EXPECT_EQ(Cp437ByteFor(0x41), 0x41);
  EXPECT_EQ(Cp437ByteFor(0x7F), 0x7F);
  // 0x80 is a code point here, not a byte: ASCII maps to itself up to 0x7F, and this first C1
  // control has no byte.
  EXPECT_EQ(Cp437ByteFor(0x80), std::nullopt);
  EXPECT_EQ(Cp437ByteFor(0xE8), 0x8A);
}

TEST(DecodeUtf8, MovesPastWhatItReads) {
  struct Case {
    std::string text;
    std::optional<uint32_t> code;
    std::size_t next;
  };
  // A failed read moves on by one byte only, whatever the lead byte promised: after E2 82 the next
  // read starts at 82.
  const Case cases[] = {
      {"A", 0x41, 1},
      {"\xC3\xA9", 0xE9, 2},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xC3", std::nullopt, 1},
      {"\xE2\x82", std::nullopt, 1},
      {"\xE0\x80\xAF", std::nullopt, 1},
  };
  for (const Case& c : cases) {
    std::size_t at = 0;
    EXPECT_EQ(DecodeUtf8(c.text, at), c.code) << Hex(c.text);
    EXPECT_EQ(at, c.next) << Hex(c.text);
  }
}

}  // namespace
}  // namespace tolvex

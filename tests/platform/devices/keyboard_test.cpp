/*
 * Checks how a key name or a character byte becomes the pair a BIOS keyboard read gives, a
 * character and a scan code, and how a queue hands those pairs on. Names and characters are tested
 * against fixed tables and against each other, since a one-character name must give the same pair
 * as that character. The queue is tested for order, for looking without taking, and for a read
 * when empty.
 */
#include "platform/devices/keyboard.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

struct NamedCase {
  const char* name;
  uint8_t character;
  uint8_t scan;
};

TEST(Keyboard, NamedKeysGiveTheBiosScanCodeAndCharacter) {
  // Keys without a character of their own give character 0, so the scan code alone tells them
  // apart: Up is 0, 72 and Down is 0, 80.
  const NamedCase cases[] = {
      {"Escape", 27, 1}, {"Enter", 13, 28}, {"Backspace", 8, 14}, {"Tab", 9, 15},    {"Up", 0, 72},
      {"Left", 0, 75},   {"Right", 0, 77},  {"Down", 0, 80},      {"PgUp", 0, 73},   {"PgDn", 0, 81},
      {"Home", 0, 71},   {"End", 0, 79},    {"Insert", 0, 82},    {"Delete", 0, 83}, {"F1", 0, 59},
      {"F2", 0, 60},     {"F3", 0, 61},     {"F4", 0, 62},        {"F5", 0, 63},     {"F6", 0, 64},
      {"F7", 0, 65},     {"F8", 0, 66},     {"F9", 0, 67},        {"F10", 0, 68},
  };
  for (const NamedCase& c : cases) {
    EXPECT_EQ(KeystrokeForName(c.name), (Keystroke{c.character, c.scan})) << c.name;
  }
}

TEST(Keyboard, UnknownNamesAreRefused) {
  // A one-character name stands for that character, so the space key is reached by " " and not by
  // "Space"; "F0" and "F11" lie just outside F1 to F10.
  for (const char* name : {"", "F11", "F0", "Esc", "ab", "Space"}) {
    EXPECT_FALSE(KeystrokeForName(name).has_value()) << "'" << name << "'";
  }
}

struct CharacterCase {
  char character;
  uint8_t scan;
};

// The US layout: a character and its shifted partner share one key, and so one scan code.
TEST(Keyboard, CharactersComeFromTheirUsLayoutKey) {
  const CharacterCase cases[] = {
      {'a', 30}, {'A', 30}, {'q', 16},  {'Q', 16}, {'z', 44}, {'M', 50}, {'1', 2},   {'!', 2},
      {'0', 11}, {')', 11}, {'-', 12},  {'_', 12}, {'=', 13}, {'+', 13}, {'[', 26},  {'}', 27},
      {';', 39}, {':', 39}, {'\'', 40}, {'"', 40}, {'`', 41}, {'~', 41}, {'\\', 43}, {'|', 43},
      {',', 51}, {'<', 51}, {'.', 52},  {'>', 52}, {'/', 53}, {'?', 53}, {' ', 57},
  };
  for (const CharacterCase& c : cases) {
    const Keystroke key = KeystrokeForCharacter(static_cast<uint8_t>(c.character));
    EXPECT_EQ(key, (Keystroke{static_cast<uint8_t>(c.character), c.scan})) << "'" << c.character << "'";
    EXPECT_EQ(KeystrokeForName(std::string(1, c.character)), key) << "'" << c.character << "'";
  }
}

TEST(Keyboard, EveryPrintableCharacterHasAKey) {
  for (int c = 32; c <= 126; ++c) {
    const Keystroke key = KeystrokeForCharacter(static_cast<uint8_t>(c));
    EXPECT_EQ(key.character, c);
    EXPECT_NE(key.scan, 0) << "'" << static_cast<char>(c) << "'";
  }
}

TEST(Keyboard, ControlCharactersOfNamedKeysComeFromThoseKeys) {
  EXPECT_EQ(KeystrokeForCharacter(13), *KeystrokeForName("Enter"));
  EXPECT_EQ(KeystrokeForCharacter(27), *KeystrokeForName("Escape"));
  EXPECT_EQ(KeystrokeForCharacter(8), *KeystrokeForName("Backspace"));
  EXPECT_EQ(KeystrokeForCharacter(9), *KeystrokeForName("Tab"));
  // Bytes no key gives arrive as an Alt+keypad entry does, without a scan code.
  EXPECT_EQ(KeystrokeForCharacter(200), (Keystroke{200, 0}));
  EXPECT_EQ(KeystrokeForCharacter(0), (Keystroke{0, 0}));
}

TEST(KeyQueue, KeystrokesComeOutInOrderAndTestingDoesNotConsume) {
  KeyQueue queue;
  EXPECT_FALSE(queue.Waiting());
  queue.Push({'a', 30});
  queue.Push({0, 72});
  EXPECT_TRUE(queue.Waiting());
  EXPECT_TRUE(queue.Waiting());
  EXPECT_EQ(queue.Pop(), (Keystroke{'a', 30}));
  EXPECT_EQ(queue.Pop(), (Keystroke{0, 72}));
  EXPECT_FALSE(queue.Waiting());
  // An empty queue gives 0, 0 and does not wait. An arrow key also has character 0, so a caller
  // must look at the scan code, or ask Waiting first, to tell the two apart.
  EXPECT_EQ(queue.Pop(), (Keystroke{0, 0}));
}

}  // namespace
}  // namespace tolvex

/*
 * Checks the two ways a key becomes a keystroke, a character with a scan code: directly from the
 * press, or from the text SDL reports for it. The tables hold the split between them, so that a
 * key that types text gives nothing at the press and is not queued twice. TextIgnoredWith tells
 * which modifiers rule the text out.
 */
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvex {
namespace {

TEST(KeystrokeForKeyPress, NamedKeysControlLettersAndKeysThatGiveNothing) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    uint16_t modifiers;
    std::optional<Keystroke> expected;
  };
  // Keys without a character give 0 and their scan code, and Ctrl with a letter gives its place in
  // the alphabet with the letter's own scan code: Ctrl+C is 3, 46. Without Num Lock keypad 8 acts
  // as Up, 72; with it the answer is empty, since the digit arrives as text.
  const Case cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, Keystroke{13, 28}},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, Keystroke{13, 28}},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, Keystroke{27, 1}},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, Keystroke{8, 14}},
      {"Tab", SDLK_TAB, KMOD_NONE, Keystroke{9, 15}},
      {"Shift+Tab is back-tab", SDLK_TAB, KMOD_LSHIFT, Keystroke{0, 15}},
      {"Up", SDLK_UP, KMOD_NONE, Keystroke{0, 72}},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, Keystroke{0, 81}},
      {"Delete", SDLK_DELETE, KMOD_NONE, Keystroke{0, 83}},
      {"F1", SDLK_F1, KMOD_NONE, Keystroke{0, 59}},
      {"F10", SDLK_F10, KMOD_NONE, Keystroke{0, 68}},
      {"F11 has no BIOS keystroke here", SDLK_F11, KMOD_NONE, std::nullopt},
      {"Ctrl+Enter is still Enter", SDLK_RETURN, KMOD_RCTRL, Keystroke{13, 28}},
      {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, Keystroke{0, 72}},
      {"keypad . without Num Lock", SDLK_KP_PERIOD, KMOD_NONE, Keystroke{0, 83}},
      {"keypad 8 with Num Lock comes as text", SDLK_KP_8, KMOD_NUM, std::nullopt},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, Keystroke{1, 30}},
      {"Ctrl+C", SDLK_c, KMOD_RCTRL, Keystroke{3, 46}},
      {"Ctrl+Shift+Z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, Keystroke{26, 44}},
      {"a letter alone comes as text", SDLK_a, KMOD_NONE, std::nullopt},
      {"Ctrl+digit", SDLK_1, KMOD_LCTRL, std::nullopt},
      {"left Alt+letter", SDLK_x, KMOD_LALT, std::nullopt},
      {"left Alt+F4 is the desktop's", SDLK_F4, KMOD_LALT, std::nullopt},
      {"Ctrl+left Alt+letter", SDLK_a, KMOD_LCTRL | KMOD_LALT, std::nullopt},
      {"AltGr does not stop a named key", SDLK_RETURN, KMOD_RALT, Keystroke{13, 28}},
  };
  for (const Case& c : cases) {
    const std::optional<Keystroke> got = KeystrokeForKeyPress(c.key, c.modifiers);
    // Ends the test on a mismatch, so that an empty expected value is not dereferenced below. The
    // shift state is not compared.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (got) {
      EXPECT_EQ(got->character, c.expected->character) << c.what;
      EXPECT_EQ(got->scan, c.expected->scan) << c.what;
    }
  }
}

TEST(TextIgnoredWith, CtrlAndLeftAltButNotAltGrOrShift) {
  EXPECT_TRUE(TextIgnoredWith(KMOD_LCTRL));
  EXPECT_TRUE(TextIgnoredWith(KMOD_RCTRL));
  EXPECT_TRUE(TextIgnoredWith(KMOD_LALT));
  EXPECT_FALSE(TextIgnoredWith(KMOD_RALT));
  // SDL's modifier mask carries the lock states too, so Caps Lock or Num Lock being on must not
  // stop typing.
  EXPECT_FALSE(TextIgnoredWith(KMOD_LSHIFT | KMOD_CAPS | KMOD_NUM));
}

// The conversion itself is the code page's own table (tested with it); here, what becomes a keystroke.
TEST(QueueTypedText, CodePage437BytesWithTheirKeysAndNothingElse) {
  struct Case {
    const char* what;
    std::string utf8;
    std::vector<Keystroke> expected;
  };
  // The literal with the euro sign is split because b is a hex digit and would be read as part of
  // the escape before it. In the malformed text the lone lead byte and the stray continuation byte
  // are dropped, yet the z between them is kept.
  const Case cases[] = {
      {"plain letters", "aZ", {{'a', 30}, {'Z', 44}}},
      {"space and punctuation", " ?", {{' ', 57}, {'?', 53}}},
      {"e acute as its code page 437 byte, no key", "\xC3\xA9", {{0x82, 0}}},
      {"u diaeresis and n tilde", "\xC3\xBC\xC3\xB1", {{0x81, 0}, {0xA4, 0}}},
      {"the euro sign is not in the code page",
       "a\xE2\x82\xAC"
       "b",
       {{'a', 30}, {'b', 48}}},
      {"a line end and DEL type nothing", "\n\x7F", {}},
      {"malformed text types nothing", "\xC3z\x80", {{'z', 44}}},
  };
  for (const Case& c : cases) {
    KeyQueue keys;
    QueueTypedText(c.utf8, keys);
    std::vector<Keystroke> got;
    while (keys.Waiting()) {
      got.push_back(keys.Pop());
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace tolvex

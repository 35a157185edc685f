#include "platform/sdl/sdl_keys.h"

#include <array>

namespace tolvex {

namespace {

struct KeyName {
  SDL_Keycode key;
  std::string_view name;
};

constexpr std::array<KeyName, 25> kNamedKeys = {{
    {SDLK_RETURN, "Enter"}, {SDLK_KP_ENTER, "Enter"}, {SDLK_ESCAPE, "Escape"}, {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},      {SDLK_UP, "Up"},          {SDLK_DOWN, "Down"},     {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},  {SDLK_PAGEUP, "PgUp"},    {SDLK_PAGEDOWN, "PgDn"}, {SDLK_HOME, "Home"},
    {SDLK_END, "End"},      {SDLK_INSERT, "Insert"},  {SDLK_DELETE, "Delete"}, {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},        {SDLK_F3, "F3"},          {SDLK_F4, "F4"},         {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},        {SDLK_F7, "F7"},          {SDLK_F8, "F8"},         {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
}};

// With Num Lock off the keypad is the PC's second set of cursor keys; with it on, its digits come as text.
constexpr std::array<KeyName, 10> kKeypadKeys = {{
    {SDLK_KP_8, "Up"},
    {SDLK_KP_2, "Down"},
    {SDLK_KP_4, "Left"},
    {SDLK_KP_6, "Right"},
    {SDLK_KP_9, "PgUp"},
    {SDLK_KP_3, "PgDn"},
    {SDLK_KP_7, "Home"},
    {SDLK_KP_1, "End"},
    {SDLK_KP_0, "Insert"},
    {SDLK_KP_PERIOD, "Delete"},
}};

std::optional<std::string_view> NameOf(SDL_Keycode key, uint16_t modifiers) {
  for (const KeyName& named : kNamedKeys) {
    if (named.key == key) {
      return named.name;
    }
  }
  if ((modifiers & KMOD_NUM) == 0) {
    for (const KeyName& named : kKeypadKeys) {
      if (named.key == key) {
        return named.name;
      }
    }
  }
  return std::nullopt;
}

// The code point at `at`, moving `at` past it; a malformed or overlong sequence gives nothing and is
// skipped by one byte.
std::optional<uint32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  std::size_t length = 0;
  uint32_t code = 0;
  uint32_t smallest = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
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
  if (length == 0 || at + length > text.size()) {
    ++at;
    return std::nullopt;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[at + k]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return std::nullopt;
    }
    code = (code << 6) | (next & 0x3F);
  }
  if (code < smallest) {
    ++at;
    return std::nullopt;
  }
  at += length;
  return code;
}

}  // namespace

// The right Alt is left alone: on many layouts it is AltGr, which types characters such as the backslash.
bool TextIgnoredWith(uint16_t modifiers) {
  return (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0;
}

std::optional<Keystroke> KeystrokeForKeyPress(SDL_Keycode key, uint16_t modifiers) {
  if ((modifiers & KMOD_LALT) != 0) {
    return std::nullopt;
  }
  if (const std::optional<std::string_view> name = NameOf(key, modifiers)) {
    std::optional<Keystroke> keystroke = KeystrokeForName(*name);
    // The BIOS reports Shift+Tab as the Tab key without a character (back-tab).
    if (keystroke && key == SDLK_TAB && (modifiers & KMOD_SHIFT) != 0) {
      keystroke->character = kCharNone;
    }
    return keystroke;
  }
  // Ctrl+A to Ctrl+Z are the control characters 1 to 26, with the letter key's scan code.
  if ((modifiers & KMOD_CTRL) != 0 && key >= SDLK_a && key <= SDLK_z) {
    const Keystroke letter = KeystrokeForCharacter(static_cast<uint8_t>(key));
    return Keystroke{static_cast<uint8_t>(key - SDLK_a + 1), letter.scan};
  }
  return std::nullopt;
}

void QueueTypedText(std::string_view utf8, KeyQueue& keys) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<uint32_t> code = DecodeUtf8(utf8, i);
    // C1 controls have no place in text; the rest of Latin-1 is the byte itself.
    if (code && *code >= 0x20 && *code <= 0xFF && *code != 0x7F && !(*code >= 0x80 && *code < 0xA0)) {
      keys.Push(KeystrokeForCharacter(static_cast<uint8_t>(*code)));
    }
  }
}

}  // namespace tolvex

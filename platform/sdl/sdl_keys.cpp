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

uint8_t ShiftFlagsOf(uint16_t modifiers) {
  uint8_t flags = 0;
  if (modifiers & KMOD_RSHIFT) {
    flags |= kShiftRight;
  }
  if (modifiers & KMOD_LSHIFT) {
    flags |= kShiftLeft;
  }
  if (modifiers & KMOD_CTRL) {
    flags |= kShiftCtrl;
  }
  if (modifiers & KMOD_ALT) {
    flags |= kShiftAlt;
  }
  return flags;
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
    if (keystroke) {
      keystroke->shifts = ShiftFlagsOf(modifiers);
    }
    // The BIOS reports Shift+Tab as the Tab key without a character (back-tab).
    if (keystroke && key == SDLK_TAB && (modifiers & KMOD_SHIFT) != 0) {
      keystroke->character = kCharNone;
    }
    return keystroke;
  }
  // Ctrl+A to Ctrl+Z are the control characters 1 to 26, with the letter key's scan code.
  if ((modifiers & KMOD_CTRL) != 0 && key >= SDLK_a && key <= SDLK_z) {
    const Keystroke letter = KeystrokeForCharacter(static_cast<uint8_t>(key));
    return Keystroke{static_cast<uint8_t>(key - SDLK_a + 1), letter.scan, ShiftFlagsOf(modifiers)};
  }
  return std::nullopt;
}

void QueueTypedText(std::string_view utf8, KeyQueue& keys) {
  for (const Keystroke& key : KeystrokesForTypedText(utf8)) {
    keys.Push(key);
  }
}

}  // namespace tolvex

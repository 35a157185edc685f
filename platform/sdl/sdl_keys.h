#pragma once
// SDL's keyboard events as BIOS keystrokes: named keys and Ctrl+letter from key presses, everything
// printable from the text events, so the keyboard layout and dead keys work as the desktop has them.
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/devices/keyboard.h"

namespace tolvex {

// The keystroke a key press gives, or nothing when the key gives none here: printable keys arrive as text
// instead, and combinations with the left Alt belong to the desktop.
std::optional<Keystroke> KeystrokeForKeyPress(SDL_Keycode key, uint16_t modifiers);

// Text typed while these modifiers were held is a shortcut, not text: Ctrl+letter is a control character
// from its key press, and Alt+letter gives text on some desktops too.
bool TextIgnoredWith(uint16_t modifiers);

// Queues one keystroke per character of UTF-8 text, as code page 437 bytes; control characters,
// characters the code page lacks and malformed sequences are dropped.
void QueueTypedText(std::string_view utf8, KeyQueue& keys);

}  // namespace tolvex

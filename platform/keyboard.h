#pragma once
// The BIOS keyboard: a queue of keystrokes, each a character and a PC scan code, and the one table from
// key names and US-layout characters to keystrokes.
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace tolvex {

struct Keystroke {
  uint8_t character = 0;  // 0 for keys without one (arrows, function keys)
  uint8_t scan = 0;
  friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

class KeyQueue {
 public:
  void Push(Keystroke key) { keys_.push_back(key); }
  bool Waiting() const { return !keys_.empty(); }
  Keystroke Pop();  // the oldest keystroke; {0, 0} when none is waiting
  std::size_t Size() const { return keys_.size(); }
  void Clear() { keys_.clear(); }

 private:
  std::deque<Keystroke> keys_;
};

// Named keys: Enter, Escape, Backspace, Tab, Up, Down, Left, Right, PgUp, PgDn, Home, End, Insert, Delete,
// F1-F10, or a single printable character.
std::optional<Keystroke> KeystrokeForName(std::string_view name);
// The keystroke a US keyboard gives for a character (with Shift where needed); other bytes arrive with
// scan code 0, as an Alt+keypad entry does.
Keystroke KeystrokeForCharacter(uint8_t character);

}  // namespace tolvex

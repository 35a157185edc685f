#pragma once
// The BIOS keyboard: a queue of keystrokes, each a character and a PC scan code, and the one table from
// key names and US-layout characters to keystrokes.
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvex {

// The characters of the keys without a printable one that the program acts on; an extended key (an
// arrow, a function key) has no character at all and is told by its scan code alone.
enum KeyCharacter : uint8_t {
  kCharNone = 0,
  kCharBackspace = 8,
  kCharTab = 9,
  kCharEnter = 13,
  kCharEscape = 27,
};

// The PC keyboard's scan codes of the named keys and of the one typing key the file list keeps for itself.
enum ScanCode : uint8_t {
  kScanNone = 0,  // a character typed on the keypad with Alt
  kScanEscape = 1,
  kScanBackspace = 14,
  kScanTab = 15,
  kScanEnter = 28,
  kScanGrave = 41,  // the grave accent left of 1
  kScanF1 = 59,
  kScanF2 = 60,
  kScanF3 = 61,
  kScanF4 = 62,
  kScanF5 = 63,
  kScanF6 = 64,
  kScanF7 = 65,
  kScanF8 = 66,
  kScanF9 = 67,
  kScanF10 = 68,
  kScanHome = 71,
  kScanUp = 72,
  kScanPgUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPgDn = 81,
  kScanInsert = 82,
  kScanDelete = 83,
};

// The BIOS keyboard flags (the byte int 16h function 2 answers) of the modifier keys.
enum ShiftFlag : uint8_t {
  kShiftRight = 0x01,
  kShiftLeft = 0x02,
  kShiftCtrl = 0x04,
  kShiftAlt = 0x08,
};

struct Keystroke {
  uint8_t character = 0;  // 0 for keys without one (arrows, function keys)
  uint8_t scan = 0;
  // The modifiers held when the key was typed: a program asks for them right after reading the key to
  // tell Shift+Insert from Insert.
  uint8_t shifts = 0;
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
// F1-F10, or a single printable character; Shift+ before a named key, Ctrl+ before a letter (its control
// character).
std::optional<Keystroke> KeystrokeForName(std::string_view name);
// The keystroke a US keyboard gives for a character (with Shift where needed); other bytes arrive with
// scan code 0, as an Alt+keypad entry does.
Keystroke KeystrokeForCharacter(uint8_t character);
// What a DOS program reads for UTF-8 text typed on a PC set to code page 437: each character's byte there
// (without a key's scan code beyond ASCII); control characters, characters the code page lacks and
// malformed sequences type nothing.
std::vector<Keystroke> KeystrokesForTypedText(std::string_view utf8);

}  // namespace tolvex

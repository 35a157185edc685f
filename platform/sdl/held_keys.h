#pragma once
// Keys that were already down when the window got the keyboard: held through the time the window was hidden
// (the key that launched the other program, a key still held when it ended) or pressed in another window.
// The window system goes on repeating such a key into the window that has the focus, and each repeat looks
// like a fresh press; none of them is a new keystroke until the key has been let go of.
#include <bitset>
#include <cstdint>
#include <span>

namespace tolvex {

// Whether a key event came from the window system's own keyboard or was sent by another program, which
// says nothing about what the keyboard holds.
enum class KeyEventOrigin { kKeyboard, kSentByProgram };

enum class Press { kNew, kHeldOver };

class HeldKeys {
 public:
  static constexpr std::size_t kKeyMapBytes = 32;  // one bit per key code 0-255

  // The window got the keyboard focus. The key map that follows is the set of keys down at that moment.
  void FocusGained() {
    focus_just_gained_ = true;
    last_release_ = Release{};
  }
  // The window system's map of the keys down; taken only as the first event after the focus arrived
  // (it also follows the pointer into the window, while keys pressed in the window are held).
  void KeyMap(std::span<const uint8_t, kKeyMapBytes> keys_down);
  // The key events' times are the window system's, in milliseconds.
  Press Pressed(uint8_t keycode, uint32_t time_ms);
  void Released(uint8_t keycode, KeyEventOrigin origin, uint32_t time_ms);
  // Any other window-system event.
  void OtherEvent() {
    focus_just_gained_ = false;
    last_release_ = Release{};
  }

 private:
  struct Release {
    uint8_t keycode = 0;
    uint32_t time_ms = 0;
    bool of_held_key = false;
  };

  std::bitset<256> held_over_;
  bool focus_just_gained_ = false;
  Release last_release_;
};

}  // namespace tolvex

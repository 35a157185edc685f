#pragma once
// Keys that were already down when the window began to get the keyboard: held through the time the window
// was hidden (the key that launched the other program, a key still held when it ended) or pressed in
// another window. The window system goes on repeating such a key into the window that gets the keys, and
// each repeat looks like a fresh press; none of them is a new keystroke until the key has been let go of.
//
// A window gets the keys in two ways: it has the focus, or the focus is on the root window (or follows the
// pointer) and the pointer is in it. Without a window manager the second is how a window that is mapped
// under the pointer gets its first keys, before anyone gives it the focus. Either way the window system
// sends the map of the keys down right after the event that began it: the focus arriving, or the pointer
// coming in.
#include <bitset>
#include <cstdint>
#include <span>

namespace tolvex {

// Whether a key event came from the window system's own keyboard or was sent by another program, which
// says nothing about what the keyboard holds.
enum class KeyEventOrigin { kKeyboard, kSentByProgram };

enum class Press { kNew, kHeldOver };

// What a focus event tells: the focus itself came to the window or left it, or the window began or ceased
// to get the keys through the pointer, the focus being on the root window or following the pointer.
enum class FocusBy { kFocus, kPointer };

class HeldKeys {
 public:
  static constexpr std::size_t kKeyMapBytes = 32;  // one bit per key code 0-255

  // The window got the keyboard focus. The key map that follows is the set of keys down at that moment:
  // all of them are held over.
  void FocusGained(FocusBy by);
  // The window lost the focus: it may miss the releases of the keys pressed in it from now on.
  void FocusLost(FocusBy by);
  // The pointer came into the window; gets_keys when the focus is on the window or on a window it lies in
  // (the root) or follows the pointer, so that the keys reach the window from now on. The key map that
  // follows then holds the keys down at that moment, and those the window has not seen pressed are held
  // over; a key pressed in the window and still held keeps its repeats.
  void PointerEntered(bool gets_keys);
  // The pointer left the window; without the focus, the window no longer sees the keys.
  void PointerLeft();
  // The window system's map of the keys down; taken only as the first event after the focus or the
  // pointer arrived.
  void KeyMap(std::span<const uint8_t, kKeyMapBytes> keys_down);
  // The key events' times are the window system's, in milliseconds.
  Press Pressed(uint8_t keycode, uint32_t time_ms);
  void Released(uint8_t keycode, KeyEventOrigin origin, uint32_t time_ms);
  // Any other window-system event.
  void OtherEvent() {
    key_map_after_ = KeyMapAfter::kNothing;
    last_release_ = Release{};
  }

 private:
  struct Release {
    uint8_t keycode = 0;
    uint32_t time_ms = 0;
    bool of_held_key = false;
  };
  enum class KeyMapAfter { kNothing, kFocus, kPointer };

  std::bitset<256> held_over_;
  // Keys whose press the window took as new and whose release it has not seen since.
  std::bitset<256> pressed_here_;
  // Whether the window holds the focus itself, as against getting the keys through the pointer.
  bool focused_ = false;
  KeyMapAfter key_map_after_ = KeyMapAfter::kNothing;
  Release last_release_;
};

}  // namespace tolvex

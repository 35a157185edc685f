#include "platform/sdl/held_keys.h"

#include <utility>

namespace tolvex {

namespace {

// X names keys 8-255; the map's bits for 0-7 mean nothing.
constexpr unsigned kFirstKeycode = 8;

}  // namespace

void HeldKeys::FocusGained(FocusBy by) {
  if (by == FocusBy::kFocus) {
    focused_ = true;
  }
  key_map_after_ = KeyMapAfter::kFocus;
  last_release_ = Release{};
}

void HeldKeys::FocusLost(FocusBy by) {
  if (by == FocusBy::kFocus) {
    focused_ = false;
  }
  pressed_here_.reset();
  OtherEvent();
}

void HeldKeys::PointerEntered(bool gets_keys) {
  if (!gets_keys) {
    // The key map says nothing about what the window will get: the focus, when it comes, brings its own.
    OtherEvent();
    return;
  }
  key_map_after_ = KeyMapAfter::kPointer;
  last_release_ = Release{};
}

void HeldKeys::PointerLeft() {
  if (!focused_) {
    pressed_here_.reset();
  }
  OtherEvent();
}

void HeldKeys::KeyMap(std::span<const uint8_t, kKeyMapBytes> keys_down) {
  const KeyMapAfter after = std::exchange(key_map_after_, KeyMapAfter::kNothing);
  if (after == KeyMapAfter::kNothing) {
    return;
  }
  std::bitset<256> down;
  for (unsigned keycode = kFirstKeycode; keycode < down.size(); ++keycode) {
    if ((keys_down[keycode / 8] >> (keycode % 8)) & 1u) {
      down.set(keycode);
    }
  }
  if (after == KeyMapAfter::kFocus) {
    held_over_ = down;
    pressed_here_.reset();
  } else {
    // A key that went up meanwhile was let go of out of sight; one that went down was pressed out of it.
    held_over_ = down & ~pressed_here_;
    pressed_here_ &= down;
  }
}

// A client that has not asked for repeats without releases gets each repeat as a release and a press of the
// same key at the same time: that release did not let go of the key.
Press HeldKeys::Pressed(uint8_t keycode, uint32_t time_ms) {
  key_map_after_ = KeyMapAfter::kNothing;
  const Release release = std::exchange(last_release_, Release{});
  if (release.of_held_key && release.keycode == keycode && release.time_ms == time_ms) {
    held_over_.set(keycode);
  }
  if (held_over_.test(keycode)) {
    return Press::kHeldOver;
  }
  pressed_here_.set(keycode);
  return Press::kNew;
}

// Only the keyboard's own release lets go of a key: a release another program sends leaves the key down.
void HeldKeys::Released(uint8_t keycode, KeyEventOrigin origin, uint32_t time_ms) {
  key_map_after_ = KeyMapAfter::kNothing;
  last_release_ = Release{};
  if (origin == KeyEventOrigin::kKeyboard) {
    last_release_ = Release{keycode, time_ms, held_over_.test(keycode)};
    held_over_.reset(keycode);
    pressed_here_.reset(keycode);
  }
}

}  // namespace tolvex

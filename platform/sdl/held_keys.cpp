#include "platform/sdl/held_keys.h"

#include <utility>

namespace tolvex {

namespace {

// X names keys 8-255; the map's bits for 0-7 mean nothing.
constexpr unsigned kFirstKeycode = 8;

}  // namespace

void HeldKeys::KeyMap(std::span<const uint8_t, kKeyMapBytes> keys_down) {
  if (!focus_just_gained_) {
    return;
  }
  focus_just_gained_ = false;
  held_over_.reset();
  for (unsigned keycode = kFirstKeycode; keycode < held_over_.size(); ++keycode) {
    if ((keys_down[keycode / 8] >> (keycode % 8)) & 1u) {
      held_over_.set(keycode);
    }
  }
}

// A client that has not asked for repeats without releases gets each repeat as a release and a press of the
// same key at the same time: that release did not let go of the key.
Press HeldKeys::Pressed(uint8_t keycode, uint32_t time_ms) {
  focus_just_gained_ = false;
  const Release release = std::exchange(last_release_, Release{});
  if (release.of_held_key && release.keycode == keycode && release.time_ms == time_ms) {
    held_over_.set(keycode);
  }
  return held_over_.test(keycode) ? Press::kHeldOver : Press::kNew;
}

// Only the keyboard's own release lets go of a key: a release another program sends leaves the key down.
void HeldKeys::Released(uint8_t keycode, KeyEventOrigin origin, uint32_t time_ms) {
  focus_just_gained_ = false;
  last_release_ = Release{};
  if (origin == KeyEventOrigin::kKeyboard) {
    last_release_ = Release{keycode, time_ms, held_over_.test(keycode)};
    held_over_.reset(keycode);
  }
}

}  // namespace tolvex

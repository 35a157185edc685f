/*
 * Translates one SDL event at a time into mouse state or queued keystrokes. Window refreshes and
 * full-screen switches are not done here: the returned outcome asks the caller for them. A key
 * press and the text it types arrive as separate events, so the modifiers of the latest press are
 * kept in the caller's state and decide whether the text that follows is queued.
 */
#include "platform/sdl/sdl_events.h"

#include <optional>

#include "platform/sdl/full_screen.h"
#include "platform/sdl/sdl_keys.h"

namespace tolvex {

namespace {

void MovePointer(MouseService& mouse, const WindowGeometry& geometry, int window_x, int window_y) {
  // While no picture is shown there is nothing to map onto, and the pointer keeps its last
  // position.
  if (const std::optional<ScreenPoint> point = ScreenPointAt(geometry, window_x, window_y)) {
    mouse.MoveTo(point->x, point->y);
  }
}

EventOutcome ApplyWindowEvent(const SDL_WindowEvent& event, KeyQueue& keys) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // Escape is the exit button's hotkey, so closing the window asks the same question the button does.
      keys.Push(*KeystrokeForName("Escape"));
      return EventOutcome::kInput;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return EventOutcome::kWindowChanged;
    default:
      return EventOutcome::kIgnored;
  }
}

}  // namespace

uint8_t ButtonBit(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return kLeftButton;
    case SDL_BUTTON_RIGHT:
      return kRightButton;
    case SDL_BUTTON_MIDDLE:
      return kMiddleButton;
    default:
      return 0;
  }
}

bool IsButtonEvent(const SDL_Event& event) {
  return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
}

EventOutcome ApplyEvent(const SDL_Event& event, const WindowGeometry& geometry, MouseService& mouse,
                        KeyQueue& keys, EventState& state) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      MovePointer(mouse, geometry, event.motion.x, event.motion.y);
      return EventOutcome::kInput;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint8_t bit = ButtonBit(event.button.button);
      if (bit == 0) {
        return EventOutcome::kIgnored;
      }
      // Moved first, so the button changes at the place of the click and not at the last reported
      // motion.
      MovePointer(mouse, geometry, event.button.x, event.button.y);
      // SetButtons takes the whole mask, so the changed bit is merged into the buttons already
      // held: pressing right during a left drag keeps left down.
      const uint8_t held = mouse.Read().buttons;
      mouse.SetButtons(event.type == SDL_MOUSEBUTTONDOWN ? (held | bit) : (held & ~bit));
      return EventOutcome::kInput;
    }
    case SDL_MOUSEWHEEL: {
      // SDL counts a notch away from the user as up; the mouse service counts towards the user.
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      // A purely sideways turn has no vertical notches.
      if (notches == 0) {
        return EventOutcome::kIgnored;
      }
      mouse.TurnWheel(-notches);
      return EventOutcome::kInput;
    }
    case SDL_KEYDOWN: {
      // Stored before any return below, because a text event carries no modifiers itself.
      state.key_modifiers = event.key.keysym.mod;
      if (TogglesFullScreen(event.key)) {
        return EventOutcome::kToggleFullScreen;
      }
      // Plain letters give no keystroke here and come as SDL_TEXTINPUT instead, so one press is
      // not queued twice.
      if (const std::optional<Keystroke> key =
              KeystrokeForKeyPress(event.key.keysym.sym, event.key.keysym.mod)) {
        keys.Push(*key);
        return EventOutcome::kInput;
      }
      return EventOutcome::kIgnored;
    }
    case SDL_TEXTINPUT:
      if (TextIgnoredWith(state.key_modifiers)) {
        return EventOutcome::kIgnored;
      }
      QueueTypedText(event.text.text, keys);
      return EventOutcome::kInput;
    case SDL_WINDOWEVENT:
      return ApplyWindowEvent(event.window, keys);
    default:
      return EventOutcome::kIgnored;
  }
}

}  // namespace tolvex

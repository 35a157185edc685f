#pragma once
// One SDL event applied to the mouse service (the wheel included) and the keyboard queue.
#include <SDL_events.h>

#include <cstdint>

#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_service.h"
#include "platform/sdl/letterbox.h"

namespace tolvex {

// What the events before this one left behind.
struct EventState {
  uint16_t key_modifiers = 0;  // of the latest key press, which the text it types follows
};

enum class EventOutcome {
  kIgnored,
  kInput,          // the mouse or the keyboard changed
  kWindowChanged,  // the window was resized, uncovered or shown: its geometry and picture need a refresh
  kToggleFullScreen,
};

// The int 33h button bit of an SDL button, 0 for buttons the driver does not report.
uint8_t ButtonBit(uint8_t sdl_button);

bool IsButtonEvent(const SDL_Event& event);

EventOutcome ApplyEvent(const SDL_Event& event, const WindowGeometry& geometry, MouseService& mouse,
                        KeyQueue& keys, EventState& state);

}  // namespace tolvex

#pragma once
// SDL's event filter, which sees the window system's own event before the events SDL makes of it. It keeps
// the presses of held-over keys (held_keys.h) out of SDL's event queue, knowing which window-system key a
// key press and its typed text come from; and it gives a button's press or release the place its own event
// carries, which SDL takes from the last motion it saw, though moves without a button down may not be
// reported. Only under X; elsewhere nothing is filtered.
#include <SDL_events.h>

#include <optional>

#include "platform/sdl/held_keys.h"

namespace tolvex {

class EventFilter {
 public:
  // Becomes SDL's event filter (SDL's video must be running); the destructor removes it.
  EventFilter();
  ~EventFilter();
  EventFilter(const EventFilter&) = delete;
  EventFilter& operator=(const EventFilter&) = delete;

  // False for an event that must not reach the queue; an event that does may be corrected.
  bool Admit(SDL_Event& event);

 private:
  static int Filter(void* self, SDL_Event* event);
  void WindowSystemEvent(const SDL_SysWMmsg& message);

  HeldKeys held_;
  // The key press and the text SDL makes of the window-system press just seen are dropped; anything else
  // that comes between ends that, so a press SDL makes without showing its source is never lost.
  enum class Dropping { kNothing, kKeyPress, kText } dropping_ = Dropping::kNothing;
  // The window point of the window-system button event just seen, for the events SDL makes of it.
  struct Place {
    int x = 0;
    int y = 0;
  };
  std::optional<Place> button_place_;
};

}  // namespace tolvex

#pragma once
// Keeps the presses of held-over keys (held_keys.h) out of SDL's event queue. SDL hands over the window
// system's own event before the key events it makes of it, so the filter knows which window-system key a
// key press and its typed text come from. Only under X; elsewhere nothing is filtered.
#include <SDL_events.h>

#include "platform/sdl/held_keys.h"

namespace tolvex {

class HeldKeyFilter {
 public:
  // Becomes SDL's event filter (SDL's video must be running); the destructor removes it.
  HeldKeyFilter();
  ~HeldKeyFilter();
  HeldKeyFilter(const HeldKeyFilter&) = delete;
  HeldKeyFilter& operator=(const HeldKeyFilter&) = delete;

  // False for an event that must not reach the queue.
  bool Admit(const SDL_Event& event);

 private:
  static int Filter(void* self, SDL_Event* event);
  void WindowSystemEvent(const SDL_SysWMmsg& message);

  HeldKeys held_;
  // The key press and the text SDL makes of the window-system press just seen are dropped; anything else
  // that comes between ends that, so a press SDL makes without showing its source is never lost.
  enum class Dropping { kNothing, kKeyPress, kText } dropping_ = Dropping::kNothing;
};

}  // namespace tolvex

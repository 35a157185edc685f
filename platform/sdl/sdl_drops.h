#pragma once
// Files dropped on the window: SDL's drop events, and where in the window the pointer let them go.
#include <SDL_events.h>

#include <optional>
#include <string>

namespace tolvex {

struct WindowDrop {
  std::string host_path;
  int window_x = 0;  // in the coordinates mouse events use
  int window_y = 0;
};

// A dropped file, for SDL_DROPFILE; nothing for any other event. Every drop event that carries text (a
// file or a dropped text, which the launcher has no use for) has that text freed here and set to null,
// since SDL leaves that to whoever takes the event.
std::optional<WindowDrop> TakeWindowDrop(SDL_Event& event);

}  // namespace tolvex

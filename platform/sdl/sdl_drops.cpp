#include "platform/sdl/sdl_drops.h"

#include <SDL.h>

namespace tolvex {

namespace {

// SDL's drop event carries no position: the drag's source holds the pointer while it drags, so the window
// sees no motion, and the pointer is where the user let go. The desktop's pointer is asked for it.
void PlacePointerInWindow(Uint32 window_id, WindowDrop& drop) {
  int global_x = 0;
  int global_y = 0;
  SDL_GetGlobalMouseState(&global_x, &global_y);
  int window_left = 0;
  int window_top = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(window_id)) {
    SDL_GetWindowPosition(window, &window_left, &window_top);
  }
  drop.window_x = global_x - window_left;
  drop.window_y = global_y - window_top;
}

}  // namespace

std::optional<WindowDrop> TakeWindowDrop(SDL_Event& event) {
  if (event.type != SDL_DROPFILE && event.type != SDL_DROPTEXT) {
    return std::nullopt;
  }
  char* text = event.drop.file;
  event.drop.file = nullptr;
  if (text == nullptr) {
    return std::nullopt;
  }
  std::optional<WindowDrop> drop;
  if (event.type == SDL_DROPFILE) {
    drop = WindowDrop{text};
    PlacePointerInWindow(event.drop.windowID, *drop);
  }
  SDL_free(text);
  return drop;
}

}  // namespace tolvex

#include "platform/sdl/sdl_drops.h"

#include <SDL.h>

#include "platform/sdl/x11/x11_window.h"

namespace tolvex {

namespace {

// SDL's drop event carries no position: the drag's source holds the pointer while it drags, so the window
// sees no motion, and the pointer is where the user let go. Under X the server is asked where it is over
// our window; SDL's own idea of the desktop's pointer is a copy it refreshes only on raw device motion,
// which a pointer moved by other means (an accessibility tool, a test) does not make.
bool AskX11ForPointer(SDL_Window* window, WindowDrop& drop) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const std::optional<X11Window> x11 = X11WindowOf(window);
  const std::optional<WindowPoint> point = x11 ? PointerOverX11Window(*x11) : std::nullopt;
  if (!point) {
    return false;
  }
  drop.window_x = point->x;
  drop.window_y = point->y;
  return true;
#else
  (void)window;
  (void)drop;
  return false;
#endif
}

void PlacePointerInWindow(Uint32 window_id, WindowDrop& drop) {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  if (window != nullptr && AskX11ForPointer(window, drop)) {
    return;
  }
  int global_x = 0;
  int global_y = 0;
  SDL_GetGlobalMouseState(&global_x, &global_y);
  int window_left = 0;
  int window_top = 0;
  if (window != nullptr) {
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

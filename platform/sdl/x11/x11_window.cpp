/*
 * Finds the X display and window beneath an SDL window and asks the X server for the pointer's
 * place over it.
 */
#include "platform/sdl/x11/x11_window.h"

namespace tolvex {

#if defined(SDL_VIDEO_DRIVER_X11)

std::optional<X11Window> X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before filling in the rest, so it must be set ahead of the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window};
}

std::optional<WindowPoint> PointerOverX11Window(const X11Window& window) {
  ::Window root = 0;
  ::Window child = 0;
  int root_x = 0;
  int root_y = 0;
  unsigned buttons = 0;
  WindowPoint point;
  if (XQueryPointer(window.display, window.window, &root, &child, &root_x, &root_y, &point.x, &point.y,
                    &buttons) == 0) {
    return std::nullopt;
  }
  return point;
}

#endif

}  // namespace tolvex

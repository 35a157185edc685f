#pragma once
// The X window beneath an SDL window, for the few things the window asks of the X server itself.
#include <SDL_syswm.h>
#include <SDL_video.h>

#include <optional>

namespace tolvex {

struct WindowPoint {
  int x = 0;
  int y = 0;
};

#if defined(SDL_VIDEO_DRIVER_X11)

struct X11Window {
  Display* display = nullptr;
  ::Window window = 0;
};

// Nothing when the SDL window is not an X window.
std::optional<X11Window> X11WindowOf(SDL_Window* window);

// Where the pointer is, asked of the server, in the window's coordinates (outside the window too); nothing
// while it is on another screen.
std::optional<WindowPoint> PointerOverX11Window(const X11Window& window);

#endif

}  // namespace tolvex

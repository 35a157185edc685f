#include "platform/sdl/window_icon.h"

#include <SDL_surface.h>

namespace tolvex {

void SetWindowIcon(SDL_Window* window, const WindowIcon& icon) {
  if (icon.argb == nullptr || icon.width <= 0 || icon.height <= 0) {
    return;
  }
  // SDL copies the pixels into the window's property and never writes through the surface.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.argb), icon.width, icon.height, 32,
                                         icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace tolvex

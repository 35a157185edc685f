/*
 * Tells whether a key event is a fresh press of F11, or of either Enter key with Alt down.
 */
#include "platform/sdl/full_screen.h"

namespace tolvex {

bool TogglesFullScreen(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat != 0) {
    return false;
  }
  const SDL_Keycode code = key.keysym.sym;
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
  return code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace tolvex

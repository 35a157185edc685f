#pragma once
// The keys that switch the window to full screen and back, as DOSBox has them: Alt+Enter and F11.
#include <SDL_events.h>

namespace tolvex {

// A held key's repeats do not count: one press is one switch.
bool TogglesFullScreen(const SDL_KeyboardEvent& key);

}  // namespace tolvex

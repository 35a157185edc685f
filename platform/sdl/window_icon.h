#pragma once
// The picture a window shows as its icon (in its title bar, the task bar, the window switcher).
#include <SDL_video.h>

#include <cstdint>

namespace tolvex {

// width x height pixels, row by row, as 32-bit ARGB: opacity in the top byte, the colour not multiplied by
// it. No icon while argb is null.
struct WindowIcon {
  int width = 0;
  int height = 0;
  const uint32_t* argb = nullptr;
};

// Under X the window manager finds it in the window's _NET_WM_ICON.
void SetWindowIcon(SDL_Window* window, const WindowIcon& icon);

}  // namespace tolvex

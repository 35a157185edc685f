#pragma once
// The window's icon: the desktop icon's picture at 64 x 64, which tolvex-icon draws from the logo when the
// program is built and writes as the source that defines this.
#include "platform/sdl/window_icon.h"

namespace tolvex {

WindowIcon LauncherWindowIcon();

}  // namespace tolvex

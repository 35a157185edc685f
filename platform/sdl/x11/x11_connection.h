#pragma once
// The X server going away (killed, or the connection broken): Xlib calls its I/O error handler, which must
// not return, and would otherwise print its own line and end the process with status 1 in the middle of
// whatever the program was doing.
#include <functional>

namespace tolvex {

// From now on a broken connection to the X server calls on_lost, which must end the process. Only the
// latest call counts.
void WatchX11Connection(std::function<void()> on_lost);

}  // namespace tolvex

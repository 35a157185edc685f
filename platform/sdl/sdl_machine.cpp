// Placeholder so the project links until the SDL back end lands.
#include "platform/sdl/sdl_machine.h"

#include <iostream>

namespace tolvex {
int RunOnSdl(const std::function<int(Machine&)>&) {
  std::cerr << "tolvex: the window is not built yet\n";
  return 1;
}
}  // namespace tolvex

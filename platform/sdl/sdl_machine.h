#pragma once
// The machine in a real SDL2 window.
#include <functional>

#include "platform/machine.h"

namespace tolvex {

// Makes the SDL machine (C: is the host's root, the program's own path from the host) and runs the
// program on it; returns the program's exit code.
int RunOnSdl(const std::function<int(Machine&)>& program);

}  // namespace tolvex

#pragma once
#include "platform/machine.h"

namespace tolvex {

// Runs the whole launcher on a machine, from start-up to exit; returns the exit code.
int RunLauncher(Machine& machine);

}  // namespace tolvex

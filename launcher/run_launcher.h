#pragma once
// The whole program: start-up, the main loop and the exit.
#include <string>
#include <vector>

#include "platform/machine.h"
#include "screen/launcher_context.h"

namespace tolvex {

// Runs the launcher on a machine, from start-up to exit; returns the exit code. The host files given are
// taken after start-up as files dropped on the window at no particular place.
int RunLauncher(Machine& machine, const std::vector<std::string>& files_to_open = {});

// Start-up up to the first pass of the main loop: directories, file choices, settings and configuration
// files, the screen and the mouse, and the main screen shown.
void StartLauncher(Launcher& launcher);

// One pass of the main loop: one poll of the input, the files dropped on the window, then the moving
// slider's and the clicked button's actions, in that order.
void MainLoopStep(Launcher& launcher);

// The version line printed on the way out.
std::string VersionLine();

}  // namespace tolvex

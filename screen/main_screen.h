#pragma once
// The launcher's one screen: three windows, the buttons, the slider labels, value texts and sliders.
#include "screen/launcher_context.h"

namespace tolvex {

// Every element is defined again in place, so drawing twice in a row gives the same picture and tables.
// Callers draw it under the dark palette.
void DrawMainScreen(Launcher& launcher);

// The whole screen built out of sight and shown at once: dark palette, background, logo tiles, the main
// screen, working palette. Start-up and the return from the emulator both use it.
void RebuildScreen(Launcher& launcher);

}  // namespace tolvex

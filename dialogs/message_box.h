#pragma once
// The modal message box with one or two buttons, and the non-modal "Info" note it shows when it has no
// button at all.
#include <cstdint>
#include <string_view>

#include "gui/gui.h"

namespace tolvex {

// Styles: the alert flashes the background and writes its text in AlertColour; the plain one writes in
// LightColour; any other value keeps the current drawing colour and does not flash.
enum BoxStyle : uint8_t { kAlertStyle = 0, kPlainStyle = 1 };

// Answers 1 for caption1's button (kDialogOkButton), 0 for caption2's (kDialogNoButton) or the right mouse
// button. With both captions empty it shows the Info note instead and answers 0 at once.
uint8_t MessageBox(Gui& gui, int16_t x, int16_t y, std::string_view text, std::string_view caption1,
                   std::string_view caption2, BoxStyle style);

// Draws the note and returns; the next mouse press (seen by UpdateMouse) takes it away again.
void InfoPopup(Gui& gui, int16_t x, int16_t y, std::string_view text, BoxStyle style);

}  // namespace tolvex

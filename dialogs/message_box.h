#pragma once
// The modal message box with one or two buttons, and the non-modal "Info" note it shows when it has no
// button at all.
#include <cstdint>
#include <span>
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

// The box with several lines of text, one under the other, kBoxLinePitch pixels apart; the well, the
// panel and the buttons move down by that much for each line after the first, so one line gives
// MessageBox's own box. It needs at least one caption.
uint8_t MessageBoxLines(Gui& gui, int16_t x, int16_t y, std::span<const std::string_view> lines,
                        std::string_view caption1, std::string_view caption2, BoxStyle style);

inline constexpr int kBoxLinePitch = 10;
// The longest line a box can hold on the 640-pixel screen with the area saved under it, the box at
// x = 12: its right edge is then at 628 and the saved area ends at 638.
inline constexpr int kBoxLineColumns = 75;

// Draws the note and returns; the next mouse press (seen by UpdateMouse) takes it away again.
void InfoPopup(Gui& gui, int16_t x, int16_t y, std::string_view text, BoxStyle style);

}  // namespace tolvex

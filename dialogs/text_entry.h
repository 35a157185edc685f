#pragma once
// One-line text entry in overwrite mode inside a window, and the titled pop-up that wraps it.
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/gui.h"

namespace tolvex {

// Edits the text in place at (start_column, row) of an open window until Enter (the edited text) or
// Escape (the initial text, unchanged). The user can type the text up to maximum_length characters.
std::string EditText(Gui& gui, uint8_t window, uint16_t start_column, uint16_t row, uint16_t maximum_length,
                     std::string_view initial, uint8_t text_colour, uint8_t background_colour);

// A titled window of length + 1 columns at (x, y) around EditText; the screen and window slot 10 are
// left as they were.
std::string InputDialog(Gui& gui, uint16_t x, uint16_t y, uint16_t length, std::string_view initial,
                        std::string_view title);

}  // namespace tolvex

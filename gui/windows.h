#pragma once
// Titled windows with a text area of 8 x 9 cells, bevel boxes, the background flash, saved screen areas.
#include <cstdint>
#include <string_view>

#include "gui/gui.h"

namespace tolvex {

enum class Raised : bool { No = false, Yes = true };
enum class Filled : bool { No = false, Yes = true };

void OpenWindow(Gui& gui, uint16_t number, uint16_t columns, uint16_t rows, uint16_t x, uint16_t y,
                std::string_view title, uint8_t colour);
void DrawWindowFrame(Gui& gui, uint16_t number);
void ClearWindow(Gui& gui, uint8_t number);
// The background of a text written over what the cells show.
constexpr int16_t kTransparent = -1;

// Neither sets the colour nor hides the pointer: the caller does. Any background below 0 is transparent.
void WindowText(Gui& gui, uint16_t number, uint16_t column, uint16_t row, std::string_view text,
                int16_t background);
void WindowNumber(Gui& gui, uint16_t number, uint16_t column, uint16_t row, int32_t value,
                  int16_t background);
int16_t WindowRowAtPointer(Gui& gui, uint8_t number);
int16_t WindowColumnAtPointer(Gui& gui, uint8_t number);
void DrawBevelBox(Gui& gui, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, Raised raised, Filled fill,
                  int8_t window);
void FlashBackground(Gui& gui, uint8_t colour);
void SaveArea(Gui& gui, uint16_t slot, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
void RestoreArea(Gui& gui, uint16_t slot, uint16_t x, uint16_t y);

}  // namespace tolvex

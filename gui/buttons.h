#pragma once
// Buttons and the event dispatcher PollEvents.
#include <cstdint>
#include <string_view>

#include "gui/gui.h"

namespace tolvex {

void MakeButton(Gui& gui, uint16_t number, uint16_t x, uint16_t y, uint16_t width, std::string_view caption,
                std::string_view hotkey, int8_t window);
void DrawButton(Gui& gui, uint16_t number);
void DrawButtonDown(Gui& gui, uint16_t number);
void SetButtonsActive(Gui& gui, uint16_t first, uint16_t last, bool active);
void DeleteButton(Gui& gui, uint16_t number, bool erase);
int16_t FindHitButton(Gui& gui, bool keys);
bool PointerInClickedButton(Gui& gui);
// One pass over the input; leaves ClickedButton and ActiveSlider. keys: typed hotkeys may click buttons.
void PollEvents(Gui& gui, bool keys);

}  // namespace tolvex

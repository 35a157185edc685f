#pragma once
// Sliders: a framed track with a thumb standing for a value 0..maximum.
#include <cstdint>

#include "gui/gui.h"

namespace tolvex {

void MakeSlider(Gui& gui, uint16_t number, uint16_t x, uint16_t y, uint16_t length, uint16_t maximum,
                uint16_t page, SliderKind kind, int8_t window);
void SetSliderValue(Gui& gui, uint16_t number, uint16_t value);
void SetSliderRange(Gui& gui, uint16_t number, uint16_t maximum);
void SetSliderActive(Gui& gui, uint16_t number, bool active);
void UpdateSliderFromThumb(Gui& gui, uint16_t number);
void DragSlider(Gui& gui, uint16_t number);
void PressSlider(Gui& gui);

}  // namespace tolvex

#pragma once
// The sliders' settings: slider n's setting, the value texts beside the sliders, and DispatchSlider, which
// follows a moving slider. The sliders themselves are declared with their settings.
#include <cstdint>

#include "screen/launcher_context.h"

namespace tolvex {

// Slider n's setting, as a number (byte settings 0-255), and storing a slider value into it.
uint16_t SliderSetting(const LauncherSettings& settings, uint8_t slider);
void StoreSliderSetting(LauncherSettings& settings, uint8_t slider, uint16_t value);

// The value display of slider n's row; nothing for a number that is no main-screen slider's.
void ShowSliderValue(Launcher& launcher, uint8_t slider);

// Reads ActiveSlider: when that slider's value differs from its setting, stores it and redraws the text.
void DispatchSlider(Launcher& launcher);

}  // namespace tolvex

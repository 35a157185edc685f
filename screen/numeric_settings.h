#pragma once
// The ten numeric settings: which slider drives which setting, their value texts beside the sliders, and
// DispatchSlider, which follows a moving slider.
#include <cstdint>

#include "screen/launcher_context.h"

namespace tolvex {

// Slider n's setting, as a number (byte settings 0-255), and storing a slider value into it.
uint16_t SliderSetting(const LauncherSettings& settings, uint8_t slider);
void StoreSliderSetting(LauncherSettings& settings, uint8_t slider, uint16_t value);

void ShowVolume(Launcher& launcher);
void ShowReverb(Launcher& launcher);
void ShowChorus(Launcher& launcher);
void ShowInterruptFreq(Launcher& launcher);
void ShowCpuSpeed(Launcher& launcher);
void ShowUpdatePeriod(Launcher& launcher);
void ShowStereo(Launcher& launcher);
void ShowSoundQuality(Launcher& launcher);
void ShowRamPages(Launcher& launcher);
void ShowVramPages(Launcher& launcher);
// The value display of slider n's row; nothing for a number outside 0-9.
void ShowSliderValue(Launcher& launcher, uint8_t slider);

// Reads ActiveSlider: when that slider's value differs from its setting, stores it and redraws the text.
void DispatchSlider(Launcher& launcher);

}  // namespace tolvex

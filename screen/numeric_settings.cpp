#include "screen/numeric_settings.h"

#include <array>
#include <string>
#include <string_view>

#include "gui/input.h"
#include "gui/windows.h"
#include "screen/layout.h"

namespace tolvex {

namespace {

// Where a value text stands in window 0: a dark field of blanks first, so that a shorter value leaves no
// digit of a longer one behind, then the text one column further in.
struct ValueField {
  uint16_t blank_column;
  uint16_t blank_length;
  uint16_t text_column;
  uint16_t row;
};

// By slider number.
constexpr std::array<ValueField, kMainSliderCount> kValueFields = {{
    {9, 4, 10, 11},   // volume
    {9, 4, 10, 13},   // reverb
    {9, 4, 10, 15},   // chorus
    {42, 9, 43, 11},  // interrupt frequency
    {42, 9, 43, 13},  // CPU speed
    {42, 9, 43, 15},  // update period
    {9, 4, 10, 17},   // stereo
    {9, 4, 10, 19},   // sound quality
    {47, 4, 48, 17},  // RAM pages
    {47, 4, 48, 19},  // VRAM pages
}};

struct ValueText {
  bool is_number;
  int32_t number;
  std::string_view text;
};

ValueText TextOf(const LauncherSettings& s, uint8_t slider) {
  switch (slider) {
    case kInterruptFreqSlider:
      // The emulator's own default covers every frequency below 10; the writer gives it none of them.
      return s.InterruptFreq <= 9 ? ValueText{false, 0, "Default"} : ValueText{true, s.InterruptFreq, {}};
    case kUpdatePeriodSlider:
      return s.UpdatePeriod == 0 ? ValueText{false, 0, "Default"} : ValueText{true, s.UpdatePeriod, {}};
    case kSoundQualitySlider:
      return s.SoundQuality == 0 ? ValueText{false, 0, "--"} : ValueText{true, s.SoundQuality - 1, {}};
    case kRamPagesSlider:
      return {true, s.RamPages + 4, {}};
    case kVramPagesSlider:
      return {true, s.VramPages + 2, {}};
    default:
      return {true, SliderSetting(s, slider), {}};
  }
}

}  // namespace

uint16_t SliderSetting(const LauncherSettings& s, uint8_t slider) {
  switch (slider) {
    case kVolumeSlider:
      return s.Volume;
    case kReverbSlider:
      return s.Reverb;
    case kChorusSlider:
      return s.Chorus;
    case kInterruptFreqSlider:
      return s.InterruptFreq;
    case kCpuSpeedSlider:
      return s.CpuSpeed;
    case kUpdatePeriodSlider:
      return s.UpdatePeriod;
    case kStereoSlider:
      return s.Stereo;
    case kSoundQualitySlider:
      return s.SoundQuality;
    case kRamPagesSlider:
      return s.RamPages;
    case kVramPagesSlider:
      return s.VramPages;
    default:
      return 0;
  }
}

void StoreSliderSetting(LauncherSettings& s, uint8_t slider, uint16_t value) {
  const auto byte = static_cast<uint8_t>(value);
  switch (slider) {
    case kVolumeSlider:
      s.Volume = byte;
      break;
    case kReverbSlider:
      s.Reverb = byte;
      break;
    case kChorusSlider:
      s.Chorus = byte;
      break;
    case kInterruptFreqSlider:
      s.InterruptFreq = byte;
      break;
    case kCpuSpeedSlider:
      s.CpuSpeed = value;
      break;
    case kUpdatePeriodSlider:
      s.UpdatePeriod = byte;
      break;
    case kStereoSlider:
      s.Stereo = value;
      break;
    case kSoundQualitySlider:
      s.SoundQuality = value;
      break;
    case kRamPagesSlider:
      s.RamPages = byte;
      break;
    case kVramPagesSlider:
      s.VramPages = byte;
      break;
    default:
      break;
  }
}

void ShowSliderValue(Launcher& launcher, uint8_t slider) {
  if (slider >= kMainSliderCount) {
    return;
  }
  Gui& gui = launcher.gui;
  const ValueField& field = kValueFields[slider];
  const ValueText value = TextOf(launcher.settings, slider);
  const int16_t dark = gui.colours.DarkColour;
  HidePointer(gui);
  gui.machine.Screen().SetColor(gui.colours.LightColour);
  WindowText(gui, kMainWindow, field.blank_column, field.row, std::string(field.blank_length, ' '), dark);
  if (value.is_number) {
    WindowNumber(gui, kMainWindow, field.text_column, field.row, value.number, dark);
  } else {
    WindowText(gui, kMainWindow, field.text_column, field.row, value.text, dark);
  }
  if (slider == kCpuSpeedSlider) {
    WindowText(gui, kMainWindow, 46, field.row, "%", dark);
  }
  ShowPointer(gui);
}

void ShowVolume(Launcher& launcher) {
  ShowSliderValue(launcher, kVolumeSlider);
}
void ShowReverb(Launcher& launcher) {
  ShowSliderValue(launcher, kReverbSlider);
}
void ShowChorus(Launcher& launcher) {
  ShowSliderValue(launcher, kChorusSlider);
}
void ShowInterruptFreq(Launcher& launcher) {
  ShowSliderValue(launcher, kInterruptFreqSlider);
}
void ShowCpuSpeed(Launcher& launcher) {
  ShowSliderValue(launcher, kCpuSpeedSlider);
}
void ShowUpdatePeriod(Launcher& launcher) {
  ShowSliderValue(launcher, kUpdatePeriodSlider);
}
void ShowStereo(Launcher& launcher) {
  ShowSliderValue(launcher, kStereoSlider);
}
void ShowSoundQuality(Launcher& launcher) {
  ShowSliderValue(launcher, kSoundQualitySlider);
}
void ShowRamPages(Launcher& launcher) {
  ShowSliderValue(launcher, kRamPagesSlider);
}
void ShowVramPages(Launcher& launcher) {
  ShowSliderValue(launcher, kVramPagesSlider);
}

void DispatchSlider(Launcher& launcher) {
  const int8_t active = launcher.gui.ActiveSlider;
  if (active < 0 || active >= kMainSliderCount) {
    return;
  }
  const auto slider = static_cast<uint8_t>(active);
  const uint16_t value = launcher.gui.SliderTable[slider].value;
  if (value == SliderSetting(launcher.settings, slider)) {
    return;
  }
  StoreSliderSetting(launcher.settings, slider, value);
  ShowSliderValue(launcher, slider);
}

}  // namespace tolvex

/*
 * Connects slider numbers with the launcher's settings and with the value texts on screen. The
 * functions find a slider's declaration by number and reach the setting through its field; an
 * undeclared number reads as 0 and is otherwise ignored. A moved slider passes through
 * DispatchSlider into the setting, and the text is then drawn from the setting.
 */
#include "screen/numeric_settings.h"

#include <string>

#include "gui/input.h"
#include "gui/windows.h"
#include "model/option_rules.h"
#include "screen/layout.h"

namespace tolvex {

uint16_t SliderSetting(const LauncherSettings& s, uint8_t slider) {
  const SliderDeclaration* declared = FindSlider(slider);
  return declared != nullptr ? declared->setting.field.Get(s) : 0;
}

void StoreSliderSetting(LauncherSettings& s, uint8_t slider, uint16_t value) {
  if (const SliderDeclaration* declared = FindSlider(slider)) {
    declared->setting.field.Set(s, value);
  }
}

// A dark field of blanks first, so that a shorter value leaves no digit of a longer one behind, then the text
// one column further in.
void ShowSliderValue(Launcher& launcher, uint8_t slider) {
  const SliderDeclaration* declared = FindSlider(slider);
  if (declared == nullptr) {
    return;
  }
  Gui& gui = launcher.gui;
  const SliderValueText value = SliderValueOf(*declared, declared->setting.field.Get(launcher.settings));
  const uint16_t row = declared->row;
  const uint16_t text_column = declared->field_column + 1;
  const int16_t dark = gui.colours.DarkColour;
  HidePointer(gui);
  gui.machine.Screen().SetColor(gui.colours.LightColour);
  WindowText(gui, kMainWindow, declared->field_column, row, std::string(declared->field_length, ' '), dark);
  if (value.number) {
    WindowNumber(gui, kMainWindow, text_column, row, *value.number, dark);
  } else {
    WindowText(gui, kMainWindow, text_column, row, value.text, dark);
  }
  if (!declared->unit.empty()) {
    // The unit keeps its place three columns after the start of the value, so it does not shift
    // when the value grows from 9 to 100.
    WindowText(gui, kMainWindow, text_column + 3, row, declared->unit, dark);
  }
  ShowPointer(gui);
}

void DispatchSlider(Launcher& launcher) {
  const int8_t active = launcher.gui.ActiveSlider;
  const SliderDeclaration* declared = FindSlider(active);
  // Leaving here also guards the lookup below: SliderTable is indexed only with a declared number.
  if (declared == nullptr) {
    return;
  }
  const auto slider = static_cast<uint8_t>(active);
  const uint16_t value = launcher.gui.SliderTable[slider].value;
  if (value == SliderSetting(launcher.settings, slider)) {
    return;
  }
  // The setting is stored first because ShowSliderValue reads it back; the other way round the
  // text would lag one step behind.
  StoreSliderSetting(launcher.settings, slider, value);
  ShowSliderValue(launcher, slider);
}

}  // namespace tolvex

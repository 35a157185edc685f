#pragma once
// Mouse and keyboard input over the machine's mouse service and BIOS keyboard, UpdateMouse with the
// double-click detectors and the popup's dismissal.
#include <cstdint>

#include "gui/gui.h"

namespace tolvex {

void ResetMouse(Gui& gui);
void ShowPointer(Gui& gui);
void HidePointer(Gui& gui);
uint16_t ReadMouseX(Gui& gui);
uint16_t ReadMouseY(Gui& gui);
uint8_t ReadMouseButtons(Gui& gui);
void SetMouseRange(Gui& gui, uint16_t min_x, uint16_t min_y, uint16_t max_x, uint16_t max_y);
void SetMouseSensitivity(Gui& gui, uint16_t horizontal, uint16_t vertical);

bool KeyWaiting(Gui& gui);        // also true while the scan code of an extended key is pending
uint8_t ReadScanCode(Gui& gui);   // waits; the character is dropped
uint8_t ReadCharacter(Gui& gui);  // waits; an extended key gives 0, then its scan code on the next read

// Whether an update feeds the double-click detectors; a reading that skips them leaves every detector as
// it was.
enum class DoubleClicks : uint8_t { Skipped = 0, Detected = 1 };

void UpdateMouse(Gui& gui, DoubleClicks double_clicks);
// Takes the popup note down: its background back, kPopupSlot back to its earlier owner.
void DismissPopup(Gui& gui);

}  // namespace tolvex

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

void UpdateMouse(Gui& gui, uint8_t with_clicks);
// Takes the popup note down: its background back, save slot 20 back to its earlier owner.
void DismissPopup(Gui& gui);

}  // namespace tolvex

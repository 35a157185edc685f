#pragma once
// Mouse and keyboard input over the machine's mouse service and BIOS keyboard, UpdateMouse with the
// double-click detectors and the popup's dismissal.
#include <cstdint>
#include <string>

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

// The mouse wheel's notches since the last call, positive towards the user; not an input poll (the
// caller has just read the mouse).
int ReadMouseWheel(Gui& gui);
// The buttons held as the mouse was last read, read again without an input poll.
uint8_t HeldMouseButtons(Gui& gui);

bool KeyWaiting(Gui& gui);         // also true while the scan code of an extended key is pending
uint8_t ReadScanCode(Gui& gui);    // waits; the character is dropped
uint8_t ReadCharacter(Gui& gui);   // waits; an extended key gives 0, then its scan code on the next read
uint8_t ReadShiftFlags(Gui& gui);  // the modifiers held when the last key read was typed

// The desktop's clipboard, and the primary selection a middle click pastes: code page 437 bytes.
std::string ClipboardText(Gui& gui);
std::string PrimarySelectionText(Gui& gui);

// Whether an update feeds the double-click detectors; a reading that skips them leaves every detector as
// it was.
enum class DoubleClicks : uint8_t { Skipped = 0, Detected = 1 };

void UpdateMouse(Gui& gui, DoubleClicks double_clicks);
// Takes the popup note down: its background back, kPopupSlot back to its earlier owner.
void DismissPopup(Gui& gui);

}  // namespace tolvex

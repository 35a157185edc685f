#pragma once
// Buttons and the event dispatcher PollEvents.
#include <cstdint>
#include <string_view>

#include "gui/gui.h"
#include "platform/devices/keyboard.h"

namespace tolvex {

// MakeButton's hotkey texts for the two keys without a printable character that buttons answer.
inline constexpr char kEnterHotkey[] = {kCharEnter, '\0'};
inline constexpr char kEscapeHotkey[] = {kCharEscape, '\0'};

void MakeButton(Gui& gui, uint16_t number, uint16_t x, uint16_t y, uint16_t width, std::string_view caption,
                std::string_view hotkey, int8_t window);
void DrawButton(Gui& gui, uint16_t number);
void DrawButtonDown(Gui& gui, uint16_t number);
void SetButtonsActive(Gui& gui, uint16_t first, uint16_t last, bool active);
// Whether a deleted button's rectangle is painted over or left on the screen as it is.
enum class Erase : bool { No = false, Yes = true };
void DeleteButton(Gui& gui, uint16_t number, Erase erase);

// Whether a pass reads a waiting key to click the button whose hotkey it is, or leaves every key waiting
// for the caller.
enum class Hotkeys : bool { LeftWaiting = false, Click = true };
int16_t FindHitButton(Gui& gui, Hotkeys hotkeys);
bool PointerInClickedButton(Gui& gui);
// One pass over the input; leaves ClickedButton and ActiveSlider.
void PollEvents(Gui& gui, Hotkeys hotkeys);

}  // namespace tolvex

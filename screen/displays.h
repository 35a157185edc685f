#pragma once
// The buttons that show a setting's value in their caption: the choice settings, the file choices, the
// Launch button and the two ROM information windows. Each display (re)defines its button in place.
#include <cstdint>
#include <string_view>

#include "screen/launcher_context.h"

namespace tolvex {

// The value texts; a value the table does not list gives an empty text.
std::string_view EmulatorTypeText(uint8_t value);
std::string_view VideoModeText(uint8_t value);
std::string_view ChipsetText(uint8_t value);
std::string_view ModeSwitchesText(uint8_t value);
std::string_view SoundDeviceText(uint8_t value);
std::string_view MegaromTypeText(uint8_t value);
std::string_view VerboseText(uint8_t value);
std::string_view SccText(uint8_t value);
std::string_view FmPacText(uint8_t value);
std::string_view JoystickText(uint8_t value);
std::string_view SwapButtonsText(uint8_t value);
std::string_view ScreenAdjustText(uint16_t value);

void ShowEmulatorType(Launcher& launcher);
void ShowVideoMode(Launcher& launcher);
void ShowChipset(Launcher& launcher);
void ShowModeSwitches(Launcher& launcher);
void ShowSoundDevice(Launcher& launcher);
void ShowMegaromType(Launcher& launcher);  // also the Save button beside it
void ShowVerbose(Launcher& launcher);
void ShowScc(Launcher& launcher);
void ShowFmPac(Launcher& launcher);
void ShowJoystick(Launcher& launcher);
void ShowSwapButtons(Launcher& launcher);
void ShowScreenAdjust(Launcher& launcher);
void ShowSoundLog(Launcher& launcher);
// The ROM, disk, tape and printer fields, then the Launch button.
void ShowFileFields(Launcher& launcher);
void ShowLaunchButton(Launcher& launcher);
// which: 1 the first ROM in window 1, 2 the second in window 2; any other value draws nothing.
void ShowRomInfo(Launcher& launcher, int which);

}  // namespace tolvex

#include "screen/main_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "gui/buttons.h"
#include "gui/input.h"
#include "gui/sliders.h"
#include "gui/start.h"
#include "gui/windows.h"
#include "screen/displays.h"
#include "screen/layout.h"
#include "screen/logo.h"
#include "screen/numeric_settings.h"
#include "screen/palette.h"

namespace tolvex {

namespace {

struct Label {
  uint16_t column;
  uint16_t row;
  std::string_view text;
};

constexpr std::array<Label, 10> kSliderLabels = {{
    {2, 11, "Volume:"},
    {2, 13, "Reverb:"},
    {2, 15, "Chorus:"},
    {2, 17, "Stereo:"},
    {2, 19, "SB Qlt:"},
    {34, 11, "IFreq  :"},
    {34, 13, "Cpu    :"},
    {34, 15, "Uperiod:"},
    {34, 17, "RAM pages:"},
    {34, 19, "VRAM pages:"},
}};

struct SliderPlace {
  uint16_t x, y, length, maximum, page;
};

// By slider number; each stands on the text line of its label.
constexpr std::array<SliderPlace, kMainSliderCount> kSliders = {{
    {160, 188, 133, 15, 1},
    {160, 206, 133, 100, 10},
    {160, 224, 133, 100, 10},
    {465, 188, 100, 200, 10},
    {465, 206, 100, 500, 50},
    {465, 224, 100, 10, 1},
    {160, 242, 133, 100, 10},
    {160, 260, 133, 6, 1},
    {465, 242, 100, 12, 1},
    {465, 260, 100, 6, 1},
}};

using ValueDisplay = void (*)(Launcher&);

// Chorus comes before reverb here, unlike the sliders' numbering.
constexpr std::array<ValueDisplay, kMainSliderCount> kValueDisplayOrder = {
    ShowVolume,       ShowChorus, ShowReverb,       ShowInterruptFreq, ShowCpuSpeed,
    ShowUpdatePeriod, ShowStereo, ShowSoundQuality, ShowRamPages,      ShowVramPages,
};

}  // namespace

void DrawMainScreen(Launcher& launcher) {
  Gui& gui = launcher.gui;
  const uint8_t face = gui.colours.FaceColour;
  OpenWindow(gui, kMainWindow, 66, 28, 40, 72,
             std::string("MSX Emulator MS-DOS Launchpad ") + std::string(LauncherVersion) + " by Quillemot",
             face);
  OpenWindow(gui, kFirstRomWindow, 32, 7, 40, 346, "First ROM-file", face);
  OpenWindow(gui, kSecondRomWindow, 32, 7, 312, 346, "Second ROM-file", face);

  ShowEmulatorType(launcher);
  ShowVideoMode(launcher);
  ShowChipset(launcher);
  ShowModeSwitches(launcher);
  ShowSoundDevice(launcher);
  ShowMegaromType(launcher);
  ShowFileFields(launcher);
  ShowVerbose(launcher);
  ShowScc(launcher);
  ShowFmPac(launcher);
  ShowJoystick(launcher);
  ShowSwapButtons(launcher);
  ShowLaunchButton(launcher);
  ShowScreenAdjust(launcher);
  ShowSoundLog(launcher);
  ShowRomInfo(launcher, 1);
  ShowRomInfo(launcher, 2);

  MakeButton(gui, kDiskADriveAButton, 533, 120, 1, "A", "", -1);
  MakeButton(gui, kDiskADriveBButton, 552, 120, 1, "B", "", -1);
  MakeButton(gui, kDiskBDriveAButton, 533, 135, 1, "A", "", -1);
  MakeButton(gui, kDiskBDriveBButton, 552, 135, 1, "B", "", -1);
  MakeButton(gui, kExitButton, 48, 324, 30, std::string("Exit Tolvex V") + std::string(LauncherVersion),
             kEscapeHotkey, -1);

  // The toolkit's operations leave LightColour as the drawing colour, which the labels are written in.
  HidePointer(gui);
  for (const Label& label : kSliderLabels) {
    WindowText(gui, kMainWindow, label.column, label.row, label.text, face);
  }
  ShowPointer(gui);

  for (ValueDisplay show : kValueDisplayOrder) {
    show(launcher);
  }
  for (uint8_t n = 0; n < kMainSliderCount; ++n) {
    const SliderPlace& place = kSliders[n];
    MakeSlider(gui, n, place.x, place.y, place.length, place.maximum, place.page, SliderKind::Horizontal, -1);
  }
  for (uint8_t n = 0; n < kMainSliderCount; ++n) {
    SetSliderValue(gui, n, SliderSetting(launcher.settings, n));
  }
}

void RebuildScreen(Launcher& launcher) {
  Gui& gui = launcher.gui;
  SetDarkPalette(gui);
  FillScreen(gui, gui.colours.DarkColour);
  DrawLogoTiles(gui);
  DrawMainScreen(launcher);
  SetWorkingPalette(gui);
}

}  // namespace tolvex

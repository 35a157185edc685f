/*
 * Draws the launcher's screen from the option, file choice and slider tables, plus a fixed Exit
 * button. RebuildScreen paints the background and the logo tiles, then calls DrawMainScreen, which
 * opens the windows first because the ROM lines and slider labels refer to them by number. Sliders
 * are handled in passes: labels, value texts, the sliders themselves, and last their positions
 * from the settings.
 */
#include "screen/main_screen.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/buttons.h"
#include "gui/input.h"
#include "gui/sliders.h"
#include "gui/start.h"
#include "gui/windows.h"
#include "model/file_choices.h"
#include "model/option_declarations.h"
#include "screen/displays.h"
#include "screen/layout.h"
#include "screen/logo.h"
#include "screen/numeric_settings.h"
#include "screen/palette.h"

namespace tolvex {

namespace {

// The option buttons in their order, with the file fields after the machine's buttons and the Launch button
// drawn once more after the swap buttons' button.
void ShowOptionsAndFileFields(Launcher& launcher) {
  for (const OptionButton& option : OptionButtons()) {
    ShowOptionButton(launcher, option);
    if (option.button == kMegaromTypeButton) {
      ShowFileFields(launcher);
    } else if (option.button == kSwapButtonsButton) {
      ShowLaunchButton(launcher);
    }
  }
}

// The slider labels are written column by column, each from the top down.
std::vector<const SliderDeclaration*> SlidersByLabelPlace() {
  std::vector<const SliderDeclaration*> sliders;
  for (const SliderDeclaration& slider : SliderDeclarations()) {
    // The result points into the declaration table, so the table must outlive it.
    sliders.push_back(&slider);
  }
  std::sort(sliders.begin(), sliders.end(), [](const SliderDeclaration* a, const SliderDeclaration* b) {
    // Pairs compare by column first and by row only on a tie: column 2, row 50 comes before column
    // 20, row 10.
    return std::pair{a->label_column, a->row} < std::pair{b->label_column, b->row};
  });
  return sliders;
}

}  // namespace

void DrawMainScreen(Launcher& launcher) {
  Gui& gui = launcher.gui;
  const uint8_t face = gui.colours.FaceColour;
  OpenWindow(gui, kMainWindow, 66, 28, 40, 72,
             std::string("MSX Emulator MS-DOS Launchpad ") + std::string(LauncherVersion) + " by Quillemot",
             face);
  OpenWindow(gui, kFirstRomWindow, 32, 7, 40, 346, "First ROM-file", face);
  OpenWindow(gui, kSecondRomWindow, 32, 7, 312, 346, "Second ROM-file", face);

  ShowOptionsAndFileFields(launcher);
  // The choices that belong to the file fields were drawn by the call above; this pass adds those
  // shown alone.
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (choice.shown == ChoiceShown::kAlone) {
      ShowFileChoice(launcher, choice);
    }
  }
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (choice.rom) {
      ShowRomInfo(launcher, *choice.rom);
    }
  }
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    for (const DriveButton& drive : choice.drives.Listed()) {
      MakeButton(gui, drive.button, drive.x, drive.y, 1, drive.caption, "", kNoWindow);
    }
  }
  MakeButton(gui, kExitButton, 48, 324, 30, std::string("Exit Tolvex V") + std::string(LauncherVersion),
             kEscapeHotkey, kNoWindow);

  // The toolkit's operations leave LightColour as the drawing colour, which the labels are written in.
  HidePointer(gui);
  // Sorted on the first draw and kept for later ones, so it relies on the table staying the same
  // while the program runs.
  static const std::vector<const SliderDeclaration*> by_label_place = SlidersByLabelPlace();
  for (const SliderDeclaration* slider : by_label_place) {
    WindowText(gui, kMainWindow, slider->label_column, slider->row, slider->label, face);
  }
  ShowPointer(gui);

  for (const SliderDeclaration& slider : SliderDeclarations()) {
    ShowSliderValue(launcher, slider.slider);
  }
  const uint8_t sliders = DeclaredSliderCount();
  for (uint8_t n = 0; n < sliders; ++n) {
    // FindSlider must find every n here, so slider numbers have to run from 0 to the count minus
    // one without a gap.
    const SliderDeclaration& slider = *FindSlider(n);
    MakeSlider(gui, n, slider.x, slider.y, slider.length, slider.maximum, slider.page, SliderKind::Horizontal,
               -1);
  }
  for (uint8_t n = 0; n < sliders; ++n) {
    SetSliderValue(gui, n, SliderSetting(launcher.settings, n));
  }
}

void RebuildScreen(Launcher& launcher) {
  Gui& gui = launcher.gui;
  // All sixteen entries get the same colour here, so the drawing that follows can't be seen until
  // the working palette is set as the last step.
  SetDarkPalette(gui);
  FillScreen(gui, gui.colours.DarkColour);
  // The tiles go over the filled background and under the windows, so these calls must keep their
  // order.
  DrawLogoTiles(gui);
  DrawMainScreen(launcher);
  SetWorkingPalette(gui);
}

}  // namespace tolvex

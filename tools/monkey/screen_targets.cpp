#include "tools/monkey/screen_targets.h"

#include "model/file_choices.h"
#include "model/option_declarations.h"

namespace tolvex {

namespace {

// A button of the given width in characters covers x to x + 8 * width + 9 and y to y + 14.
ScreenTarget Button(std::string_view what, int x, int y, int width, int weight) {
  return ScreenTarget{std::string(what), x, y, x + 8 * width + 9, y + 14, weight};
}

// Buttons placed in a ROM window answer one row below where they are drawn: the window's left edge plus 4,
// its top plus 17.
ScreenTarget RomWindowButton(std::string_view what, int window_x, int y, int weight) {
  return Button(what, window_x + 4, 346 + 17 + y, 31, weight);
}

ScreenTarget Slider(std::string_view what, int x, int y, int length, int weight) {
  ScreenTarget target{std::string(what), x, y, x + length, y + 10, weight};
  target.slider = true;
  return target;
}

// The buttons that change a ROM's record as well are aimed at most, then the machine's buttons at the top.
int OptionWeight(const OptionButton& option) {
  if (option.hook != OptionHook::kNone) {
    return 10;
  }
  return option.y < 200 ? 8 : 6;
}

// The ROM choices, whose picks change the most, are aimed at more than the other choices; a drive button
// less.
int FileChoiceWeight(const FileChoiceDeclaration& choice) {
  return choice.rom ? 11 : 8;
}

// The option buttons, the sliders and the file choices stand where they are declared; the other buttons
// and the dialogs' places are the monkey's own knowledge.
std::vector<ScreenTarget> MakeTargets() {
  std::vector<ScreenTarget> targets;
  for (const OptionButton& option : OptionButtons()) {
    targets.push_back(Button(option.setting.name, option.x, option.y, option.width, OptionWeight(option)));
  }
  for (const SliderDeclaration& slider : SliderDeclarations()) {
    targets.push_back(Slider(slider.setting.name, slider.x, slider.y, slider.length, 3));
  }
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    targets.push_back(Button(choice.name, choice.x, choice.y, choice.width, FileChoiceWeight(choice)));
    for (const DriveButton& drive : choice.drives.Listed()) {
      targets.push_back(
          Button(std::string(choice.name) + " drive " + std::string(drive.caption), drive.x, drive.y, 1, 4));
    }
  }
  const std::vector<ScreenTarget> others = {
      // Launch and Exit end a run's stretch on the main screen, so they come up less often.
      Button("launch", 305, 324, 32, 4),
      Button("exit", 48, 324, 30, 2),
      Button("save rom info", 256, 165, 4, 10),
      RomWindowButton("first rom name", 40, 18, 8),
      RomWindowButton("first rom publisher", 40, 33, 8),
      RomWindowButton("first rom info", 40, 48, 8),
      RomWindowButton("second rom name", 312, 18, 6),
      RomWindowButton("second rom publisher", 312, 33, 6),
      RomWindowButton("second rom info", 312, 48, 6),

      // The quit box at (200, 250): "Yes" ends the run, so it is aimed at rarely; "No!" often.
      Button("quit yes", 204, 274, 3, 1),
      Button("quit no", 284, 274, 3, 8),
      // The one-button boxes: the failed launch at (150, 250), the full directory at (150, 150).
      Button("launch failed ok", 278, 274, 2, 4),
      Button("directory full ok", 282, 174, 2, 4),

      // The file selector at (180, 120) with 25 rows.
      ScreenTarget{"selector list", 184, 142, 370, 367, 14},
      Button("selector ok", 184, 414, 6, 6),
      Button("selector cancel", 329, 414, 6, 6),
      ScreenTarget{"selector name line", 184, 380, 386, 406, 4},
  };
  targets.insert(targets.end(), others.begin(), others.end());
  ScreenTarget selector_slider{"selector slider", 375, 129, 387, 366, 4};
  selector_slider.slider = true;
  targets.push_back(selector_slider);
  return targets;
}

}  // namespace

const std::vector<ScreenTarget>& MonkeyTargets() {
  static const std::vector<ScreenTarget> targets = MakeTargets();
  return targets;
}

}  // namespace tolvex

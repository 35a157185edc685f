#include "tools/monkey/screen_targets.h"

namespace tolvex {

namespace {

// A button of the given width in characters covers x to x + 8 * width + 9 and y to y + 14.
ScreenTarget Button(std::string_view what, int x, int y, int width, int weight) {
  return ScreenTarget{what, x, y, x + 8 * width + 9, y + 14, weight};
}

// Buttons placed in a ROM window answer one row below where they are drawn: the window's left edge plus 4,
// its top plus 17.
ScreenTarget RomWindowButton(std::string_view what, int window_x, int y, int weight) {
  return Button(what, window_x + 4, 346 + 17 + y, 31, weight);
}

ScreenTarget Slider(std::string_view what, int x, int y, int length, int weight) {
  ScreenTarget target{what, x, y, x + length, y + 10, weight};
  target.slider = true;
  return target;
}

std::vector<ScreenTarget> MakeTargets() {
  std::vector<ScreenTarget> targets = {
      Button("emulator type", 48, 90, 30, 10),
      Button("video", 48, 105, 30, 8),
      Button("chipset", 48, 120, 30, 8),
      Button("mode switches", 48, 135, 30, 8),
      Button("sound", 48, 150, 30, 8),
      Button("megarom type", 48, 165, 24, 10),
      Button("first rom", 305, 90, 32, 12),
      Button("second rom", 305, 105, 32, 10),
      // Launch and Exit end a run's stretch on the main screen, so they come up less often.
      Button("launch", 305, 324, 32, 4),
      Button("exit", 48, 324, 30, 2),
      Button("disk a", 305, 120, 27, 8),
      Button("disk b", 305, 135, 27, 8),
      Button("verbose", 305, 305, 32, 6),
      Button("scc", 48, 275, 8, 6),
      Button("fmpac", 128, 275, 20, 6),
      Button("tape", 305, 150, 32, 8),
      Button("joystick", 305, 275, 32, 6),
      Button("swap buttons", 305, 290, 32, 6),
      Button("save rom info", 256, 165, 4, 10),
      Button("screen adjust", 48, 305, 30, 6),
      Button("disk a drive a", 533, 120, 1, 4),
      Button("disk a drive b", 552, 120, 1, 4),
      Button("disk b drive a", 533, 135, 1, 4),
      Button("disk b drive b", 552, 135, 1, 4),
      RomWindowButton("first rom name", 40, 18, 8),
      RomWindowButton("first rom publisher", 40, 33, 8),
      RomWindowButton("first rom info", 40, 48, 8),
      RomWindowButton("second rom name", 312, 18, 6),
      RomWindowButton("second rom publisher", 312, 33, 6),
      RomWindowButton("second rom info", 312, 48, 6),
      Button("printer file", 305, 165, 32, 8),
      Button("sound log", 48, 290, 30, 8),

      Slider("volume", 160, 188, 133, 4),
      Slider("reverb", 160, 206, 133, 3),
      Slider("chorus", 160, 224, 133, 3),
      Slider("interrupt frequency", 465, 188, 100, 3),
      Slider("cpu speed", 465, 206, 100, 3),
      Slider("update period", 465, 224, 100, 3),
      Slider("stereo", 160, 242, 133, 3),
      Slider("sound quality", 160, 260, 133, 3),
      Slider("ram pages", 465, 242, 100, 3),
      Slider("vram pages", 465, 260, 100, 3),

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

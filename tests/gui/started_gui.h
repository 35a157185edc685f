#pragma once
// A fresh headless machine with the toolkit started the way the launcher starts it: InitGuiTables, then
// StartGui(kVgaHighMode). What the program writes to standard output collects in `output`.
//
//   StartedGui t;                      // toolkit colours
//   StartedGui t(Scheme::Launcher);    // then SetLauncherColours, as the launcher does
//   MakeButton(t.gui, 1, 100, 50, 0, "Ok", "", kNoWindow);
//   EXPECT_EQ(t.Pixel(100, 50), t.gui.colours.LightColour);
#include <cstdint>
#include <sstream>

#include "gui/gui.h"
#include "gui/start.h"
#include "platform/headless/headless_machine.h"

namespace tolvex {

enum class Scheme { Toolkit, Launcher };

struct StartedGui {
  explicit StartedGui(Scheme scheme = Scheme::Toolkit) {
    InitGuiTables(gui);
    StartGui(gui, kVgaHighMode);
    if (scheme == Scheme::Launcher) {
      SetLauncherColours(gui);
    }
  }

  uint8_t Pixel(int x, int y) const { return machine.Screen().GetPixel(x, y); }

  static MachineSetup SetupWritingTo(std::ostream& out) {
    MachineSetup setup;
    setup.output = &out;
    return setup;
  }

  std::ostringstream output;
  HeadlessMachine machine{SetupWritingTo(output)};
  Gui gui{machine};
};

}  // namespace tolvex

#pragma once
// Pixel probes by colour slot: a table of (offset, slot) pairs reads like the drawing it checks. Paint the
// screen in kBackground first (a colour no slot uses) so that what a drawing leaves alone shows as
// Background.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/gui/started_gui.h"

namespace tolvex {

enum Slot { Dark, Light, Shadow, Face, Title, Area, Background };

constexpr uint8_t kBackground = 9;
constexpr uint8_t kAreaColour = 5;  // the text area colour the window tests use

struct Probe {
  int dx, dy;  // from the shape's reference corner
  Slot slot;
  const char* what;
};

inline uint8_t ColourOf(const Gui& gui, Slot slot) {
  switch (slot) {
    case Dark:
      return gui.colours.DarkColour;
    case Light:
      return gui.colours.LightColour;
    case Shadow:
      return gui.colours.ShadowColour;
    case Face:
      return gui.colours.FaceColour;
    case Title:
      return gui.colours.TitleColour;
    case Area:
      return kAreaColour;
    case Background:
      return kBackground;
  }
  return 255;
}

// The probes on a picture of the screen, one taken while a dialog waited, say.
inline void ExpectProbes(const Gui& gui, const Raster& picture, int x, int y,
                         const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    EXPECT_EQ(picture.GetPixel(x + p.dx, y + p.dy), ColourOf(gui, p.slot))
        << p.what << " at (" << x + p.dx << ", " << y + p.dy << ")";
  }
}

inline void ExpectProbes(const StartedGui& t, int x, int y, const std::vector<Probe>& probes) {
  ExpectProbes(t.gui, t.machine.Screen(), x, y, probes);
}

}  // namespace tolvex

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

inline void ExpectProbes(const StartedGui& t, int x, int y, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    EXPECT_EQ(t.Pixel(x + p.dx, y + p.dy), ColourOf(t.gui, p.slot))
        << p.what << " at (" << x + p.dx << ", " << y + p.dy << ")";
  }
}

}  // namespace tolvex

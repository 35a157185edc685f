#include "gui/buttons.h"

#include "gui/borrowed_numbers.h"
#include "gui/input.h"
#include "gui/sliders.h"
#include "gui/table_index.h"

namespace tolvex {

namespace {

struct Rect {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

// A window-relative button is drawn inside the window's text area but hit-tested one row lower: its top
// row is not sensitive and the row under its bottom edge is. A quirk of the hit test, kept on purpose.
enum class Offset { Drawn, Hit };

Rect PlacedRect(const Gui& gui, const Button& button, Offset offset) {
  Rect rect{button.x1, button.y1, button.x2, button.y2};
  if (button.window >= 0 && InTable(gui.WindowTable, button.window)) {
    const Window& window = gui.WindowTable[button.window];
    const int dy = offset == Offset::Drawn ? 16 : 17;
    rect.x1 += window.x + 4;
    rect.x2 += window.x + 4;
    rect.y1 += window.y + dy;
    rect.y2 += window.y + dy;
  }
  return rect;
}

// The caption is centred in 16-bit arithmetic: a caption wider than its button makes the difference
// wrap to a large number, which puts the caption off the screen rather than over its neighbours.
int CaptionLeft(const Rect& rect, const Button& button) {
  const auto spare = static_cast<uint16_t>(rect.x2 - rect.x1 - 8 * static_cast<int>(button.caption.size()));
  return rect.x1 + 1 + spare / 2;
}

bool HitBy(const Gui& gui, const Button& button, int x, int y) {
  return button.active && PlacedRect(gui, button, Offset::Hit).Contains(x, y);
}

// Raised, the face is lit from the top left and the caption stands over its dark shadow. Pressed, the face
// goes dark, the edges swap their light, and the caption sinks to where its shadow was.
enum class Pressed : bool { No = false, Yes = true };

void DrawButtonAs(Gui& gui, uint16_t number, Pressed pressed) {
  if (!InTable(gui.ButtonTable, number)) {
    return;
  }
  const Button& button = gui.ButtonTable[number];
  const Rect r = PlacedRect(gui, button, Offset::Drawn);
  const int tx = CaptionLeft(r, button);
  const bool raised = pressed == Pressed::No;
  const ColourScheme& c = gui.colours;
  Raster& screen = gui.machine.Screen();
  HidePointer(gui);
  if (raised) {
    FillBar(screen, c.FaceColour, r.x1, r.y1, r.x2, r.y2);
    screen.SetColor(c.DarkColour);
    screen.OutTextXY(tx + 1, r.y1 + 5, button.caption);
  } else {
    FillBar(screen, c.DarkColour, r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1);
  }
  screen.SetColor(raised ? c.LightColour : c.ShadowColour);
  screen.Line(r.x1, r.y1, r.x2 - 1, r.y1);
  screen.Line(r.x1, r.y2 - 1, r.x1, r.y1);
  screen.SetColor(c.LightColour);
  screen.OutTextXY(raised ? tx : tx + 1, raised ? r.y1 + 4 : r.y1 + 5, button.caption);
  screen.SetColor(raised ? c.ShadowColour : c.FaceColour);
  screen.Line(r.x2, r.y1 + 1, r.x2, r.y2);
  screen.Line(r.x2, r.y2, r.x1 + 1, r.y2);
  ShowPointer(gui);
  screen.SetColor(c.LightColour);
}

}  // namespace

void MakeButton(Gui& gui, uint16_t number, uint16_t x, uint16_t y, uint16_t width, std::string_view caption,
                std::string_view hotkey, int8_t window) {
  if (!InTable(gui.ButtonTable, number) || (window >= 0 && !InTable(gui.WindowTable, window))) {
    return;
  }
  const FixedText<255> text = caption;
  if (width == 0) {
    width = static_cast<uint16_t>(text.size());
  }
  Button& button = gui.ButtonTable[number];
  button.hotkey = hotkey.empty() ? kNoHotkey : static_cast<uint8_t>(hotkey[0]);
  button.x1 = x;
  button.y1 = y;
  button.x2 = static_cast<uint16_t>(x + 8 * width + 9);
  button.y2 = static_cast<uint16_t>(y + 14);
  button.caption = text;
  button.active = true;
  button.window = window;
  DrawButton(gui, number);
}

void DrawButton(Gui& gui, uint16_t number) {
  DrawButtonAs(gui, number, Pressed::No);
}

void DrawButtonDown(Gui& gui, uint16_t number) {
  DrawButtonAs(gui, number, Pressed::Yes);
}

void SetButtonsActive(Gui& gui, uint16_t first, uint16_t last, bool active) {
  if (first > last) {
    return;
  }
  for (int n = first; n <= last && InTable(gui.ButtonTable, n); ++n) {
    gui.ButtonTable[n].active = active;
  }
}

// Erasing paints the stored rectangle without the window offset, as the record holds it.
void DeleteButton(Gui& gui, uint16_t number, Erase erase) {
  if (!InTable(gui.ButtonTable, number)) {
    return;
  }
  Button& button = gui.ButtonTable[number];
  if (erase == Erase::Yes) {
    Raster& screen = gui.machine.Screen();
    HidePointer(gui);
    FillBar(screen, gui.colours.DarkColour, button.x1, button.y1, button.x2, button.y2);
    ShowPointer(gui);
  }
  button.x1 = button.y1 = button.x2 = button.y2 = 0;
  button.caption = "";
  button.active = false;
}

int16_t FindHitButton(Gui& gui, Hotkeys hotkeys) {
  UpdateMouse(gui, DoubleClicks::Detected);
  if (gui.ActiveSlider != -1) {
    return -1;
  }
  int16_t result = -1;
  const int first = gui.ModalButtonsOnly ? kDialogNoButton : 0;
  // Later buttons are drawn over earlier ones, so the highest number that matches wins.
  if (gui.MouseButtons == kLeftButton) {
    for (int n = first; n < kButtonCount; ++n) {
      if (HitBy(gui, gui.ButtonTable[n], gui.MouseX, gui.MouseY)) {
        result = static_cast<int16_t>(n);
      }
    }
  }
  if (hotkeys == Hotkeys::Click && gui.MouseButtons == 0 && KeyWaiting(gui)) {
    // The key is used up whether or not a button takes it. Byte 255 marks a button without a hotkey, so a
    // typed 255 (Alt+2+5+5) clicks nothing rather than every such button.
    const uint8_t typed = ReadCharacter(gui);
    for (int n = first; n < kButtonCount && typed != kNoHotkey; ++n) {
      const Button& button = gui.ButtonTable[n];
      if (button.active && button.hotkey == typed) {
        result = static_cast<int16_t>(n);
      }
    }
  }
  return result;
}

bool PointerInClickedButton(Gui& gui) {
  UpdateMouse(gui, DoubleClicks::Detected);
  return InTable(gui.ButtonTable, gui.ClickedButton) &&
         HitBy(gui, gui.ButtonTable[gui.ClickedButton], gui.MouseX, gui.MouseY);
}

void PollEvents(Gui& gui, Hotkeys hotkeys) {
  if (gui.ActiveSlider == -1) {
    gui.ClickedButton = static_cast<int8_t>(FindHitButton(gui, hotkeys));
    const int clicked = gui.ClickedButton;
    if (clicked >= 0 && gui.MouseButtons == kLeftButton && gui.ButtonTable[clicked].active) {
      // A mouse press holds the pass until every button is up; only a release over the button clicks it.
      DrawButtonDown(gui, static_cast<uint16_t>(clicked));
      do {
        UpdateMouse(gui, DoubleClicks::Detected);
      } while (gui.MouseButtons != 0);
      DrawButton(gui, static_cast<uint16_t>(clicked));
      if (!PointerInClickedButton(gui)) {
        gui.ClickedButton = -1;
      }
      // One show more than hides: a caller that hid the pointer around the pass gets it back after a click.
      ShowPointer(gui);
    }
  }
  if (!gui.SlidersSuspended && gui.ClickedButton == -1) {
    if (gui.ActiveSlider >= 0 && gui.MouseButtons == 0) {
      gui.ActiveSlider = -1;
      gui.DragOffset = -1;
    }
    if (gui.ActiveSlider >= 0 && gui.MouseButtons == kLeftButton) {
      DragSlider(gui, static_cast<uint16_t>(gui.ActiveSlider));
    } else if (gui.ActiveSlider >= 0 && gui.MouseButtons != 0) {
      // Another button joined the drag's left one (or took its place at once). Neither the button search,
      // skipped during a drag, nor the drag itself reads the mouse now: without a fresh reading every pass
      // would see the same buttons and the program would never read its input again.
      UpdateMouse(gui, DoubleClicks::Skipped);
    }
    if (gui.ActiveSlider == -1 && gui.MouseButtons == kLeftButton) {
      PressSlider(gui);
    }
  }
}

}  // namespace tolvex

#include "dialogs/message_box.h"

#include <algorithm>
#include <utility>

#include "gui/borrowed_numbers.h"
#include "gui/buttons.h"
#include "gui/input.h"
#include "gui/windows.h"

namespace tolvex {

namespace {

struct BoxGeometry {
  int x = 0, y = 0;
  int right = 0, bottom = 0;
  int extra_px = 0;  // how much taller than a one-line box the well and the panel are
};

// The right edge is an absolute column, so a short text near the left edge still gets a panel wide enough
// for an "Ok" button. Each line after the first makes the well, and the panel under it, a line taller.
BoxGeometry MeasureBox(int16_t x, int16_t y, std::span<const std::string_view> lines) {
  std::size_t longest = 0;
  for (std::string_view line : lines) {
    longest = std::max(longest, line.size());
  }
  BoxGeometry box;
  box.x = x;
  box.y = y;
  box.right = std::max(x + 16 + 8 * static_cast<int>(longest), 132);
  box.extra_px = kBoxLinePitch * std::max(static_cast<int>(lines.size()) - 1, 0);
  box.bottom = y + 44 + box.extra_px;
  return box;
}

void DrawPanel(Gui& gui, const BoxGeometry& box, std::span<const std::string_view> lines, BoxStyle style) {
  Raster& screen = gui.machine.Screen();
  const ColourScheme& c = gui.colours;
  const int x = box.x, y = box.y, r = box.right, b = box.bottom;
  const int well_bottom = y + 18 + box.extra_px;

  FillBar(screen, c.DarkColour, x - 2, y - 1, r + 1, b + 1);
  FillBar(screen, c.FaceColour, x - 1, y, r, b);
  FillBar(screen, c.DarkColour, x + 4, y + 4, r - 4, well_bottom);

  if (style == kAlertStyle) {
    FlashBackground(gui, c.AlertColour);
    screen.SetColor(c.AlertColour);
  } else if (style == kPlainStyle) {
    screen.SetColor(c.LightColour);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.OutTextXY(x + 8, y + 8 + kBoxLinePitch * static_cast<int>(i), lines[i]);
  }

  screen.SetColor(c.LightColour);
  screen.Line(x - 1, y, r - 1, y);
  screen.Line(x - 1, b - 1, x - 1, y);
  screen.Line(x + 4, well_bottom + 1, r - 4, well_bottom + 1);
  screen.Line(r - 4, well_bottom + 1, r - 4, y + 4);

  screen.SetColor(c.ShadowColour);
  screen.Line(r, y + 1, r, b);
  screen.Line(r, b, x, b);
  screen.Line(x + 3, y + 3, r - 5, y + 3);
  screen.Line(x + 3, y + 3, x + 3, well_bottom);
}

void MakeBoxButtons(Gui& gui, const BoxGeometry& box, std::string_view caption1, std::string_view caption2) {
  const int top = box.y + 24 + box.extra_px;
  const int mid = box.x + (box.right - box.x) / 2;
  const auto centred = [mid](std::string_view caption) {
    return static_cast<uint16_t>(mid - 4 * (static_cast<int>(caption.size()) + 1));
  };
  if (caption2.empty()) {
    MakeButton(gui, kDialogOkButton, centred(caption1), top, 0, caption1, kEnterHotkey, kNoWindow);
  } else if (caption1.empty()) {
    MakeButton(gui, kDialogNoButton, centred(caption2), top, 0, caption2, kEnterHotkey, kNoWindow);
  } else {
    MakeButton(gui, kDialogOkButton, box.x + 4, top, 0, caption1, kEnterHotkey, kNoWindow);
    const int left = box.right - 8 * static_cast<int>(caption2.size()) - 12;
    MakeButton(gui, kDialogNoButton, static_cast<uint16_t>(left), top, 0, caption2, kEscapeHotkey, kNoWindow);
  }
}

// The right mouse button alone closes any box, as a quick "no".
uint8_t RunModalLoop(Gui& gui) {
  uint8_t answer = 0;
  do {
    ShowPointer(gui);
    PollEvents(gui, Hotkeys::Click);
    if (gui.ClickedButton == kDialogOkButton) {
      answer = 1;
    } else if (gui.ClickedButton == kDialogNoButton) {
      answer = 0;
    }
  } while (gui.ClickedButton < 0 && gui.MouseButtons != kRightButton);
  if (gui.MouseButtons == kRightButton) {
    answer = 0;
  }
  return answer;
}

}  // namespace

uint8_t MessageBox(Gui& gui, int16_t x, int16_t y, std::string_view text, std::string_view caption1,
                   std::string_view caption2, BoxStyle style) {
  if (caption1.empty() && caption2.empty()) {
    InfoPopup(gui, x, y, text, style);
    return 0;
  }
  const std::string_view lines[] = {text};
  return MessageBoxLines(gui, x, y, lines, caption1, caption2, style);
}

uint8_t MessageBoxLines(Gui& gui, int16_t x, int16_t y, std::span<const std::string_view> lines,
                        std::string_view caption1, std::string_view caption2, BoxStyle style) {
  HidePointer(gui);
  const int8_t clicked_before = gui.ClickedButton;

  // The area under the box is held here rather than in a save slot, so that a box can open while the
  // caller's dialogs hold theirs.
  const BoxGeometry box = MeasureBox(x, y, lines);
  const int corner_x = box.x - 2, corner_y = box.y - 2;
  Image under = gui.machine.Screen().GetImage(corner_x, corner_y, box.right + 10, box.bottom + 10);

  DrawPanel(gui, box, lines, style);
  MakeBoxButtons(gui, box, caption1, caption2);

  gui.ModalButtonsOnly = true;
  ShowPointer(gui);
  gui.SlidersSuspended = true;

  const uint8_t answer = RunModalLoop(gui);

  HidePointer(gui);
  gui.machine.Screen().PutImage(corner_x, corner_y, under);
  DeleteButton(gui, kDialogOkButton, Erase::No);
  DeleteButton(gui, kDialogNoButton, Erase::No);
  ShowPointer(gui);
  gui.ModalButtonsOnly = false;
  gui.ClickedButton = clicked_before;
  gui.SlidersSuspended = false;
  return answer;
}

void InfoPopup(Gui& gui, int16_t x, int16_t y, std::string_view text, BoxStyle style) {
  // Only one note is up at a time: a new one first puts back what the old one covered, or the old note
  // would stay on screen and the buffer its slot held before would be lost.
  if (gui.popup.PopupShown) {
    HidePointer(gui);
    DismissPopup(gui);
    ShowPointer(gui);
  }

  const Window caller_window = gui.WindowTable[kDialogWindow];
  gui.popup.PopupSlotBackup = std::move(gui.SaveSlots[kPopupSlot]);
  gui.SaveSlots[kPopupSlot] = SaveSlot{};
  gui.popup.PopupShown = true;

  if (style == kAlertStyle) {
    FlashBackground(gui, gui.colours.AlertColour);
  }

  const int len = static_cast<int>(text.size());
  const int columns = std::max(len + 2, 4);
  // The saved rectangle ends 10 pixels right of x + 8 * columns, where the window's outline ends. For texts
  // of two characters or more that is x + 8 * len + 26; a shorter text still gets four columns, and a
  // rectangle measured from the text alone would leave the note's right part on screen after dismissal.
  const int right = x + 8 * columns + 10;
  const int bottom = y + 44 + 10;
  const auto on_screen = [](int v) { return static_cast<uint16_t>(std::max(v, 0)); };
  const uint16_t origin_x = on_screen(x - 10), origin_y = on_screen(y - 20);

  HidePointer(gui);
  SaveArea(gui, kPopupSlot, origin_x, origin_y, on_screen(right), on_screen(bottom));
  ShowPointer(gui);
  gui.popup.origin_x = origin_x;
  gui.popup.origin_y = origin_y;

  OpenWindow(gui, kDialogWindow, static_cast<uint16_t>(columns), 1, static_cast<uint16_t>(x),
             static_cast<uint16_t>(y), "Info", gui.colours.DarkColour);
  HidePointer(gui);
  gui.machine.Screen().SetColor(gui.colours.LightColour);
  WindowText(gui, kDialogWindow, static_cast<uint16_t>((columns - len) / 2), 0, text, gui.colours.DarkColour);
  ShowPointer(gui);

  gui.WindowTable[kDialogWindow] = caller_window;
}

}  // namespace tolvex

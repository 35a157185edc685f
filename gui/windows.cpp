/*
 * Paints the toolkit's windows, bevel boxes and text from records kept in shared tables.
 * OpenWindow fills a record in gui.WindowTable and has DrawWindowFrame paint it; clearing, writing
 * and the pointer queries then compute their positions from that record, so the window has to be
 * opened first. Text cells start at window.x + 5, window.y + 17. A number past the end of its
 * table leaves the screen as it is. SaveArea and RestoreArea use gui.SaveSlots instead.
 */
#include "gui/windows.h"

#include <string>

#include "gui/input.h"
#include "gui/table_index.h"

namespace tolvex {

namespace {

// A window's frame in pixels: X and Y as stored, W and H the text area's size.
struct WindowGeometry {
  int X, Y, W, H;
};

WindowGeometry GeometryOf(const Window& window) {
  return {window.x, window.y, 8 * window.columns, 9 * window.rows};
}

// The outline, the face around the text area and its lit and shaded edges, from the given top row down.
// Without a title bar the frame starts 11 pixels lower; the text area stays where a titled window has it.
void DrawFrame(Gui& gui, const Window& window, int top) {
  const auto [X, Y, W, H] = GeometryOf(window);
  const ColourScheme& c = gui.colours;
  Raster& screen = gui.machine.Screen();

  screen.SetColor(c.DarkColour);
  screen.Line(X - 1, top, X + W + 10, top);
  screen.Line(X + W + 10, top, X + W + 10, Y + H + 22);
  screen.Line(X + W + 10, Y + H + 22, X - 1, Y + H + 22);
  screen.Line(X - 1, Y + H + 22, X - 1, top);

  // This bar reaches down to Y + 15 whatever top is: fifteen rows with a title bar, four without
  // one, where top is Y + 11.
  FillBar(screen, c.FaceColour, X, top + 1, X + W + 9, Y + 15);
  FillBar(screen, c.FaceColour, X + 1, Y + 16, X + 3, Y + H + 21);
  FillBar(screen, c.FaceColour, X + W + 7, Y + 16, X + W + 9, Y + H + 21);
  FillBar(screen, c.FaceColour, X + 1, Y + H + 19, X + W + 9, Y + H + 21);

  screen.SetColor(c.LightColour);
  screen.Line(X, top + 1, X + W + 8, top + 1);
  screen.Line(X, top + 1, X, Y + H + 20);

  screen.SetColor(c.ShadowColour);
  screen.Line(X + W + 9, Y + H + 21, X + W + 9, top + 2);
  screen.Line(X + W + 9, Y + H + 21, X + 1, Y + H + 21);
}

void DrawTitledFrame(Gui& gui, const Window& window) {
  const auto [X, Y, W, H] = GeometryOf(window);
  const ColourScheme& c = gui.colours;
  Raster& screen = gui.machine.Screen();
  DrawFrame(gui, window, Y);
  if (c.TitleColour != c.FaceColour) {
    FillBar(screen, c.TitleColour, X + 3, Y + 3, X + W + 6, Y + 13);
  }
  // The dark copy, one pixel right and down, is the title's shadow; it comes first so that the
  // light letters lie on top.
  screen.SetColor(c.DarkColour);
  screen.OutTextXY(X + 9, Y + 6, window.title);
  screen.SetColor(c.LightColour);
  screen.OutTextXY(X + 8, Y + 5, window.title);
}

// Has to follow DrawFrame: the shaded lines at X + 3 and Y + 15 run over pixels that the frame's
// bars fill.
void DrawTextArea(Gui& gui, const Window& window) {
  const auto [X, Y, W, H] = GeometryOf(window);
  const ColourScheme& c = gui.colours;
  Raster& screen = gui.machine.Screen();

  FillBar(screen, window.colour, X + 4, Y + 16, X + W + 5, Y + H + 17);

  screen.SetColor(c.LightColour);
  screen.Line(X + W + 5, Y + H + 18, X + 4, Y + H + 18);
  screen.Line(X + W + 6, Y + H + 18, X + W + 6, Y + 16);

  screen.SetColor(c.ShadowColour);
  screen.Line(X + 3, Y + 15, X + 3, Y + H + 17);
  screen.Line(X + 3, Y + 15, X + W + 5, Y + 15);
}

}  // namespace

void OpenWindow(Gui& gui, uint16_t number, uint16_t columns, uint16_t rows, uint16_t x, uint16_t y,
                std::string_view title, uint8_t colour) {
  if (!InTable(gui.WindowTable, number)) {
    return;
  }
  // The title bar holds one character fewer than the text area is wide.
  if (columns > 0 && title.size() > static_cast<std::size_t>(columns - 1)) {
    title = title.substr(0, columns - 1);
  }
  Window& window = gui.WindowTable[number];
  window.colour = colour;
  window.columns = static_cast<uint8_t>(columns);
  window.rows = static_cast<uint8_t>(rows);
  window.x = x;
  window.y = y;
  window.title = title;
  DrawWindowFrame(gui, number);
  // WindowText sets no colour, so text written next comes out light unless the caller picks
  // another.
  gui.machine.Screen().SetColor(gui.colours.LightColour);
}

// Repainting also fills the text area with the window's colour, so the caller has to write its
// contents again.
void DrawWindowFrame(Gui& gui, uint16_t number) {
  if (!InTable(gui.WindowTable, number)) {
    return;
  }
  const Window& window = gui.WindowTable[number];
  HidePointer(gui);
  if (window.title.empty()) {
    DrawFrame(gui, window, window.y + 11);
  } else {
    DrawTitledFrame(gui, window);
  }
  ShowPointer(gui);
  HidePointer(gui);
  DrawTextArea(gui, window);
  ShowPointer(gui);
}

void ClearWindow(Gui& gui, uint8_t number) {
  if (!InTable(gui.WindowTable, number)) {
    return;
  }
  const auto [X, Y, W, H] = GeometryOf(gui.WindowTable[number]);
  Raster& screen = gui.machine.Screen();
  HidePointer(gui);
  // Smaller than the bar in DrawTextArea by one column and one row, yet it covers the cells in
  // full: they run from X + 5 to X + W + 4 and from Y + 17 to Y + H + 16.
  FillBar(screen, gui.WindowTable[number].colour, X + 4, Y + 17, X + W + 4, Y + H + 17);
  ShowPointer(gui);
  screen.SetColor(gui.colours.LightColour);
}

// Column and row count from 0. The text is not cut at the window's edge: column plus length has to
// stay within its columns.
void WindowText(Gui& gui, uint16_t number, uint16_t column, uint16_t row, std::string_view text,
                int16_t background) {
  if (text.empty() || !InTable(gui.WindowTable, number)) {
    return;
  }
  const auto [X, Y, W, H] = GeometryOf(gui.WindowTable[number]);
  const int length = static_cast<int>(text.size());
  // With the window at 100, 50, column 2 and row 1 give cell_x = 121 and cell_y = 76; three
  // characters get a background from 121 to 144, 24 pixels.
  const int cell_x = X + 8 * column + 5;
  const int cell_y = Y + 9 * row + 17;
  Raster& screen = gui.machine.Screen();
  if (background >= 0) {
    FillBar(screen, static_cast<uint8_t>(background), cell_x, cell_y, X + 8 * column + 4 + 8 * length,
            cell_y + 8);
  }
  // The glyph stands in the lower eight rows of its nine-row cell.
  screen.OutTextXY(cell_x, cell_y + 1, text);
}

// The background covers just the new digits and sign, so the tail of a longer number written there
// before stays visible.
void WindowNumber(Gui& gui, uint16_t number, uint16_t column, uint16_t row, int32_t value,
                  int16_t background) {
  WindowText(gui, number, column, row, std::to_string(value), background);
}

// Gives -1 outside the rows. It reads gui.MouseX and gui.MouseY as last stored, so they have to be
// current before the call.
int16_t WindowRowAtPointer(Gui& gui, uint8_t number) {
  if (!InTable(gui.WindowTable, number)) {
    return -1;
  }
  const Window& window = gui.WindowTable[number];
  const auto [X, Y, W, H] = GeometryOf(window);
  const int left = X + 4;
  const int right = X + W + 4;
  const bool titled = !window.title.empty();
  // For a titled window at y = 50 top is 70: a pointer at 74 gives (4 + 4) / 9 = 0, one at 75
  // gives 1. At either bottom limit the formula yields (H - 2) / 9, the last row.
  const int top = titled ? Y + 20 : Y + 22;
  const int bottom = titled ? Y + H + 14 : Y + H + 16;
  const int mouse_x = gui.MouseX;
  const int mouse_y = gui.MouseY;
  if (mouse_x < left || mouse_x > right || mouse_y < top || mouse_y > bottom) {
    return -1;
  }
  // The nearest row by the cell's middle: with nine rows a cell, no exact halves occur.
  return static_cast<int16_t>((mouse_y - top + 4) / 9);
}

int16_t WindowColumnAtPointer(Gui& gui, uint8_t number) {
  if (!InTable(gui.WindowTable, number)) {
    return -1;
  }
  const auto [X, Y, W, H] = GeometryOf(gui.WindowTable[number]);
  const int mouse_x = gui.MouseX;
  const int mouse_y = gui.MouseY;
  // One pixel further right the division would give W / 8, a column past the last. With X = 100, a
  // pointer at 119 is in column 1, one at 120 in column 2.
  if (mouse_x < X + 4 || mouse_x > X + W + 3 || mouse_y < Y + 17 || mouse_y > Y + H + 17) {
    return -1;
  }
  return static_cast<int16_t>((mouse_x - X - 4) / 8);
}

// A negative window makes the corners screen positions; otherwise they count from the window's
// stored x and y, not from its text area.
void DrawBevelBox(Gui& gui, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, Raised raised, Filled fill,
                  int8_t window) {
  int left = x1, top = y1, right = x2, bottom = y2;
  if (window >= 0) {
    if (!InTable(gui.WindowTable, window)) {
      return;
    }
    const Window& relative_to = gui.WindowTable[window];
    left += relative_to.x;
    right += relative_to.x;
    top += relative_to.y;
    bottom += relative_to.y;
  }
  const ColourScheme& c = gui.colours;
  Raster& screen = gui.machine.Screen();
  const uint8_t top_left = raised == Raised::Yes ? c.LightColour : c.ShadowColour;
  const uint8_t bottom_right = raised == Raised::Yes ? c.ShadowColour : c.LightColour;
  HidePointer(gui);
  if (fill == Filled::Yes) {
    if (raised == Raised::Yes) {
      FillBar(screen, c.FaceColour, left, top, right, bottom);
    } else {
      FillBar(screen, c.DarkColour, left + 1, top + 1, right - 1, bottom - 1);
    }
  }
  screen.SetColor(top_left);
  // The lines stop short of the top right and bottom left corners, so neither edge colour lands on
  // those two pixels.
  screen.Line(left, top, right - 1, top);
  screen.Line(left, bottom - 1, left, top);
  screen.SetColor(bottom_right);
  screen.Line(right, top + 1, right, bottom);
  screen.Line(right, bottom, left + 1, bottom);
  ShowPointer(gui);
  screen.SetColor(c.LightColour);
}

// The message box's alert: the background index briefly shows another colour, then the scheme's dark one.
void FlashBackground(Gui& gui, uint8_t colour) {
  VgaColours& colours = gui.machine.Colours();
  colours.SetBkColor(colour);
  // Without this wait the second SetBkColor would follow at once and the flash could not be seen.
  gui.machine.Delay(100);
  colours.SetBkColor(gui.colours.DarkColour);
}

// Saving into a slot that is still full replaces its picture; the callers never do it.
void SaveArea(Gui& gui, uint16_t slot, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  if (!InTable(gui.SaveSlots, slot)) {
    return;
  }
  Raster& screen = gui.machine.Screen();
  SaveSlot& saved = gui.SaveSlots[slot];
  saved.size = screen.ImageSize(x1, y1, x2, y2);
  // With the pointer still showing, its shape would become part of the saved picture and come back
  // with RestoreArea.
  HidePointer(gui);
  saved.buffer = screen.GetImage(x1, y1, x2, y2);
  ShowPointer(gui);
}

// Restoring an empty slot has nothing to put back.
void RestoreArea(Gui& gui, uint16_t slot, uint16_t x, uint16_t y) {
  if (!InTable(gui.SaveSlots, slot) || !gui.SaveSlots[slot].buffer) {
    return;
  }
  SaveSlot& saved = gui.SaveSlots[slot];
  HidePointer(gui);
  gui.machine.Screen().PutImage(x, y, *saved.buffer);
  ShowPointer(gui);
  // Emptied only after PutImage has used the buffer; a second restore of this slot then returns
  // early.
  saved = SaveSlot{};
}

}  // namespace tolvex

#include "gui/start.h"

#include <string_view>

#include "gui/input.h"

namespace tolvex {

namespace {

// The pictures are the pointer masks as the mouse driver takes them: B shows index 0, W shows index 15
// (black and white through the AND/XOR pair), . leaves the screen as it is.
using PointerPicture = std::array<std::string_view, 16>;

constexpr PointerShape ShapeFromPicture(const PointerPicture& picture) {
  PointerShape shape;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      const auto bit = static_cast<uint16_t>(0x8000u >> column);
      const char pixel = picture[row][column];
      if (pixel == '.') {
        shape.screen_mask[row] |= bit;
      } else if (pixel == 'W') {
        shape.cursor_mask[row] |= bit;
      }
    }
  }
  shape.hot_x = 0;
  shape.hot_y = 0;
  return shape;
}

constexpr PointerPicture kArrowPicture = {
    ".B..............", "BWB.............", "BWWB............", "BWWWB...........",
    "BWWWWB..........", "BWWWWWB.........", "BWWWWWWB........", "BWWWWWWWB.......",
    "BWWWWWWWWB......", "BWWWWWBBB.......", "BWWWWWB.........", "BWBBWWB.........",
    ".B..BWWB........", "....BWWB........", ".....BB.........", "................",
};

constexpr PointerPicture kBusyPicture = {
    "......BBB...BB..", "....BBWWWBBBWWB.", "..BBWWWWWWWWWWWB", ".BWWWWWWWBBBBWB.",
    "BWWWBBBBWWWBWWB.", "BWWWWWBWWWBWWWWB", "BWWWWBWWWBBBBWWB", "BWWWBBBBWWWWWWWB",
    ".BWWWWWWWWWWWWB.", ".BWWWWBBWWWWWWB.", "..BWWBBBBWWWBB..", "..BBBBWWBBBB....",
    ".BWBBWWWWB......", "BWWWBBWWB.......", ".BWB..BB........", "..B.............",
};

constexpr std::array<Rgb6, 16> kDefaultPalette = {{
    {0, 0, 10},
    {63, 63, 63},
    {63, 0, 0},
    {63, 47, 15},
    {20, 20, 60},
    {17, 23, 33},
    {11, 11, 34},
    {18, 26, 18},
    {15, 22, 15},
    {13, 19, 13},
    {21, 19, 15},
    {16, 15, 13},
    {11, 11, 11},
    {17, 17, 17},
    {22, 22, 22},
    {63, 63, 63},
}};

// The toolkit's own scheme, whose title bars are the face colour and so get no bar of their own, and the
// launcher's: its text cursor in the light colour and its title bars in colour 10.
constexpr ColourScheme kDefaultScheme = {.CursorColour = 4,
                                         .DarkColour = 0,
                                         .LightColour = 1,
                                         .ShadowColour = 6,
                                         .FaceColour = 4,
                                         .TitleColour = 4,
                                         .AlertColour = 2};
constexpr ColourScheme kLauncherScheme = {.CursorColour = 1,
                                          .DarkColour = 0,
                                          .LightColour = 1,
                                          .ShadowColour = 6,
                                          .FaceColour = 4,
                                          .TitleColour = 10,
                                          .AlertColour = 2};

constexpr std::string_view kDeletedWindowTitle = "DELETED WINDOW";

// The EGAVGA driver is linked into the program, so registering it cannot fail here; the step stays so that
// start-up keeps its order and its failure line.
int RegisterBgiDriver() {
  return 0;
}

void MarkControlsUnused(Gui& gui) {
  for (Window& window : gui.WindowTable) {
    window.title = kDeletedWindowTitle;
  }
  for (Button& button : gui.ButtonTable) {
    button.active = false;
  }
  for (Slider& slider : gui.SliderTable) {
    slider.active = false;
  }
}

void ResetTables(Gui& gui) {
  gui.WindowTable.fill(Window{});
  for (SaveSlot& slot : gui.SaveSlots) {
    slot = SaveSlot{};
  }
  gui.ButtonTable.fill(Button{});
  gui.SliderTable.fill(Slider{});
  gui.FileList.Clear();
}

}  // namespace

void FailStart(Gui& gui, std::string_view first_line) {
  gui.machine.WriteLine(first_line);
  gui.machine.WriteLine("       GUI initialization unsuccesful");
  gui.machine.WriteLine("       Program halted");
  // The program did not start, so it must not end as if it had: a failed start is exit code 1.
  gui.machine.Exit(1);
}

constinit const PointerShape ArrowPointer = ShapeFromPicture(kArrowPicture);
constinit const PointerShape BusyPointer = ShapeFromPicture(kBusyPicture);

void InitGuiTables(Gui& gui) {
  ResetTables(gui);
  MarkControlsUnused(gui);

  DoubleClickState& clicks = gui.double_click;
  clicks.DoubleClickTime = 40;
  clicks.armed = false;
  clicks.waiting = false;
  clicks.start = 0;
  clicks.DoubleClicked = false;
  clicks.middle_double_clicked = false;
  clicks.right_double_clicked = false;
  gui.DragOffset = -1;
  gui.SlidersSuspended = false;
  gui.FileListLast = 0;
}

void StartGui(Gui& gui, int16_t mode) {
  gui.machine.DisableBreak();
  if (!MouseDriverPresent(gui)) {
    FailStart(gui, "ERROR: Mouse driver error");
  }
  if (RegisterBgiDriver() < 0) {
    FailStart(gui, "ERROR: Graphics driver error");
  }
  // A screen that goes away later (the window system's server ended) is a screen that can't be used any
  // more: the program stops the way a start without graphics does.
  gui.machine.SetDisplayLostHandler([&gui] { FailStart(gui, "ERROR: Graphics initialization error"); });
  // The VGA driver's lower modes (640 x 200, 640 x 350) have no screen here: asking for one is the same
  // as the screen not opening.
  if (mode != kVgaHighMode || !gui.machine.InitGraph()) {
    FailStart(gui, "ERROR: Graphics initialization error");
  }
  SetDefaultColours(gui);
  MarkControlsUnused(gui);
  ResetMouse(gui);
  SetMouseRange(gui, 0, 0, 638, 478);
  gui.GuiStarted = true;
  gui.DragOffset = -1;
  gui.ClickedButton = -1;
  gui.ActiveSlider = -1;
  gui.MouseButtons = 0;
  gui.machine.Screen().SetColor(gui.colours.LightColour);
  SetPointerShape(gui, PointerKind::Arrow);
}

void ShutDownGui(Gui& gui, std::string_view line) {
  const FixedText<255> version_line = line;
  ResetTables(gui);
  if (gui.GuiStarted) {
    gui.machine.CloseGraph();
  }
  gui.machine.RestoreTextMode();
  SetMouseSensitivity(gui, 64, 64);
  gui.machine.WriteLine(version_line);
  gui.machine.WriteLine("Successfully jumped out");
  gui.machine.SetDisplayLostHandler({});
  gui.machine.Exit(0);
}

void SetDefaultColours(Gui& gui) {
  SetPalette(gui, kDefaultPalette);
  gui.colours = kDefaultScheme;
}

void SetLauncherColours(Gui& gui) {
  gui.colours = kLauncherScheme;
}

// The 16-colour mode shows index i through attribute register i, and the default attribute palette points
// index 6 at DAC register 20 and 8-15 at 56-63; writing the DAC register the index already uses recolours
// the index without touching the attribute map.
void SetPaletteEntry(Gui& gui, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  uint8_t dac_register = index;
  if (index == 6) {
    dac_register = 20;
  } else if (index >= 8 && index <= 15) {
    dac_register = static_cast<uint8_t>(index + 48);
  }
  gui.machine.Colours().WriteDac(dac_register, Rgb6{red, green, blue});
}

void SetPalette(Gui& gui, const std::array<Rgb6, 16>& palette) {
  for (uint8_t index = 0; index < 16; ++index) {
    const Rgb6& colour = palette[index];
    SetPaletteEntry(gui, index, colour.r, colour.g, colour.b);
  }
}

void SetPointerShape(Gui& gui, PointerKind kind) {
  gui.machine.SetPointerShape(kind != PointerKind::Busy ? ArrowPointer : BusyPointer);
}

void FillScreen(Gui& gui, uint8_t colour) {
  Raster& screen = gui.machine.Screen();
  HidePointer(gui);
  FillBar(screen, colour, 0, 0, 639, 479);
  ShowPointer(gui);
}

bool MouseDriverPresent(Gui& gui) {
  return gui.machine.MousePresent();
}

}  // namespace tolvex

#pragma once
// The toolkit's life cycle: tables, StartGui, the colour scheme and palette, pointer shapes, ShutDownGui.
#include <array>
#include <cstdint>
#include <string_view>

#include "gui/gui.h"
#include "platform/devices/mouse_service.h"
#include "platform/devices/vga_colours.h"

namespace tolvex {

// What the pointer shows: the arrow, or that the program is busy and takes no input.
enum class PointerKind : uint8_t { Busy = 0, Arrow = 1 };

extern const PointerShape ArrowPointer;
extern const PointerShape BusyPointer;

// BGI's VGAHI mode, 640 x 480 in 16 colours: the one mode this screen has.
constexpr int16_t kVgaHighMode = 2;

void InitGuiTables(Gui& gui);
// Opens the screen and the mouse; on failure prints the three lines and ends the program (exit code 1).
void StartGui(Gui& gui, int16_t mode);
[[noreturn]] void ShutDownGui(Gui& gui, std::string_view line);
// The graphics could not be started: the first line, the two lines that follow it, exit code 1.
[[noreturn]] void FailStart(Gui& gui, std::string_view first_line);
void SetDefaultColours(Gui& gui);
void SetLauncherColours(Gui& gui);
void SetPaletteEntry(Gui& gui, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// The sixteen entries in index order.
void SetPalette(Gui& gui, const std::array<Rgb6, 16>& palette);
void SetPointerShape(Gui& gui, PointerKind kind);  // any kind but Busy shows the arrow
void FillScreen(Gui& gui, uint8_t colour);
bool MouseDriverPresent(Gui& gui);

}  // namespace tolvex

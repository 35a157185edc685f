// A small program on the real window for the window test: it draws a recognisable screen and prints every
// change of the mouse reading and every keystroke, until Escape. F2 to F7 change the pointer after their
// keystroke is printed: F2 a plus with its hot spot in the middle, F3 a shape that inverts the screen, F4
// colour 15 red, F5 hide it, F6 show it, F7 the driver's arrow again.
#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_machine.h"

namespace {

// B shows colour 0, W colour 15, I inverts the screen, . lets it through.
tolvex::PointerShape ShapeFromRows(const std::array<std::string_view, 16>& rows, int hot_x, int hot_y) {
  tolvex::PointerShape shape;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      const auto bit = static_cast<uint16_t>(0x8000u >> column);
      const char c = rows[row][column];
      if (c == '.' || c == 'I') {
        shape.screen_mask[row] |= bit;
      }
      if (c == 'W' || c == 'I') {
        shape.cursor_mask[row] |= bit;
      }
    }
  }
  shape.hot_x = hot_x;
  shape.hot_y = hot_y;
  return shape;
}

const std::array<std::string_view, 16> kPlusRows = {
    "......BBB.......", "......BWB.......", "......BWB.......", "......BWB.......",
    "......BWB.......", "......BWB.......", "BBBBBBBWBBBBBBB.", "BWWWWWWWWWWWWWB.",
    "BBBBBBBWBBBBBBB.", "......BWB.......", "......BWB.......", "......BWB.......",
    "......BWB.......", "......BWB.......", "......BBB.......", "................",
};
const std::array<std::string_view, 16> kInvertingRows = {
    "IIIIIIII........", "IIIIIIII........", "IIIIIIII........", "IIIIIIII........",
    "IIIIIIII........", "IIIIIIII........", "IIIIIIII........", "IIIIIIII........",
    "................", "................", "................", "................",
    "................", "................", "................", "................",
};

void ChangePointer(tolvex::Machine& machine, uint8_t scan) {
  switch (scan) {
    case 60:
      machine.SetPointerShape(ShapeFromRows(kPlusRows, 7, 7));
      break;
    case 61:
      machine.SetPointerShape(ShapeFromRows(kInvertingRows, 0, 0));
      break;
    case 62:
      machine.Colours().WriteDac(63, tolvex::Rgb6{63, 0, 0});
      break;
    case 63:
      machine.HidePointer();
      break;
    case 64:
      machine.ShowPointer();
      break;
    case 65:
      machine.SetPointerShape(tolvex::DefaultPointerShape());
      break;
    default:
      break;
  }
}

int EchoEvents(tolvex::Machine& machine) {
  if (!machine.InitGraph()) {
    machine.WriteLine("no graphics");
    return 1;
  }
  tolvex::Raster& screen = machine.Screen();
  screen.SetFillStyle(tolvex::kSolidFill, 1);
  screen.Bar(0, 0, 639, 479);
  screen.SetColor(15);
  screen.Line(0, 0, 639, 479);
  screen.OutTextXY(8, 8, "event echo");
  machine.SetMouseRange(0, 0, 638, 478);
  machine.ShowPointer();
  machine.WriteLine("ready");
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  tolvex::MouseReading last{};
  bool first = true;
  while (std::chrono::steady_clock::now() < give_up) {
    // It reads the clock in every pass, as a program that shows the time does: its idle waits then end by
    // themselves, and each ends with where the pointer went while the desktop drew it (a loop that reads
    // no clock learns that at its next event).
    machine.TimeOfDay();
    const tolvex::MouseReading reading = machine.ReadMouse();
    if (first || reading.x != last.x || reading.y != last.y || reading.buttons != last.buttons) {
      machine.WriteLine("mouse " + std::to_string(reading.x) + " " + std::to_string(reading.y) + " " +
                        std::to_string(reading.buttons));
      last = reading;
      first = false;
    }
    if (machine.KeyWaiting()) {
      const tolvex::Keystroke key = machine.ReadKeystroke();
      machine.WriteLine("key " + std::to_string(key.character) + " " + std::to_string(key.scan));
      if (key.character == 27) {
        machine.CloseGraph();
        return 0;
      }
      if (key.character == 0) {
        ChangePointer(machine, key.scan);
      }
    }
  }
  machine.WriteLine("timed out");
  return 2;
}

}  // namespace

int main() {
  return tolvex::RunOnSdl(EchoEvents);
}

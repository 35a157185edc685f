// A small program on the real window for the window test: it draws a recognisable screen and prints every
// change of the mouse reading and every keystroke, until Escape.
#include <chrono>
#include <string>

#include "platform/sdl/sdl_machine.h"

namespace {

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
    }
  }
  machine.WriteLine("timed out");
  return 2;
}

}  // namespace

int main() {
  return tolvex::RunOnSdl(EchoEvents);
}

// The program's entry: the real window, then the launcher.
#include "launcher/run_launcher.h"
#include "platform/sdl/sdl_machine.h"

int main() {
  return tolvex::RunOnSdl([](tolvex::Machine& machine) { return tolvex::RunLauncher(machine); });
}

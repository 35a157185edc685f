#include "launcher/run_launcher.h"

namespace tolvex {

// Until the launcher lands: open the screen, wait for Escape, leave.
int RunLauncher(Machine& machine) {
  if (!machine.InitGraph()) {
    machine.WriteLine("ERROR: Graphics initialization error");
    return 1;
  }
  machine.ShowPointer();
  while (machine.ReadKeystroke().character != 27) {
  }
  machine.CloseGraph();
  return 0;
}

}  // namespace tolvex

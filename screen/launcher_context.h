#pragma once
// The launcher's context: the toolkit it draws with, the settings it works on and the software database it
// identifies ROMs with, made once at start-up and handed to every operation of the launcher and its screen.
#include "gui/gui.h"
#include "model/rom_identification.h"
#include "model/settings.h"
#include "platform/dos/dos_view.h"
#include "platform/machine.h"
#include "screen/launcher_version.h"

namespace tolvex {

struct Launcher {
  explicit Launcher(Gui& g) : gui(g) {}
  Gui& gui;
  LauncherSettings settings;
  RomIdentification rom_identification;

  Machine& machine() { return gui.machine; }
  DosView& dos() { return gui.machine.Dos(); }
};

}  // namespace tolvex

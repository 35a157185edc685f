#pragma once
// The launcher's context: the toolkit it draws with, the settings it works on, the software database it
// identifies ROMs with and what its file selector remembers, made once at start-up and handed to every
// operation of the launcher and its screen.
#include "dialogs/file_selector.h"
#include "gui/gui.h"
#include "model/configuration_reader.h"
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
  // The file selector's memory between picks, shared by every choice the selector makes.
  SelectorMemory selector;
  // The configuration files found at the start but not read: never replaced while they are there.
  UnreadFiles unread_configuration;

  Machine& machine() { return gui.machine; }
  DosView& dos() { return gui.machine.Dos(); }
};

}  // namespace tolvex

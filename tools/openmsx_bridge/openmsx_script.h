#pragma once
// The settings of an emulator request as Tcl commands that openMSX runs once its machine is built and
// before it is switched on. Each setting is tried on its own, so a machine without, say, a printer port
// still gets the others; a setting it refuses is told on standard error.
#include <optional>
#include <string>
#include <string_view>

#include "tools/openmsx_bridge/emulator_options.h"

namespace tolvex {

// What the script does besides the request's settings.
struct ScriptExtras {
  std::optional<std::string> printer, sound_log;  // host files to write
  bool fmpac = false;                             // openMSX's FM-PAC cartridge put in
};

// A Tcl word that stands for `text` byte for byte: no substitution, no word break, no command end can
// come out of it, whatever it holds.
std::string TclWord(std::string_view text);

// The commands, one per line; empty when the request sets nothing.
std::string OpenMsxScript(const EmulatorRequest& request, const ScriptExtras& extras);

// openMSX's sample rate for each sound quality 0 to 5.
int SampleRateOf(int sound_quality);

// openMSX's master volume, 0 to 100, for the launcher's 0 to 15.
int MasterVolumeOf(int volume);

}  // namespace tolvex

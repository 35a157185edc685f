#pragma once
// One run of the bridge: the emulator's command line in, openMSX started with the matching one and
// waited for.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dos/dos_view.h"
#include "tools/openmsx_bridge/host_sound.h"
#include "tools/openmsx_bridge/openmsx_command.h"
#include "tools/openmsx_bridge/openmsx_machines.h"
#include "tools/openmsx_bridge/outcome.h"

namespace tolvex {

// Exit codes of the bridge itself; otherwise it ends with openMSX's own code.
inline constexpr int kBridgeBadRequest = 2;   // bad option, value, drive table or config; a missing file
inline constexpr int kBridgeNoOpenMsx = 127;  // openMSX not installed, or it could not be started

struct BridgeInputs {
  std::vector<std::string> args;                // the command tail, split at blanks
  std::optional<std::string> drive_table_text;  // the inherited drive table; none means C: on /
  std::string config_path;                      // host path of the bridge's own config file
  SoundPlaces sound_places;                     // where the host's sound output would be
  OpenMsxPlaces openmsx_places;                 // openMSX's machines and ROMs, and the bridge's cache
  std::optional<std::string> notice_fd;         // the launcher's notice descriptor, as its variable has it
};

// Option files and media are found through the DOS view of the inherited drive table: bare names in the
// current directory whatever their case, DOS paths through the same short names the launcher saw.
// A printer or sound log file may not exist yet: a bare name is made in the current directory, a DOS
// path in the folder it names. openMSX looks for a machine with a drive, or the FM-PAC's ROM, only when
// the request needs one.
Outcome<OpenMsxCommand> PlanOpenMsxRun(const EmulatorRequest& request, const DosView& dos,
                                       const BridgeConfig& config, const std::string& config_path,
                                       const OpenMsxPlaces& openmsx_places);

// Everything up to the openMSX command line, the reading of the option files included.
Outcome<OpenMsxCommand> PlanBridgeRun(const BridgeInputs& inputs);

// Plans, then runs openMSX found on PATH; messages go to `err`, each line starting "tolvex-openmsx: ",
// with control bytes escaped. Notices go to the launcher's descriptor too, which is closed before openMSX
// starts.
int RunBridge(const BridgeInputs& inputs, std::ostream& err);

// The lines of a host text file read the DOS way (CR LF, a bare CR or LF end a line, Ctrl-Z ends the
// file), or why it cannot be read: only a regular file is.
Outcome<std::vector<std::string>> ReadDosTextLines(const std::string& host_path);

}  // namespace tolvex

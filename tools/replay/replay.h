#pragma once
// One replay: a program on the headless machine, driven by a script, with the text log.
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/machine.h"

namespace tolvex {

// Exit codes of the tool's own (the program's own code passes through unchanged).
inline constexpr int kExitBadInput = 2;       // a bad script or command line; nothing ran
inline constexpr int kExitScriptStopped = 3;  // the script ended, got stuck, or a step failed

struct ReplayOptions {
  DriveTable drives;
  std::string own_path;  // the program's own full path in DOS form
  bool mouse_present = true;
  std::string text_log_path;  // empty: no text log
  std::string script_text;
};

// Parses the script, then runs the program on a fresh headless machine until the program ends or the
// script stops it. The program's standard output and the tool's own lines go to out, problems with the
// input to err. Returns the exit code.
int RunReplay(const ReplayOptions& options, const std::function<int(Machine&)>& program, std::ostream& out,
              std::ostream& err);

}  // namespace tolvex

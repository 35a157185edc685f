#pragma once
// Running the emulator: a program of the current directory, looked up case-blind, with a command tail.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_view.h"
#include "platform/host/program_files.h"
#include "platform/run/dos_errors.h"

namespace tolvex {

struct HostRun;

// How a program that could be started ended, and what it left for the user to read.
struct RunOutcome {
  bool started = false;
  int exit_status = 0;      // its own exit code, when it ended by itself
  int signal = 0;           // the signal that ended it; 0 when it ended by itself
  std::string signal_name;  // the host's description of that signal ("Killed")
  // The last line holding more than blanks it wrote on standard error: printable ASCII, without escape
  // sequences, cut to kLongestKeptLine bytes. Empty when it said nothing.
  std::string said;
  std::vector<std::string> notices;  // what it asked to be shown, printable ASCII, in its order
  // Why the program was not run at all, when its file was not one to run with this user's rights.
  ProgramTrust refused = ProgramTrust::kTrusted;
  bool Failed() const { return started && (exit_status != 0 || signal != 0); }
};

// The outcome of a started host program's run.
RunOutcome OutcomeOf(const HostRun& run);

// Starts the program and waits for it to end. Of the names the program has in the current directory
// whatever their case, this user's own is taken first, then the super-user's, then the first DOS finds;
// it runs only when it is trusted (OpenProgram): otherwise kDosAccessDenied, with the reason in
// `outcome`. A host executable (ELF, or a #! script with its run bit) is
// started directly with the whole tail split at blanks into its arguments; no shell sees it, and the drive
// table travels in its environment. Anything else is a DOS program and runs in DOSBox. Returns the
// system's error code for the start; how the program itself ended goes into `outcome` when one is given.
// SIGTERM, SIGHUP or SIGINT during the run end the program and all it started, then the launcher.
int RunProgram(const DosView& dos, std::string_view bare_name, std::string_view tail,
               RunOutcome* outcome = nullptr);

}  // namespace tolvex

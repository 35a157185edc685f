#pragma once
// Starting a host program directly (no shell) and waiting for it to end.
#include <map>
#include <string>
#include <vector>

namespace tolvex {

struct HostRun {
  bool started = false;
  int spawn_error = 0;  // errno of a failed start
  int exit_status = 0;  // the program's own exit code, or 128 + the signal that ended it
  int end_signal = 0;   // with EndSignals::kPassOn: the SIGTERM or SIGHUP that came while waiting
};

// What a wait does with SIGTERM and SIGHUP, the signals that end the launcher, coming meanwhile.
enum class EndSignals {
  kAsTheyAre,  // they act on the launcher as they would without the run
  // They are passed on to the program and the wait goes on until it has ended; the caller tidies up
  // and then ends itself by the signal (HostRun::end_signal). A signal the launcher ignores stays ignored.
  kPassOn,
};

// Runs path with the given arguments (argv[0] included) and the current environment, with `environment`
// entries set on top of it; waits for the end, retrying waits interrupted by signals.
HostRun SpawnAndWait(const std::string& path, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment = {},
                     EndSignals end_signals = EndSignals::kAsTheyAre);

// Ends the process by the signal's default action, once a caller has tidied up after a run.
void EndBySignal(int signal_number);

// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace tolvex

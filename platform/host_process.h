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
};

// Runs path with the given arguments (argv[0] included) and the current environment, with `environment`
// entries set on top of it; waits for the end, retrying waits interrupted by signals.
HostRun SpawnAndWait(const std::string& path, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment = {});

// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace tolvex

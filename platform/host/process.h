#pragma once
// Starting a host program directly (no shell) and waiting for it to end.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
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

// Whether one line of a program's standard error (without its line end) is passed on.
using KeepErrorLine = std::function<bool(std::string_view line)>;

// Cuts a byte stream into lines and passes on those `keep` accepts, each as soon as its end arrives. A line
// that grows past kLongestHeld bytes without an end is passed on as it comes, unjudged: a line that long is
// no line a filter is meant for, and holding it would delay it without bound.
class LineFilter {
 public:
  static constexpr std::size_t kLongestHeld = 4096;
  LineFilter(KeepErrorLine keep, std::function<void(std::string_view bytes)> write);
  void Feed(std::string_view bytes);
  void Finish();  // the stream has ended: a last line without its end is judged as it is

 private:
  KeepErrorLine keep_;
  std::function<void(std::string_view)> write_;
  std::string held_;
  bool passing_long_line_ = false;
};

// Runs path with the given arguments (argv[0] included) and the current environment, with `environment`
// entries set on top of it; waits for the end, retrying waits interrupted by signals. With
// `keep_error_line`, the program's standard error comes through a pipe and only the lines it keeps reach
// the caller's standard error; the wait then lasts until the program has ended and closed that pipe.
HostRun SpawnAndWait(const std::string& path, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment = {},
                     EndSignals end_signals = EndSignals::kAsTheyAre,
                     const KeepErrorLine& keep_error_line = nullptr);

// Ends the process by the signal's default action, once a caller has tidied up after a run.
void EndBySignal(int signal_number);

// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace tolvex

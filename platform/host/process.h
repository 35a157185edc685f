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
  int term_signal = 0;  // the signal that ended the program; 0 when it exited
  int end_signal = 0;   // with EndSignals::kPassOn: the SIGTERM, SIGHUP or SIGINT that came while waiting
  // With ErrorStream::kWatched: the last line of standard error that held more than blanks, made
  // printable (PrintableText) and cut to kLongestKeptLine bytes.
  std::string last_error_line;
  std::vector<std::string> notices;  // with Notices::kRead, at most kMostNotices, in the order written
};

// What a wait does with SIGTERM, SIGHUP and SIGINT, the signals that end the launcher, coming meanwhile.
enum class EndSignals {
  kAsTheyAre,  // they act on the launcher as they would without the run
  // The program runs in a process group of its own, so that whatever it starts ends with it. The signal
  // is passed on to that group, which gets kEndGraceMs to empty before it is sent SIGKILL; the caller
  // tidies up and then ends itself by the signal (HostRun::end_signal). SIGTERM or SIGHUP the launcher
  // ignores stays ignored; SIGINT is taken even though the launcher ignores the break key for itself, since
  // in a group of its own the program no longer gets the terminal's Ctrl+C, and it would be left running when
  // the launcher ended.
  kPassOn,
};

inline constexpr int kEndGraceMs = 3000;

// What becomes of the program's standard error.
enum class ErrorStream {
  kInherited,  // the caller's own, untouched
  // Through a pipe: every byte is passed on to the caller's standard error, a line at a time as its end
  // arrives, and the last line that said something is kept (HostRun::last_error_line).
  kWatched,
};

// Whether the program gets a pipe for notices, named by its number in TOLVEX_NOTICE_FD.
enum class Notices { kNone, kRead };

inline constexpr std::string_view kNoticeVariable = "TOLVEX_NOTICE_FD";
// The program always finds the notice pipe at this number, whatever the launcher itself holds open: a
// shell script writes to it with `>&$TOLVEX_NOTICE_FD`, and dash takes only one digit there.
inline constexpr int kNoticeDescriptor = 3;
inline constexpr std::size_t kLongestNotice = 200;
inline constexpr std::size_t kMostNotices = 4;
inline constexpr std::size_t kLongestKeptLine = 512;

// The text of a line as a message box can show it: escape sequences and control bytes left out, a tab a
// blank, each byte sequence beyond ASCII one '?', only what follows the last carriage return (what a
// terminal would show), without blanks at either end, cut to `longest` bytes.
std::string PrintableText(std::string_view line, std::size_t longest);

// Keeps the last line of a byte stream that holds more than blanks, as PrintableText gives it; of a line
// longer than kLongestKeptLine only its start is looked at.
class LastLine {
 public:
  void Feed(std::string_view bytes);
  void Finish();  // the stream has ended: a last line without its end counts as well
  const std::string& Text() const { return last_; }

 private:
  void EndLine();
  std::string held_;
  std::string last_;
};

// Takes notices from a byte stream: one a line, printable, at most kLongestNotice bytes (the rest of a
// longer line is dropped), empty ones skipped, the first kMostNotices kept.
class NoticeReader {
 public:
  void Feed(std::string_view bytes);
  void Finish();
  const std::vector<std::string>& Notices() const { return notices_; }

 private:
  void EndLine();
  std::string held_;
  std::vector<std::string> notices_;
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
// the caller's standard error, each as soon as its end arrives.
HostRun SpawnAndWait(const std::string& path, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment = {},
                     EndSignals end_signals = EndSignals::kAsTheyAre,
                     const KeepErrorLine& keep_error_line = nullptr);

struct HostProgram {
  std::string path;
  std::vector<std::string> arguments;  // argv[0] included
  std::map<std::string, std::string> environment;
  EndSignals end_signals = EndSignals::kAsTheyAre;
  ErrorStream errors = ErrorStream::kInherited;
  Notices notices = Notices::kNone;
};

// As SpawnAndWait. A watched standard error and the notice pipe are read while the program runs; the wait
// ends when the program has ended, with what it had written by then, even when something it started
// still holds the pipes. Without a standard error of the caller's, a watched one is still read.
HostRun RunHostProgram(const HostProgram& program);

// Ends the process by the signal's default action, once a caller has tidied up after a run.
void EndBySignal(int signal_number);

// The host's short description of a signal ("Killed", "Segmentation fault").
std::string SignalName(int signal_number);

// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace tolvex

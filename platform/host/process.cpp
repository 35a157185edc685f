#include "platform/host/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

extern char** environ;

namespace tolvex {

namespace {

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const std::string name(text.substr(0, text.find('=')));
    if (!overrides.count(name)) {
      merged.emplace_back(text);
    }
  }
  for (const auto& [name, value] : overrides) {
    merged.push_back(name + "=" + value);
  }
  return merged;
}

std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

volatile sig_atomic_t g_end_signal = 0;
volatile pid_t g_waited_group = 0;

void PassOn(int signal_number) {
  if (g_end_signal == 0) {
    g_end_signal = signal_number;
  }
  if (g_waited_group > 0) {
    ::kill(-g_waited_group, signal_number);
  }
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Catches the end signals for the time of one run and puts the launcher's own handling back afterwards.
class PassingOnEndSignals {
 public:
  explicit PassingOnEndSignals(EndSignals mode) : active_(mode == EndSignals::kPassOn) {
    if (!active_) {
      return;
    }
    g_end_signal = 0;
    g_waited_group = 0;
    struct sigaction pass_on {};
    pass_on.sa_handler = PassOn;
    sigemptyset(&pass_on.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
      ::sigaction(kEndSignals[i], nullptr, &previous_[i]);
      if (previous_[i].sa_handler != SIG_IGN || kEndSignals[i] == SIGINT) {
        ::sigaction(kEndSignals[i], &pass_on, nullptr);
      }
    }
  }
  ~PassingOnEndSignals() {
    if (active_) {
      for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        ::sigaction(kEndSignals[i], &previous_[i], nullptr);
      }
      g_waited_group = 0;
    }
  }
  bool Active() const { return active_; }
  void Started(pid_t child) {
    if (active_) {
      g_waited_group = child;
      // A signal that came while the program was being started found no one to pass it to.
      if (g_end_signal != 0) {
        ::kill(-child, g_end_signal);
      }
    }
  }
  int Signal() const { return active_ ? g_end_signal : 0; }

 private:
  bool active_;
  struct sigaction previous_[std::size(kEndSignals)]{};
};

// Writes all of `bytes` to the file descriptor; false when it cannot take them (a closed pipe).
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A pipe whose ends are closed on exec and lie above the standard streams, so that neither end can be
// taken for one of them when the caller runs without some.
bool MakePipe(int (&ends)[2]) {
  int made[2];
  if (::pipe2(made, O_CLOEXEC) != 0) {
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    ends[i] = made[i] > STDERR_FILENO ? made[i] : ::fcntl(made[i], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  }
  for (int i = 0; i < 2; ++i) {
    if (ends[i] != made[i]) {
      ::close(made[i]);
    }
  }
  if (ends[0] < 0 || ends[1] < 0) {
    for (int end : ends) {
      if (end >= 0) {
        ::close(end);
      }
    }
    return false;
  }
  return true;
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

// The reading end of a pipe the program writes into, and what its bytes go to.
struct Reading {
  int fd = -1;
  std::function<void(std::string_view)> feed;
};

// Reads what is there without waiting, at most `most_reads` buffers of it, so that a program that writes
// without a pause can't keep the wait from looking at its end; false once the writers have all gone.
bool ReadAvailable(Reading& reading, int most_reads) {
  char buffer[4096];
  for (int reads = 0; reads < most_reads;) {
    const ssize_t got = ::read(reading.fd, buffer, sizeof buffer);
    if (got > 0) {
      reading.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
      ++reads;
      continue;
    }
    if (got < 0 && errno == EINTR) {
      continue;
    }
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
  return true;
}

// A pipe holds 64 KiB unless its writer made it larger; what the program left there is read up to 1 MiB,
// and nothing a program it started goes on writing.
constexpr int kReadsWhileRunning = 16;
constexpr int kReadsAfterTheEnd = 256;

using Clock = std::chrono::steady_clock;

// Waits for the program while reading its pipes. The pipes are polled with a timeout, so that the end of
// the program is seen even while something it started keeps them open, and so that a passed-on end signal
// gets its grace and then SIGKILL.
int WaitReading(pid_t child, std::vector<Reading>& readings, const PassingOnEndSignals& passing_on) {
  for (Reading& reading : readings) {
    ::fcntl(reading.fd, F_SETFL, ::fcntl(reading.fd, F_GETFL) | O_NONBLOCK);
  }
  std::optional<Clock::time_point> kill_at;
  bool killed = false;
  int status = 0;
  for (;;) {
    const pid_t got = ::waitpid(child, &status, WNOHANG);
    if (got == child || (got < 0 && errno != EINTR)) {
      break;
    }
    if (passing_on.Signal() != 0 && !kill_at) {
      kill_at = Clock::now() + std::chrono::milliseconds(kEndGraceMs);
    }
    if (kill_at && !killed && Clock::now() >= *kill_at) {
      ::kill(-child, SIGKILL);
      killed = true;
    }
    std::vector<pollfd> watched;
    for (const Reading& reading : readings) {
      if (reading.fd >= 0) {
        watched.push_back({reading.fd, POLLIN, 0});
      }
    }
    if (watched.empty() && !passing_on.Active()) {
      // Nothing left to read and no signal to time: the end is simply waited for.
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    ::poll(watched.data(), watched.size(), 100);
    for (Reading& reading : readings) {
      if (reading.fd >= 0 && !ReadAvailable(reading, kReadsWhileRunning)) {
        CloseIfOpen(reading.fd);
      }
    }
  }
  // What the program wrote before it ended is in the pipes now; what comes later is not waited for.
  for (Reading& reading : readings) {
    if (reading.fd >= 0) {
      ReadAvailable(reading, kReadsAfterTheEnd);
      CloseIfOpen(reading.fd);
    }
  }
  return status;
}

// Whether a process of the group still runs. One that has ended but waits for its new parent to collect
// it counts as gone: it does nothing more, and the system's first process may take its time.
bool GroupRuns(pid_t group) {
  if (::kill(-group, 0) != 0) {
    return false;
  }
  DIR* processes = ::opendir("/proc");
  if (!processes) {
    return true;
  }
  bool runs = false;
  while (const dirent* entry = ::readdir(processes)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') {
      continue;
    }
    std::ifstream stat_file(std::string("/proc/") + entry->d_name + "/stat");
    std::string stat_line;
    std::getline(stat_file, stat_line);
    // pid (name) state ppid pgrp ...: the name may hold anything, so the fields are read after its end.
    const std::size_t name_end = stat_line.rfind(')');
    if (name_end == std::string::npos) {
      continue;
    }
    std::istringstream fields(stat_line.substr(name_end + 1));
    char state = 0;
    long parent = 0, process_group = 0;
    if (fields >> state >> parent >> process_group && process_group == group && state != 'Z' &&
        state != 'X') {
      runs = true;
      break;
    }
  }
  ::closedir(processes);
  return runs;
}

// After a passed-on end signal the rest of the program's group gets the same grace, then SIGKILL, and a
// moment more for that to take, so that nothing of the run outlives the launcher.
void EndTheGroup(pid_t group) {
  Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(kEndGraceMs);
  bool killed = false;
  while (GroupRuns(group)) {
    if (Clock::now() >= give_up) {
      if (killed) {
        return;
      }
      ::kill(-group, SIGKILL);
      killed = true;
      give_up = Clock::now() + std::chrono::seconds(1);
    }
    ::poll(nullptr, 0, 20);
  }
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Adds a stream's bytes to the line being held, keeping at most `longest` bytes of each line, and calls
// end_line at each line's end.
template <typename EndLine>
void FeedLineStarts(std::string& held, std::size_t longest, std::string_view bytes, EndLine end_line) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    held.append(piece.substr(0, longest - std::min(held.size(), longest)));
    if (end == std::string_view::npos) {
      return;
    }
    end_line();
    bytes.remove_prefix(end + 1);
  }
}

}  // namespace

std::string PrintableText(std::string_view line, std::size_t longest) {
  if (const std::size_t cr = line.find_last_of('\r'); cr != std::string_view::npos) {
    const std::string_view after = line.substr(cr + 1);
    line = IsBlank(after) ? line.substr(0, cr) : after;
    if (const std::size_t earlier = line.find_last_of('\r'); earlier != std::string_view::npos) {
      line = line.substr(earlier + 1);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == 0x1b) {
      // An escape sequence: ESC [ with parameters up to its final letter, or ESC and one character.
      if (i + 1 < line.size() && line[i + 1] == '[') {
        i += 2;
        while (i < line.size() && !(line[i] >= 0x40 && line[i] <= 0x7e)) {
          ++i;
        }
      } else {
        ++i;
      }
    } else if (c == '\t') {
      text += ' ';
    } else if (c >= 0x80) {
      // A UTF-8 sequence (or any run of bytes beyond ASCII) is one character the box can't draw.
      while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xc0) == 0x80) {
        ++i;
      }
      text += '?';
    } else if (c >= 0x20 && c != 0x7f) {
      text += static_cast<char>(c);
    }
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.size() > longest) {
    text.resize(longest);
    text.erase(text.find_last_not_of(' ') + 1);
  }
  return text;
}

void LastLine::Feed(std::string_view bytes) {
  FeedLineStarts(held_, kLongestKeptLine, bytes, [this] { EndLine(); });
}

void LastLine::Finish() {
  EndLine();
}

void LastLine::EndLine() {
  std::string text = PrintableText(held_, kLongestKeptLine);
  if (!text.empty()) {
    last_ = std::move(text);
  }
  held_.clear();
}

void NoticeReader::Feed(std::string_view bytes) {
  FeedLineStarts(held_, kLongestNotice, bytes, [this] { EndLine(); });
}

void NoticeReader::Finish() {
  EndLine();
}

void NoticeReader::EndLine() {
  std::string text = PrintableText(held_, kLongestNotice);
  if (!text.empty() && notices_.size() < kMostNotices) {
    notices_.push_back(std::move(text));
  }
  held_.clear();
}

LineFilter::LineFilter(KeepErrorLine keep, std::function<void(std::string_view bytes)> write)
    : keep_(std::move(keep)), write_(std::move(write)) {}

void LineFilter::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
    bytes.remove_prefix(piece.size());
    if (passing_long_line_) {
      write_(piece);
      passing_long_line_ = end == std::string_view::npos;
      continue;
    }
    held_.append(piece);
    if (end != std::string_view::npos) {
      if (!keep_ || keep_(std::string_view(held_).substr(0, held_.size() - 1))) {
        write_(held_);
      }
      held_.clear();
    } else if (held_.size() > kLongestHeld) {
      write_(held_);
      held_.clear();
      passing_long_line_ = true;
    }
  }
}

void LineFilter::Finish() {
  if (!held_.empty() && (!keep_ || keep_(held_))) {
    write_(held_);
  }
  held_.clear();
  passing_long_line_ = false;
}

void EndBySignal(int signal_number) {
  ::signal(signal_number, SIG_DFL);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal_number);
}

namespace {

// One run: SpawnAndWait's filter, RunHostProgram's watching and notices.
struct Spawn {
  const HostProgram& program;
  const KeepErrorLine& keep_error_line;
};

HostRun Run(const Spawn& spawn) {
  const HostProgram& program = spawn.program;
  std::cout.flush();
  HostRun run;
  const bool have_stderr = ::fcntl(STDERR_FILENO, F_GETFD) >= 0;
  // Without a standard error of the caller's there is nothing to pass on; a filtered program gets none
  // either, a watched one still has what it says kept.
  const bool pipe_errors = program.errors == ErrorStream::kWatched || (spawn.keep_error_line && have_stderr);
  int errors[2] = {-1, -1};
  int notices[2] = {-1, -1};
  if ((pipe_errors && !MakePipe(errors)) || (program.notices == Notices::kRead && !MakePipe(notices))) {
    run.spawn_error = errno;
    for (int* end : {&errors[0], &errors[1], &notices[0], &notices[1]}) {
      CloseIfOpen(*end);
    }
    return run;
  }
  std::map<std::string, std::string> environment = program.environment;
  if (notices[1] >= 0) {
    environment[std::string(kNoticeVariable)] = std::to_string(kNoticeDescriptor);
  }
  std::vector<std::string> argv_texts = program.arguments;
  std::vector<std::string> env_texts = MergedEnvironment(environment);
  std::vector<char*> argv = PointersTo(argv_texts);
  std::vector<char*> envp = PointersTo(env_texts);
  // The program gets the terminal's break key back: the launcher ignores it for itself only, the way it
  // hands its interrupt vectors back to DOS around a run. The same for a write to a closed pipe, which the
  // launcher ignores for its own output: an ignored signal would stay ignored in the program.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  sigset_t no_mask;
  sigemptyset(&no_mask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &no_mask);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (program.end_signals == EndSignals::kPassOn) {
    posix_spawnattr_setpgroup(&attributes, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  posix_spawnattr_setflags(&attributes, flags);
  posix_spawn_file_actions_t file_actions;
  posix_spawn_file_actions_init(&file_actions);
  if (errors[1] >= 0) {
    posix_spawn_file_actions_adddup2(&file_actions, errors[1], STDERR_FILENO);
  }
  // The notice pipe's writing end is the one end the program inherits, at its fixed number. Put there by
  // dup2 it loses close-on-exec; where it lies at that number already, dup2 would do nothing, so its flag
  // is cleared here instead (the launcher is single-threaded: no other program is started while it is so).
  if (notices[1] == kNoticeDescriptor) {
    ::fcntl(notices[1], F_SETFD, 0);
  } else if (notices[1] >= 0) {
    posix_spawn_file_actions_adddup2(&file_actions, notices[1], kNoticeDescriptor);
  }
  std::fflush(nullptr);
  PassingOnEndSignals passing_on(program.end_signals);
  pid_t child = 0;
  const int error =
      posix_spawn(&child, program.path.c_str(), &file_actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&file_actions);
  posix_spawnattr_destroy(&attributes);
  CloseIfOpen(errors[1]);
  CloseIfOpen(notices[1]);
  if (error != 0) {
    CloseIfOpen(errors[0]);
    CloseIfOpen(notices[0]);
    run.spawn_error = error;
    return run;
  }
  run.started = true;
  passing_on.Started(child);

  // A write to the caller's standard error once it is gone must not end the caller; the rest is still
  // read, so that the program never blocks on a full pipe.
  struct sigaction previous_pipe {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previous_pipe);
  bool writable = have_stderr;
  LineFilter filter(spawn.keep_error_line, [&writable](std::string_view bytes) {
    writable = writable && WriteAll(STDERR_FILENO, bytes);
  });
  LastLine last_line;
  NoticeReader notice_reader;
  std::vector<Reading> readings;
  if (errors[0] >= 0) {
    readings.push_back({errors[0], [&](std::string_view bytes) {
                          filter.Feed(bytes);
                          last_line.Feed(bytes);
                        }});
  }
  if (notices[0] >= 0) {
    readings.push_back({notices[0], [&](std::string_view bytes) { notice_reader.Feed(bytes); }});
  }
  const int status = WaitReading(child, readings, passing_on);
  filter.Finish();
  last_line.Finish();
  notice_reader.Finish();
  ::sigaction(SIGPIPE, &previous_pipe, nullptr);

  run.end_signal = passing_on.Signal();
  if (run.end_signal != 0) {
    EndTheGroup(child);
  }
  if (WIFEXITED(status)) {
    run.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    run.term_signal = WTERMSIG(status);
    run.exit_status = 128 + WTERMSIG(status);  // as a shell reports a program a signal ended
  }
  if (program.errors == ErrorStream::kWatched) {
    run.last_error_line = last_line.Text();
  }
  run.notices = notice_reader.Notices();
  return run;
}

}  // namespace

HostRun SpawnAndWait(const std::string& path, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment, EndSignals end_signals,
                     const KeepErrorLine& keep_error_line) {
  const HostProgram program{path,          arguments, environment, end_signals, ErrorStream::kInherited,
                            Notices::kNone};
  return Run({program, keep_error_line});
}

HostRun RunHostProgram(const HostProgram& program) {
  return Run({program, nullptr});
}

std::string SignalName(int signal_number) {
  const char* name = ::strsignal(signal_number);
  return name ? name : "signal " + std::to_string(signal_number);
}

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return {};
}

}  // namespace tolvex

#include "platform/host/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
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
volatile pid_t g_waited_child = 0;

void PassOn(int signal_number) {
  g_end_signal = signal_number;
  if (g_waited_child > 0) {
    ::kill(g_waited_child, signal_number);
  }
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};

// Catches the end signals for the time of one run and puts the launcher's own handling back afterwards.
class PassingOnEndSignals {
 public:
  explicit PassingOnEndSignals(EndSignals mode) : active_(mode == EndSignals::kPassOn) {
    if (!active_) {
      return;
    }
    g_end_signal = 0;
    g_waited_child = 0;
    struct sigaction pass_on {};
    pass_on.sa_handler = PassOn;
    sigemptyset(&pass_on.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
      ::sigaction(kEndSignals[i], nullptr, &previous_[i]);
      if (previous_[i].sa_handler != SIG_IGN) {
        ::sigaction(kEndSignals[i], &pass_on, nullptr);
      }
    }
  }
  ~PassingOnEndSignals() {
    if (active_) {
      for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        ::sigaction(kEndSignals[i], &previous_[i], nullptr);
      }
      g_waited_child = 0;
    }
  }
  void Started(pid_t child) {
    if (active_) {
      g_waited_child = child;
      // A signal that came while the program was being started found no one to pass it to.
      if (g_end_signal != 0) {
        ::kill(child, g_end_signal);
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

// Passes the program's standard error on through the filter until every writer has closed the pipe.
// Once the caller's own standard error is gone, the rest is still read, so that the program never blocks
// on a full pipe; a write to a closed pipe must then not end the caller either.
void ForwardErrors(int from, const KeepErrorLine& keep) {
  struct sigaction previous {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previous);
  bool writable = true;
  LineFilter filter(
      keep, [&writable](std::string_view bytes) { writable = writable && WriteAll(STDERR_FILENO, bytes); });
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    filter.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  filter.Finish();
  ::sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace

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

HostRun SpawnAndWait(const std::string& path, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment, EndSignals end_signals,
                     const KeepErrorLine& keep_error_line) {
  std::cout.flush();
  std::vector<std::string> argv_texts = arguments;
  std::vector<std::string> env_texts = MergedEnvironment(environment);
  std::vector<char*> argv = PointersTo(argv_texts);
  std::vector<char*> envp = PointersTo(env_texts);
  HostRun run;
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
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  // The pipe's ends are closed on exec, so that only the program's standard error holds the writing end.
  int errors[2] = {-1, -1};
  posix_spawn_file_actions_t file_actions;
  posix_spawn_file_actions_init(&file_actions);
  // Without a standard error of the caller's there is nothing to pass on; the program gets none either.
  if (keep_error_line && ::fcntl(STDERR_FILENO, F_GETFD) >= 0) {
    if (::pipe2(errors, O_CLOEXEC) != 0) {
      run.spawn_error = errno;
      posix_spawn_file_actions_destroy(&file_actions);
      posix_spawnattr_destroy(&attributes);
      return run;
    }
    posix_spawn_file_actions_adddup2(&file_actions, errors[1], STDERR_FILENO);
  }
  std::fflush(nullptr);
  PassingOnEndSignals passing_on(end_signals);
  pid_t child = 0;
  const int error = posix_spawn(&child, path.c_str(), &file_actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&file_actions);
  posix_spawnattr_destroy(&attributes);
  if (errors[1] >= 0) {
    ::close(errors[1]);
  }
  if (error != 0) {
    if (errors[0] >= 0) {
      ::close(errors[0]);
    }
    run.spawn_error = error;
    return run;
  }
  run.started = true;
  passing_on.Started(child);
  if (errors[0] >= 0) {
    ForwardErrors(errors[0], keep_error_line);
    ::close(errors[0]);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      run.end_signal = passing_on.Signal();
      return run;
    }
  }
  run.end_signal = passing_on.Signal();
  if (WIFEXITED(status)) {
    run.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    run.exit_status = 128 + WTERMSIG(status);  // as a shell reports a program a signal ended
  }
  return run;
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

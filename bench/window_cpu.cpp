// The real program under X (run it under tests/window/with_xvfb.sh when there is no display): the
// launcher started in an empty folder of its own; the time until its window is viewable and until its first
// frame shows in it; its main screen left alone for 30 s, then the pointer moved over its window 400 times a
// second for 5 s, as a quick hand on a mouse does, and as long with the left button held over the logo,
// where a drag changes nothing. The program is
// build/tolvex, or the one TOLVEX_PROGRAM names (to measure an older build with the same benchmark).
// TOLVEX_BENCH_WORKDIR=DIR starts it in DIR instead (a folder of a million files, say), from a copy of the
// program put there for the run: the launcher looks for its own name in its own folder too.
// cpu_percent is the program's CPU time (all its threads, read through its process CPU clock) over the wall
// time, in percent of one core; the X server's own work is not in it. wakeups_per_s counts the times its
// threads left the processor (/proc's context switches), which an idle program does once per wake-up.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/sdl/letterbox.h"

extern char** environ;

namespace tolvex {
namespace {

using Clock = std::chrono::steady_clock;

std::string ProgramPath() {
  const char* chosen = std::getenv("TOLVEX_PROGRAM");
  return chosen != nullptr && *chosen != '\0' ? chosen : TOLVEX_PROGRAM;
}

std::optional<Window> ViewableWindowNamed(Display* display, const char* name) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return std::nullopt;
  }
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* window_name = nullptr;
    XWindowAttributes attributes{};
    if (XFetchName(display, children[i], &window_name) != 0 && window_name != nullptr) {
      if (std::string(window_name) == name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found = children[i];
      }
      XFree(window_name);
    }
  }
  if (children != nullptr) {
    XFree(children);
  }
  return found;
}

// The launcher's window, looked for every poll until it is viewable or the deadline has passed.
std::optional<Window> WaitForWindow(Display* display, Clock::time_point deadline,
                                    std::chrono::milliseconds poll) {
  std::optional<Window> window;
  while (!(window = ViewableWindowNamed(display, "Tolvex")) && Clock::now() < deadline) {
    std::this_thread::sleep_for(poll);
  }
  return window;
}

// The launcher in a fresh folder of its own, its output thrown away; ended (and its folder removed) on
// destruction. In the folder TOLVEX_BENCH_WORKDIR names it runs as a copy put there, which goes again at
// the end; the folder stays. A tolvex already in that folder is not ours to replace or remove: with one
// there (a run that was killed leaves its copy) nothing is started.
class RunningLauncher {
 public:
  RunningLauncher() {
    std::string program = ProgramPath();
    const char* workdir = std::getenv("TOLVEX_BENCH_WORKDIR");
    if (workdir != nullptr && *workdir != '\0') {
      folder_ = workdir;
      copy_ = folder_ / "tolvex";
      std::error_code error;
      if (!std::filesystem::copy_file(program, copy_, error)) {
        failure_ = "could not copy the program to " + copy_.string() + " (is one there already?)";
        copy_.clear();
        return;
      }
      program = copy_.string();
    } else {
      std::string pattern = (std::filesystem::temp_directory_path() / "tolvex-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) {
        failure_ = "could not make a folder for the program";
        return;
      }
      folder_ = pattern;
      own_folder_ = true;
    }
    started_at_ = Clock::now();
    pid_ = ::fork();
    if (pid_ < 0) {
      failure_ = "could not start the program";
    }
    if (pid_ == 0) {
      if (::chdir(folder_.c_str()) != 0 || std::freopen("/dev/null", "w", stdout) == nullptr ||
          std::freopen("/dev/null", "w", stderr) == nullptr) {
        ::_exit(127);
      }
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~RunningLauncher() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (own_folder_) {
      std::filesystem::remove_all(folder_, ignored);
    } else if (!copy_.empty()) {
      std::filesystem::remove(copy_, ignored);
    }
  }
  RunningLauncher(const RunningLauncher&) = delete;
  RunningLauncher& operator=(const RunningLauncher&) = delete;

  bool Started() const { return pid_ > 0; }
  // Why it was not started.
  const std::string& Failure() const { return failure_; }
  // Just before the program's process was made, once its folder was ready.
  Clock::time_point StartedAt() const { return started_at_; }

  // Times any of the program's threads gave up or lost the processor so far: each wake-up of an idle
  // program ends in one.
  long ContextSwitches() const {
    long total = 0;
    std::error_code ignored;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", ignored)) {
      std::ifstream status(task.path() / "status");
      std::string line;
      while (std::getline(status, line)) {
        if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:")) {
          total += std::stol(line.substr(line.find(':') + 1));
        }
      }
    }
    return total;
  }

  // CPU time of all the program's threads so far.
  double CpuSeconds() const {
    clockid_t clock = 0;
    timespec spent{};
    if (::clock_getcpuclockid(pid_, &clock) != 0 || ::clock_gettime(clock, &spent) != 0) {
      return 0;
    }
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
  }

 private:
  std::filesystem::path folder_;
  bool own_folder_ = false;
  std::filesystem::path copy_;
  Clock::time_point started_at_ = Clock::now();
  pid_t pid_ = -1;
  std::string failure_;
};

struct Session {
  Display* display = nullptr;
  Window window = 0;
  int width = 0;
  int height = 0;
};

// Starts waiting for the window, then lets the main screen settle for a second.
bool OpenSession(benchmark::State& state, const RunningLauncher& launcher, Session& session) {
  session.display = XOpenDisplay(nullptr);
  if (session.display == nullptr) {
    state.SkipWithError("no X display: run under tests/window/with_xvfb.sh");
    return false;
  }
  if (!launcher.Started()) {
    state.SkipWithError(launcher.Failure().c_str());
    return false;
  }
  const std::optional<Window> window =
      WaitForWindow(session.display, Clock::now() + std::chrono::seconds(20), std::chrono::milliseconds(5));
  if (!window) {
    state.SkipWithError("no Tolvex window appeared");
    return false;
  }
  session.window = *window;
  XWindowAttributes attributes{};
  XGetWindowAttributes(session.display, session.window, &attributes);
  session.width = attributes.width;
  session.height = attributes.height;
  // The pointer starts in a corner of the screen, away from the window.
  XWarpPointer(session.display, None, DefaultRootWindow(session.display), 0, 0, 0, 0, 0, 0);
  XFlush(session.display);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  return true;
}

void CloseSession(Session& session) {
  if (session.display != nullptr) {
    XCloseDisplay(session.display);
  }
}

// Starts the launcher, lets `activity` act on its window and records the launcher's own share of a core
// meanwhile; the activity gives back how many things it did, counted per second when not zero.
template <typename Activity>
void MeasureLauncherCpu(benchmark::State& state, const char* done_per_s, Activity activity) {
  for (auto _ : state) {
    const RunningLauncher launcher;
    Session session;
    if (!OpenSession(state, launcher, session)) {
      CloseSession(session);
      return;
    }
    const double cpu_start = launcher.CpuSeconds();
    const long switches_start = launcher.ContextSwitches();
    const auto start = Clock::now();
    const int done = activity(session, start);
    const double cpu_s = launcher.CpuSeconds() - cpu_start;
    const long switches = launcher.ContextSwitches() - switches_start;
    const double wall_s = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["cpu_percent"] = 100.0 * cpu_s / wall_s;
    state.counters["wakeups_per_s"] = static_cast<double>(switches) / wall_s;
    if (done_per_s != nullptr) {
      state.counters[done_per_s] = done / wall_s;
    }
    CloseSession(session);
  }
}

// The colour the window shows at the middle of its picture, read back from the X server (0 until something
// is drawn there: the window has no background of its own before the program's first frame).
unsigned long MiddlePixel(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) {
    return 0;
  }
  XImage* image =
      XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return 0;
  }
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
  XDestroyImage(image);
  return pixel;
}

// From the start of the program: its window viewable, then its first frame there (the middle of the picture
// no longer black), polled every millisecond.
void BM_FirstVisibleFrame(benchmark::State& state) {
  for (auto _ : state) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
      state.SkipWithError("no X display: run under tests/window/with_xvfb.sh");
      return;
    }
    const RunningLauncher launcher;
    if (!launcher.Started()) {
      XCloseDisplay(display);
      state.SkipWithError(launcher.Failure().c_str());
      return;
    }
    const auto start = launcher.StartedAt();
    const auto deadline = start + std::chrono::seconds(20);
    const std::optional<Window> window = WaitForWindow(display, deadline, std::chrono::milliseconds(1));
    const auto viewable = Clock::now();
    while (window && MiddlePixel(display, *window) == 0 && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto shown = Clock::now();
    XCloseDisplay(display);
    if (!window || shown >= deadline) {
      state.SkipWithError("no Tolvex frame appeared");
      return;
    }
    const auto ms = [start](Clock::time_point at) {
      return std::chrono::duration<double, std::milli>(at - start).count();
    };
    state.counters["viewable_ms"] = ms(viewable);
    state.counters["first_frame_ms"] = ms(shown);
  }
}
BENCHMARK(BM_FirstVisibleFrame)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleMainScreen(benchmark::State& state) {
  MeasureLauncherCpu(state, nullptr, [](Session&, Clock::time_point) {
    std::this_thread::sleep_for(std::chrono::seconds(30));
    return 0;
  });
}
BENCHMARK(BM_IdleMainScreen)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// An ellipse in window coordinates.
struct Round {
  double centre_x = 0;
  double centre_y = 0;
  double radius_x = 0;
  double radius_y = 0;
};

// The pointer goes round the ellipse, one step every 2.5 ms for 5 s; gives the number of moves.
int MovePointerRound(Session& session, Clock::time_point start, const Round& round) {
  constexpr double kMovesPerSecond = 400;
  constexpr double kSeconds = 5;
  int moves = 0;
  for (; moves < kMovesPerSecond * kSeconds; ++moves) {
    const double angle = moves * 0.05;
    const int x = static_cast<int>(round.centre_x + round.radius_x * std::cos(angle));
    const int y = static_cast<int>(round.centre_y + round.radius_y * std::sin(angle));
    XWarpPointer(session.display, None, session.window, 0, 0, 0, 0, x, y);
    XFlush(session.display);
    std::this_thread::sleep_until(
        start + std::chrono::microseconds(static_cast<int64_t>((moves + 1) * 1e6 / kMovesPerSecond)));
  }
  return moves;
}

void BM_PointerMoves400PerSecond(benchmark::State& state) {
  MeasureLauncherCpu(state, "moves_per_s", [](Session& session, Clock::time_point start) {
    const Round round{session.width * 0.5, session.height * 0.5, session.width * 0.3, session.height * 0.3};
    return MovePointerRound(session, start, round);
  });
}
BENCHMARK(BM_PointerMoves400PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The left button pressed or released through xdotool, which holds it down through the X server's test
// extension as a hand does (Xlib alone moves the pointer but presses nothing). False when that failed.
bool LeftButton(const char* action) {
  std::string program = "xdotool";
  std::string verb = action;
  std::string button = "1";
  char* arguments[] = {program.data(), verb.data(), button.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    return false;
  }
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A drag over the logo at the top of the screen, outside every window, button and slider: the program
// reads every move and has nothing to change. The left button is pressed there, the pointer goes round an
// ellipse in the logo's band (screen rows 12 to 60 of 480) as for the moves above, then the button is let go.
void BM_DragOverWindow(benchmark::State& state) {
  MeasureLauncherCpu(state, "moves_per_s", [&state](Session& session, Clock::time_point start) {
    const PictureRect picture = FitPicture(session.width, session.height);
    const double scale = static_cast<double>(picture.width) / kScreenWidth;
    const Round round{picture.x + 320 * scale, picture.y + 36 * scale, 260 * scale, 24 * scale};
    XWarpPointer(session.display, None, session.window, 0, 0, 0, 0,
                 static_cast<int>(round.centre_x + round.radius_x), static_cast<int>(round.centre_y));
    XSync(session.display, False);
    if (!LeftButton("mousedown")) {
      state.SkipWithError("xdotool could not press the left button");
      return 0;
    }
    const int moves = MovePointerRound(session, start, round);
    LeftButton("mouseup");
    return moves;
  });
}
BENCHMARK(BM_DragOverWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace tolvex

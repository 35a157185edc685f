// The real program under X (run it under tests/window/with_xvfb.sh when there is no display): the
// launcher started in an empty folder of its own; the time until its window is viewable and until its first
// frame shows in it; its main screen left alone for 30 s, then the pointer moved over its window 400 times a
// second for 5 s, as a quick hand on a mouse does. The program is
// build/tolvex, or the one TOLVEX_PROGRAM names (to measure an older build with the same benchmark).
// cpu_percent is the program's CPU time (all its threads, read through its process CPU clock) over the wall
// time, in percent of one core; the X server's own work is not in it. wakeups_per_s counts the times its
// threads left the processor (/proc's context switches), which an idle program does once per wake-up.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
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
// destruction.
class RunningLauncher {
 public:
  RunningLauncher() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvex-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      return;
    }
    folder_ = pattern;
    const std::string program = ProgramPath();
    pid_ = ::fork();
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
    std::filesystem::remove_all(folder_, ignored);
  }
  RunningLauncher(const RunningLauncher&) = delete;
  RunningLauncher& operator=(const RunningLauncher&) = delete;

  bool Started() const { return pid_ > 0; }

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
  pid_t pid_ = -1;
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
    state.SkipWithError("the program could not be started");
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
    const auto start = Clock::now();
    const RunningLauncher launcher;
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

// The pointer goes round an ellipse inside the window, one step every 2.5 ms.
void BM_PointerMoves400PerSecond(benchmark::State& state) {
  constexpr double kMovesPerSecond = 400;
  constexpr double kSeconds = 5;
  MeasureLauncherCpu(state, "moves_per_s", [&](Session& session, Clock::time_point start) {
    int moves = 0;
    for (; moves < kMovesPerSecond * kSeconds; ++moves) {
      const double angle = moves * 0.05;
      const int x = static_cast<int>(session.width * (0.5 + 0.3 * std::cos(angle)));
      const int y = static_cast<int>(session.height * (0.5 + 0.3 * std::sin(angle)));
      XWarpPointer(session.display, None, session.window, 0, 0, 0, 0, x, y);
      XFlush(session.display);
      std::this_thread::sleep_until(
          start + std::chrono::microseconds(static_cast<int64_t>((moves + 1) * 1e6 / kMovesPerSecond)));
    }
    return moves;
  });
}
BENCHMARK(BM_PointerMoves400PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace tolvex

// The real window under an X server (run it under tests/window/with_xvfb.sh when there is no display):
// a whole present (conversion, scaling into the 2x window, the window system's copy) with each SDL
// renderer, how long opening the window takes with each, and how busy an idle launcher keeps the CPU.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "platform/sdl/sdl_machine.h"

namespace tolvex {
namespace {

bool HaveDisplay(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("no DISPLAY: run under tests/window/with_xvfb.sh");
    return false;
  }
  return true;
}

double ThreadsOfThisProcess() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "Threads:") {
      double threads = 0;
      status >> threads;
      return threads;
    }
  }
  return 0;
}

SdlMachineOptions RendererOf(const benchmark::State& state) {
  SdlMachineOptions options;
  options.accelerated_renderer = state.range(0) != 0;
  return options;
}

void DrawTestPicture(Machine& machine) {
  Raster& screen = machine.Screen();
  for (int y = 0; y < kScreenHeight; y += 8) {
    screen.SetFillStyle(kSolidFill, static_cast<uint8_t>((y / 8) & 15));
    screen.Bar(0, y, 639, y + 7);
  }
  machine.ShowPointer();
  machine.Mouse().MoveTo(320, 240);
}

// Argument 0: the software renderer; 1: the accelerated one.
void BM_WholePresent(benchmark::State& state) {
  if (!HaveDisplay(state)) {
    return;
  }
  SdlMachine machine(MachineSetup{}, RendererOf(state));
  if (!machine.InitGraph()) {
    state.SkipWithError("the window did not open");
    return;
  }
  DrawTestPicture(machine);
  machine.PresentPending();
  uint8_t colour = 0;
  for (auto _ : state) {
    machine.Screen().PutPixel(0, 0, ++colour & 15);
    machine.PresentPending();
  }
  state.counters["threads"] = ThreadsOfThisProcess();
}
BENCHMARK(BM_WholePresent)
    ->ArgName("accelerated")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_OpenWindow(benchmark::State& state) {
  if (!HaveDisplay(state)) {
    return;
  }
  double threads = 0;
  for (auto _ : state) {
    SdlMachine machine(MachineSetup{}, RendererOf(state));
    if (!machine.InitGraph()) {
      state.SkipWithError("the window did not open");
      return;
    }
    DrawTestPicture(machine);
    machine.PresentPending();
    threads = ThreadsOfThisProcess();
  }
  state.counters["threads"] = threads;
}
BENCHMARK(BM_OpenWindow)
    ->ArgName("accelerated")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The launcher's main loop with nobody at the keyboard, for 5 s: each pass reads the mouse and the clock
// (the double-click detector) and tests the keyboard, as the toolkit's event poll does.
// cpu_percent is the process's CPU time (all its threads) over the wall time, in percent of one core.
void BM_IdleCpu(benchmark::State& state) {
  if (!HaveDisplay(state)) {
    return;
  }
  SdlMachine machine(MachineSetup{}, RendererOf(state));
  if (!machine.InitGraph()) {
    state.SkipWithError("the window did not open");
    return;
  }
  DrawTestPicture(machine);
  double cpu_percent = 0;
  double passes = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {  // let the first frames and window events settle
      machine.ReadMouse();
    }
    const std::clock_t cpu_start = std::clock();
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(5);
    passes = 0;
    while (std::chrono::steady_clock::now() < end) {
      machine.ReadMouse();
      benchmark::DoNotOptimize(machine.TimeOfDay());
      machine.KeyWaiting();
      ++passes;
    }
    const double cpu_s = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    const double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu_percent = 100.0 * cpu_s / wall_s;
  }
  state.counters["cpu_percent"] = cpu_percent;
  state.counters["passes_per_s"] = passes / 5;
}
BENCHMARK(BM_IdleCpu)->ArgName("accelerated")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tolvex

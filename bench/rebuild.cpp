// The launcher's full screen rebuild on the headless machine: dark palette, background, logo tiles, the
// main screen, working palette; what start-up and every return from the emulator do.
#include <benchmark/benchmark.h>

#include "gui/start.h"
#include "launcher/run_launcher.h"
#include "platform/headless/headless_machine.h"
#include "screen/launcher_context.h"
#include "screen/main_screen.h"

namespace tolvex {
namespace {

void FullRebuild(benchmark::State& state) {
  HeadlessMachine machine{MachineSetup{}};
  Gui gui(machine);
  InitGuiTables(gui);
  Launcher launcher(gui);
  StartLauncher(launcher);
  for (auto _ : state) {
    RebuildScreen(launcher);
    benchmark::DoNotOptimize(machine.Screen().Pixels());
  }
}
BENCHMARK(FullRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvex

// Start-up in a big working folder: the launcher's own start (its three files looked up and read, the
// main screen built) on the headless machine, the program's own DOS path worked out first as the real
// program does, with the program itself in that same folder. The folder holds 0, 100,000 or 1,000,000
// empty files besides the program (made under TMPDIR, so TMPDIR=/dev/shm measures tmpfs); the start in the
// empty folder is the floor the others are held to.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_folder.h"
#include "gui/start.h"
#include "launcher/run_launcher.h"
#include "platform/headless/headless_machine.h"
#include "screen/launcher_context.h"

namespace tolvex {
namespace {

// A folder of files named as a big folder of images is (kept 8.3 names), and the program, as
// DIR/files-N when kept.
class WorkingFolder {
 public:
  explicit WorkingFolder(int files) : folder_("files-" + std::to_string(files)) {
    if (folder_.Complete()) {
      return;
    }
    for (int i = 0; i < files; ++i) {
      folder_.Make("G" + std::to_string((i * 7919) % files) + ".ROM", "");
    }
    folder_.Make("tolvex", "", 0755);
    folder_.MarkComplete();
  }
  const std::string& path() const { return folder_.path(); }

 private:
  BenchFolder folder_;
};

// One folder of each size for the whole run.
const WorkingFolder& FolderOf(int files) {
  static std::map<int, std::unique_ptr<WorkingFolder>> folders;
  auto& folder = folders[files];
  if (!folder) {
    folder = std::make_unique<WorkingFolder>(files);
  }
  return *folder;
}

void StartInFolder(benchmark::State& state) {
  const WorkingFolder& folder = FolderOf(static_cast<int>(state.range(0)));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  for (auto _ : state) {
    MachineSetup setup;
    setup.own_path = DosView(setup.drives).DosPathOf(folder.path() + "/tolvex").value_or("");
    HeadlessMachine machine(std::move(setup));
    Gui gui(machine);
    InitGuiTables(gui);
    Launcher launcher(gui);
    StartLauncher(launcher);
    benchmark::DoNotOptimize(machine.Screen().Pixels());
  }
  std::filesystem::current_path(previous);
}
BENCHMARK(StartInFolder)->Arg(0)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex

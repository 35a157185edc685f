// ScanDirectory over a folder of 1,500 entries, as the file selector reads it: the drives, the
// sub-directories (each one's attributes asked for), the matching files, the rows built and sorted. The
// list stops at 1,001 entries; the GUI is not up, so no message box waits.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/directory_scan.h"
#include "gui/start.h"
#include "platform/headless/headless_machine.h"

namespace tolvex {
namespace {

class BigFolder {
 public:
  BigFolder(int files, int directories) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvex-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("mkdtemp failed");
    }
    root_ = pattern;
    const auto big = root_ / "BIG";
    std::filesystem::create_directories(big);
    // Names in no particular order, so that the sort has work to do.
    for (int i = 0; i < files; ++i) {
      std::ofstream(big / ("G" + std::to_string((i * 7919) % 100000) + ".ROM")) << "ROM";
    }
    for (int i = 0; i < directories; ++i) {
      std::filesystem::create_directories(big / ("D" + std::to_string((i * 7919) % 100000)));
    }
  }
  ~BigFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::string str() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

void Scan(benchmark::State& state, DrivesAndDirectories drives) {
  const BigFolder folder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  MachineSetup setup;
  setup.drives.Clear();
  setup.drives.Map('C', folder.str());
  HeadlessMachine machine(setup);
  Gui gui(machine);
  InitGuiTables(gui);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ScanDirectory(gui, "C:\\BIG\\*.ROM", Labels::No, drives));
  }
  state.counters["listed"] = gui.FileListLast + 1;
}

void LauncherFlags(benchmark::State& state) {
  Scan(state, DrivesAndDirectories::Yes);
}
void FilesOnly(benchmark::State& state) {
  Scan(state, DrivesAndDirectories::No);
}

// 1,500 entries: all files; files and sub-directories mixed; and 1,000 files, which the list holds whole.
BENCHMARK(LauncherFlags)->Args({1500, 0})->Args({1200, 300})->Args({1000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(FilesOnly)->Args({1500, 0})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex

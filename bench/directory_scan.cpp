// ScanDirectory as the file selector reads a folder: the drives, the sub-directories, the matching files,
// the rows built and sorted. The list stops at 1,001 entries; the GUI is not up, so no message box waits.
// Warm: the same folder scanned again and again by one machine, whose folder cache then holds its names.
// Cold: each pass scans a folder made and filled just before it, with a machine (and folder cache) of its
// own, as the selector's first look at a folder is. The folder is left alone for a moment first: a folder
// that changed within the last tenth of a second is read again at each look, which is the folder cache
// being careful with a folder that is still being written, not what opening a folder of images costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/selector_machine.h"
#include "tests/archive_files.h"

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
      const std::string name = (big / ("G" + std::to_string((i * 7919) % files) + ".ROM")).string();
      const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || ::write(fd, "ROM", 3) != 3 || ::close(fd) != 0) {
        throw std::runtime_error("could not write " + name);
      }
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
  SelectorMachine selector(folder.str());
  Gui& gui = selector.gui();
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

// The ROM selector's scan: the same, and then the zip and gzip files that hold one ROM, each zip's central
// directory and each gzip header read at every scan. The folder holds 500 ROMs and the given number of
// zipped and of gzipped ones.
void LauncherFlagsWithArchives(benchmark::State& state) {
  const BigFolder folder(500, 0);
  const int archives = static_cast<int>(state.range(0));
  const std::filesystem::path big = std::filesystem::path(folder.str()) / "BIG";
  for (int i = 0; i < archives; ++i) {
    tests::WriteZip(big / ("Z" + std::to_string(i) + ".ZIP"), {{"game.rom", std::string(16384, 'Z')}});
    std::ofstream(big / ("Gzipped " + std::to_string(i) + ".rom.gz"), std::ios::binary)
        << tests::GzipBytes(std::string(16384, 'G'), "game.rom");
  }
  SelectorMachine selector(folder.str());
  Gui& gui = selector.gui();
  const LaterFiles later = selector.RomArchives();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ScanDirectory(gui, "C:\\BIG\\*.ROM", Labels::No, DrivesAndDirectories::Yes, &later));
  }
  state.counters["listed"] = gui.FileListLast + 1;
}
BENCHMARK(LauncherFlagsWithArchives)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void ColdLauncherFlags(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  int listed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      const BigFolder folder(files, 0);
      SelectorMachine selector(folder.str());
      Gui& gui = selector.gui();
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      state.ResumeTiming();
      benchmark::DoNotOptimize(ScanDirectory(gui, "C:\\BIG\\*.ROM", Labels::No, DrivesAndDirectories::Yes));
      state.PauseTiming();
      listed = gui.FileListLast + 1;
    }
    state.ResumeTiming();
  }
  state.counters["listed"] = listed;
}

// Making the folders takes far longer than scanning them, so the passes are counted.
BENCHMARK(ColdLauncherFlags)->Arg(1500)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(ColdLauncherFlags)->Arg(10000)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(ColdLauncherFlags)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The yardstick of the big folder's budget: find reading the same folder's sizes and modes, as a program
// that does nothing but list it would.
void FindSizesAndModes(benchmark::State& state) {
  const BigFolder folder(static_cast<int>(state.range(0)), 0);
  const std::string command = "find " + folder.str() + "/BIG -maxdepth 1 -printf '%s %m\\n' >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("find failed");
      break;
    }
  }
}

BENCHMARK(FindSizesAndModes)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex

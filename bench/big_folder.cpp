// The file selector opening a big folder, against its floor: the scan the ROM selector makes (drives,
// sub-directories, the matching files, the rows built and sorted, the list full at 1,001 entries) of a
// folder of 10,000, 100,000 or 1,000,000 files, with a machine and folder cache of its own as a first look
// is, beside `ls -f DIR | wc -l` naming the same folder. Both find the folder in the kernel's cache, as
// every look after the first does. The counters:
// - ns_per_entry: the scan's time over the folder's entries, which stays flat when the scan does;
// - held_per_entry: the heap the scan leaves in use while the selector shows the folder, over the
//   folder's entries (a folder small enough for the folder cache stays in it);
// - peak_per_entry: the most the heap held during the scan, less the bytes of the names themselves
//   (raw_name_bytes), over the folder's entries.
// The folders are made under TMPDIR (so TMPDIR=/dev/shm measures tmpfs); with TOLVEX_BENCH_FOLDERS=DIR
// they are made there once and kept for later runs.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "bench/bench_folder.h"
#include "bench/selector_machine.h"

namespace {

// Every allocation of the program is counted, with the size it asked for, so that what the scan holds
// is known to the byte and not to the page.
std::atomic<std::int64_t> heap_in_use{0};
std::atomic<std::int64_t> heap_peak{0};

void Count(std::int64_t size) {
  const std::int64_t now = heap_in_use += size;
  std::int64_t peak = heap_peak.load();
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
  }
}

// Each block has its size in front of it, in a head as big as its alignment.
void* Counted(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
  void* block = std::aligned_alloc(alignment, (size + 2 * alignment - 1) / alignment * alignment);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  *static_cast<std::size_t*>(block) = size;
  Count(static_cast<std::int64_t>(size));
  return static_cast<char*>(block) + alignment;
}

void Uncounted(void* pointer, std::size_t alignment = alignof(std::max_align_t)) {
  if (pointer != nullptr) {
    void* block = static_cast<char*>(pointer) - alignment;
    Count(-static_cast<std::int64_t>(*static_cast<std::size_t*>(block)));
    std::free(block);
  }
}

}  // namespace

void* operator new(std::size_t size) {
  return Counted(size);
}
void* operator new[](std::size_t size) {
  return Counted(size);
}
void operator delete(void* pointer) noexcept {
  Uncounted(pointer);
}
void operator delete[](void* pointer) noexcept {
  Uncounted(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  Uncounted(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  Uncounted(pointer);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return Counted(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer, std::align_val_t alignment) noexcept {
  Uncounted(pointer, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer, std::size_t, std::align_val_t alignment) noexcept {
  Uncounted(pointer, static_cast<std::size_t>(alignment));
}

namespace tolvex {
namespace {

// How the files of a big folder are named: as DOS names them already, or as a collection of images
// mostly is, long names with blanks that DOS gives aliases of a few big families (GAME12~1.ROM ...).
enum class Names : int { kShort = 0, kLong = 1 };

// A folder BIG of files named in no particular order, as DIR/selector-N or DIR/long-N when kept.
class BigFolder {
 public:
  BigFolder(int files, Names names)
      : names_(names), folder_((names == Names::kShort ? "selector-" : "long-") + std::to_string(files)) {
    for (int i = 0; i < files; ++i) {
      raw_name_bytes_ += static_cast<std::int64_t>(Name(i, files).size());
    }
    if (folder_.Complete()) {
      return;
    }
    std::filesystem::create_directories(folder_.path() + "/BIG");
    for (int i = 0; i < files; ++i) {
      folder_.Make("BIG/" + Name(i, files), "ROM");
    }
    folder_.MarkComplete();
  }
  const std::string& root() const { return folder_.path(); }
  std::int64_t raw_name_bytes() const { return raw_name_bytes_; }

 private:
  std::string Name(int i, int files) const {
    const std::string number = std::to_string((i * 7919LL) % files);
    return names_ == Names::kShort
               ? "G" + number + ".ROM"
               : "Game " + number + " (19" + std::to_string(80 + i % 10) + ")(Konami).rom";
  }

  Names names_;
  BenchFolder folder_;
  std::int64_t raw_name_bytes_ = 0;
};

// One folder of each size and naming for the whole run: the benchmark's arguments.
const BigFolder& FolderOf(const benchmark::State& state) {
  static std::map<std::pair<int, int>, std::unique_ptr<BigFolder>> folders;
  const auto files = static_cast<int>(state.range(0));
  const auto names = static_cast<int>(state.range(1));
  auto& folder = folders[{files, names}];
  if (!folder) {
    folder = std::make_unique<BigFolder>(files, static_cast<Names>(names));
  }
  return *folder;
}

// The time of a pass over the folder's entries, in nanoseconds.
benchmark::Counter NsPerEntry(int files) {
  return benchmark::Counter(static_cast<double>(files) * 1e-9,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SelectorScan(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const BigFolder& folder = FolderOf(state);
  std::int64_t held = 0;
  std::int64_t peak = 0;
  int listed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      SelectorMachine selector(folder.root());
      Gui& gui = selector.gui();
      const LaterFiles later = selector.RomArchives();
      const std::int64_t before = heap_in_use.load();
      heap_peak = before;
      state.ResumeTiming();
      benchmark::DoNotOptimize(
          ScanDirectory(gui, "C:\\BIG\\*.ROM", Labels::No, DrivesAndDirectories::Yes, &later));
      state.PauseTiming();
      held = heap_in_use.load() - before;
      peak = heap_peak.load() - before;
      listed = gui.FileListLast + 1;
    }
    state.ResumeTiming();
  }
  state.counters["listed"] = listed;
  state.counters["raw_name_bytes"] = static_cast<double>(folder.raw_name_bytes());
  state.counters["held_per_entry"] = static_cast<double>(held) / files;
  state.counters["peak_per_entry"] = static_cast<double>(peak - folder.raw_name_bytes()) / files;
  state.counters["ns_per_entry"] = NsPerEntry(files);
}

// The floor: the folder named, and the names counted, by programs that do nothing else.
void ListFloor(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const BigFolder& folder = FolderOf(state);
  const std::string command = "ls -f " + folder.root() + "/BIG | wc -l >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("ls failed");
      break;
    }
  }
  state.counters["ns_per_entry"] = NsPerEntry(files);
}

// The kernel's share of the floor, in this process: the folder read by readdir and its names counted,
// nothing else done with them.
void ReaddirFloor(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const BigFolder& folder = FolderOf(state);
  for (auto _ : state) {
    DIR* big = ::opendir((folder.root() + "/BIG").c_str());
    if (big == nullptr) {
      state.SkipWithError("opendir failed");
      break;
    }
    std::size_t bytes = 0;
    while (const dirent* entry = ::readdir(big)) {
      bytes += std::strlen(entry->d_name);
    }
    ::closedir(big);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["ns_per_entry"] = NsPerEntry(files);
}

// Side by side at each size and naming, the floors first.
void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}
#define TOLVEX_SIDE_BY_SIDE(FILES, NAMES, PASSES)                                  \
  BENCHMARK(ListFloor)->Args({FILES, NAMES})->Iterations(PASSES)->Apply(Sizes);    \
  BENCHMARK(ReaddirFloor)->Args({FILES, NAMES})->Iterations(PASSES)->Apply(Sizes); \
  BENCHMARK(SelectorScan)->Args({FILES, NAMES})->Iterations(PASSES)->Apply(Sizes)
TOLVEX_SIDE_BY_SIDE(10000, 0, 30);
TOLVEX_SIDE_BY_SIDE(100000, 0, 10);
TOLVEX_SIDE_BY_SIDE(1000000, 0, 5);
TOLVEX_SIDE_BY_SIDE(10000, 1, 30);
TOLVEX_SIDE_BY_SIDE(100000, 1, 10);
TOLVEX_SIDE_BY_SIDE(1000000, 1, 5);
// The most a closed selector keeps: the folder cache keeps folders of long names up to this many names.
BENCHMARK(SelectorScan)->Args({50000, 1})->Iterations(10)->Apply(Sizes);

}  // namespace
}  // namespace tolvex

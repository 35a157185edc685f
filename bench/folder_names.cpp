// DOSBox's names for a whole folder, in the order it is read: kept 8.3 names (the names taken looked up
// as each is made), and long look-alike names, every one an alias of a few stems numbered past ~9999.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/dos/names.h"

namespace tolvex {
namespace {

std::vector<std::string> Folder(int size, bool long_names) {
  std::vector<std::string> names;
  for (int i = 0; i < size; ++i) {
    // A read order unlike the sorted one, as a hashed folder gives.
    const int n = static_cast<int>((static_cast<long long>(i) * 7919) % size);
    names.push_back(long_names
                        ? "Game Collection " + std::to_string(n % 7) + " Part " + std::to_string(n) + ".rom"
                        : "G" + std::to_string(n) + ".ROM");
  }
  return names;
}

void Names(benchmark::State& state, bool long_names) {
  const std::vector<std::string> folder = Folder(static_cast<int>(state.range(0)), long_names);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FolderNames(folder));
  }
}

void KeptNames(benchmark::State& state) {
  Names(state, false);
}
void Aliases(benchmark::State& state) {
  Names(state, true);
}

BENCHMARK(KeptNames)->Arg(1500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Aliases)->Arg(1500)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex

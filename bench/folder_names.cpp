// DOSBox's names for a whole folder, in the order it is read: kept 8.3 names (the names taken looked up
// as each is made), long look-alike names, every one an alias of a few stems numbered past ~9999, and
// 8.3 names of Wine's short form (GAME~A00.ROM), each of which must not be the Wine name of one before.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/names.h"

namespace tolvex {
namespace {

enum class Form { kKept, kLong, kWine };

std::string WineFormName(int n) {
  static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = "GAME~";
  for (int place = 0; place < 3; ++place, n /= 36) {
    name += kDigits[n % 36];
  }
  name[1] = kDigits[n % 26];
  return name + ".ROM";
}

std::vector<std::string> Folder(int size, Form form) {
  std::vector<std::string> names;
  for (int i = 0; i < size; ++i) {
    // A read order unlike the sorted one, as a hashed folder gives.
    const int n = static_cast<int>((static_cast<long long>(i) * 7919) % size);
    switch (form) {
      case Form::kKept:
        names.push_back("G" + std::to_string(n) + ".ROM");
        break;
      case Form::kLong:
        names.push_back("Game Collection " + std::to_string(n % 7) + " Part " + std::to_string(n) + ".rom");
        break;
      case Form::kWine:
        names.push_back(WineFormName(n));
        break;
    }
  }
  return names;
}

void Names(benchmark::State& state, Form form) {
  const std::vector<std::string> folder = Folder(static_cast<int>(state.range(0)), form);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FolderNames(folder));
  }
}

void KeptNames(benchmark::State& state) {
  Names(state, Form::kKept);
}
void Aliases(benchmark::State& state) {
  Names(state, Form::kLong);
}
void WineFormNames(benchmark::State& state) {
  Names(state, Form::kWine);
}

BENCHMARK(KeptNames)->Arg(1500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Aliases)->Arg(1500)->Arg(100000)->Unit(benchmark::kMillisecond);
// All of GAME~AAA.ROM to GAME~999.ROM and some more stems: 100,000 names.
BENCHMARK(WineFormNames)->Arg(1500)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex

#pragma once
// The monkey's source of chance: a seeded generator whose draws are the same on every machine and standard
// library, so that a failing seed replays the very same script anywhere.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvex {

class MonkeyRandom {
 public:
  explicit MonkeyRandom(uint64_t seed) : state_(seed) {}

  // SplitMix64: small, fast and well mixed, and specified exactly (unlike the standard distributions).
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1; the modulo's bias is far below anything a monkey run could notice.
  uint64_t Below(uint64_t n) { return n == 0 ? 0 : Next() % n; }
  int Between(int low, int high) {
    return low + static_cast<int>(Below(static_cast<uint64_t>(high - low) + 1));
  }
  bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
  // An index drawn with the given weights.
  std::size_t Weighted(const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) {
      total += w;
    }
    int draw = static_cast<int>(Below(static_cast<uint64_t>(total)));
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (draw < weights[i]) {
        return i;
      }
      draw -= weights[i];
    }
    return weights.size() - 1;
  }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Below(items.size()))];
  }

 private:
  uint64_t state_;
};

}  // namespace tolvex

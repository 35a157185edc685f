#include "platform/sdl/wall_clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace tolvex {

namespace {

// The local time of day of one whole second, in hundredths. A program polls the clock many times a
// second, and turning a second into local time (time zone, summer time) costs far more than reading the
// clock, so the last second's answer is kept; a time zone's changes all fall on whole seconds.
std::optional<uint32_t> SecondOfDayHundredths(std::time_t seconds) {
  static std::optional<std::time_t> cached_seconds;
  static uint32_t cached_hundredths = 0;
  if (seconds != cached_seconds) {
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
      return std::nullopt;
    }
    cached_seconds = seconds;
    cached_hundredths =
        static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100);
  }
  return cached_hundredths;
}

}  // namespace

uint32_t LocalTimeOfDayHundredths() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10;
  const std::optional<uint32_t> second = SecondOfDayHundredths(seconds);
  if (!second) {
    return 0;
  }
  return *second + static_cast<uint32_t>(hundredths >= 0 && hundredths < 100 ? hundredths : 0);
}

}  // namespace tolvex

#include "platform/sdl/wall_clock.h"

#include <chrono>
#include <ctime>

namespace tolvex {

uint32_t LocalTimeOfDayHundredths() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) {
    return 0;
  }
  const auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10;
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
                               static_cast<int>(hundredths >= 0 && hundredths < 100 ? hundredths : 0));
}

}  // namespace tolvex

#include "platform/sdl/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace tolvex {
namespace {

uint32_t LocalHundredthsAt(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto since_second = when - std::chrono::system_clock::from_time_t(seconds);
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
                               std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() /
                                   10);
}

// Read again and again while the clock passes into the next second: each reading lies between the local
// times just before and just after it, so none is left over from the second before.
TEST(LocalTimeOfDayHundredths, FollowsTheLocalClockIntoTheNextSecond) {
  using Clock = std::chrono::system_clock;
  const std::time_t first_second = Clock::to_time_t(Clock::now());
  int readings = 0;
  for (std::time_t second = first_second; second <= first_second + 1; ++readings) {
    const Clock::time_point before = Clock::now();
    const uint32_t reading = LocalTimeOfDayHundredths();
    const Clock::time_point after = Clock::now();
    second = Clock::to_time_t(after);
    const uint32_t low = LocalHundredthsAt(before);
    const uint32_t high = LocalHundredthsAt(after);
    if (high < low) {
      continue;  // midnight came between the two
    }
    ASSERT_GE(reading, low) << "reading " << readings;
    ASSERT_LE(reading, high) << "reading " << readings;
  }
  EXPECT_GT(readings, 1);
}

}  // namespace
}  // namespace tolvex

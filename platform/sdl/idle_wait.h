#pragma once
// How long a poll that finds nothing new may wait for an event.
#include <cstdint>

namespace tolvex {

// While something happened (input, or the program drawing) in the last two seconds, at most this long: a
// loop that watches the clock, such as a cursor that blinks with the seconds, then sees each change of
// time soon enough, and its own drawing keeps it in this stretch.
constexpr uint32_t kAttentiveWaitMs = 40;
constexpr uint64_t kAttentiveStretchMs = 2000;
// After that the wait grows with the quiet, up to this; an event still ends any wait at once.
constexpr uint32_t kLongestIdleWaitMs = 1000;

uint32_t IdleWaitMs(uint64_t quiet_ms);

}  // namespace tolvex

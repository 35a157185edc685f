#include "platform/sdl/idle_wait.h"

#include <algorithm>

namespace tolvex {

// Half the quiet beyond the attentive stretch: a launcher left alone settles to one wake-up a second
// within four seconds, and one that is merely between two steps of a person is never far behind.
uint32_t IdleWaitMs(uint64_t quiet_ms) {
  if (quiet_ms <= kAttentiveStretchMs) {
    return kAttentiveWaitMs;
  }
  const uint64_t grown_ms = (quiet_ms - kAttentiveStretchMs) / 2;
  return static_cast<uint32_t>(std::clamp<uint64_t>(grown_ms, kAttentiveWaitMs, kLongestIdleWaitMs));
}

}  // namespace tolvex

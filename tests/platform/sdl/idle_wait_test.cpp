/*
 * Checks sample points of the wait as quiet time grows: 200 ms past 2000 gives 100 and 1000 past
 * gives 500, while 2050 still gets the attentive wait and 4000 the longest.
 */
#include "platform/sdl/idle_wait.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

TEST(IdleWaitMs, ShortWhileAttentiveThenGrowingToTheLongest) {
  struct Case {
    uint64_t quiet_ms;
    uint32_t wait_ms;
  };
  const Case cases[] = {
      {0, kAttentiveWaitMs},
      {1000, kAttentiveWaitMs},
      {2000, kAttentiveWaitMs},
      {2050, kAttentiveWaitMs},
      {2200, 100},
      {3000, 500},
      {4000, kLongestIdleWaitMs},
      {600000, kLongestIdleWaitMs},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IdleWaitMs(c.quiet_ms), c.wait_ms) << "after " << c.quiet_ms << " ms of quiet";
  }
}

}  // namespace
}  // namespace tolvex

#include "platform/host/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace tolvex {
namespace {

// A table grows from ordinary blocks into large pages and keeps what it holds; the large blocks start on a
// large page, where the host can give them one.
TEST(LargePages, ATableGrowsIntoThemAndKeepsItsContents) {
  LargeVector<uint32_t> table;
  for (uint32_t i = 0; i < 3'000'000; ++i) {
    table.push_back(i);
    if (table.size() == 1000 || table.size() == 3'000'000) {
      EXPECT_EQ(std::accumulate(table.begin(), table.end(), uint64_t{0}),
                uint64_t{table.size()} * (table.size() - 1) / 2);
    }
  }
  EXPECT_EQ(reinterpret_cast<uintptr_t>(table.data()) % (uintptr_t{2} << 20), 0u);
  LargeVector<uint32_t>().swap(table);
}

}  // namespace
}  // namespace tolvex

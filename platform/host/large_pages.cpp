#include "platform/host/large_pages.h"

#include <sys/mman.h>

namespace tolvex {

namespace {

// The large page of x86-64 and of most other hosts; a block smaller than one gains nothing from it.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

// The block starts on a large page, and the large pages it covers whole are asked for; its end, less than a
// page, stays in small ones, so the block takes no more memory than it asked for.
void* AllocateLargePages(std::size_t bytes) {
  if (bytes < kLargePage) {
    return ::operator new(bytes);
  }
  void* block = ::operator new (bytes, std::align_val_t{kLargePage});
  // Only advice: a host that gives no large pages (or gives them to everything anyway) leaves it be.
  ::madvise(block, bytes / kLargePage * kLargePage, MADV_HUGEPAGE);
  return block;
}

void FreeLargePages(void* block, std::size_t bytes) {
  if (bytes < kLargePage) {
    ::operator delete(block);
  } else {
    ::operator delete (block, std::align_val_t{kLargePage});
  }
}

}  // namespace tolvex

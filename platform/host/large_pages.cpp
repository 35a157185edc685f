#include "platform/host/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace tolvex {

namespace {

// The large page of x86-64 and of most other hosts; a block smaller than one gains nothing from it.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t RoundedUp(std::size_t bytes) {
  return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

}  // namespace

void* AllocateLargePages(std::size_t bytes) {
  if (bytes < kLargePage) {
    return ::operator new(bytes);
  }
  if (bytes > SIZE_MAX - kLargePage) {
    throw std::bad_alloc();
  }
  void* block = ::operator new (RoundedUp(bytes), std::align_val_t{kLargePage});
  // Only advice: a host that gives no large pages (or gives them to everything anyway) leaves it be.
  ::madvise(block, RoundedUp(bytes), MADV_HUGEPAGE);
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

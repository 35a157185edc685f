#pragma once
// Memory for the big tables of a folder of a million names, which are read and written at random places:
// asked of the host in its large pages where it gives them, since with small pages nearly every look-up in
// such a table also misses the processor's record of where the page is. Small blocks are ordinary ones.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace tolvex {

// A block of at least that many bytes, aligned for any type; std::bad_alloc when there is none.
void* AllocateLargePages(std::size_t bytes);
void FreeLargePages(void* block, std::size_t bytes);

// An allocator for the standard containers that takes its blocks as above.
template <typename T>
struct LargePageAllocator {
  using value_type = T;

  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) {}  // NOLINT: converts as allocators do

  T* allocate(std::size_t count) {
    if (count > SIZE_MAX / sizeof(T)) {
      throw std::bad_array_new_length();
    }
    return static_cast<T*>(AllocateLargePages(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) { FreeLargePages(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const LargePageAllocator<U>&) const {
    return true;
  }
};

template <typename T>
using LargeVector = std::vector<T, LargePageAllocator<T>>;

}  // namespace tolvex

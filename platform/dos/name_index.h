#pragma once
// A hash table of indices into a list of names, looked up by the names themselves, which stay in the list.
// A folder's names are looked up a million at a time, in tables far bigger than the processor's caches:
// so each slot keeps, beside its index, as many bits of its name's hash as the index leaves free, and a
// look-up reads a name of the list only where those bits agree; and a caller that knows what it will look
// up next has the slot fetched meanwhile.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/host/large_pages.h"

namespace tolvex {

class NameIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Room for up to count names, whose indices are below count.
  explicit NameIndex(std::size_t count = 0)
      : slots_(std::bit_ceil(2 * count + 2), kNone),
        tag_bits_(32 - std::max(1, static_cast<int>(std::bit_width(count)))),
        tag_mask_(static_cast<uint32_t>((uint64_t{1} << tag_bits_) - 1)) {}

  static std::size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

  // Where a name of that hash stands, or would be put.
  class Place {
    friend NameIndex;
    std::size_t at = 0;
    uint32_t tag = 0;
  };
  // name_of(index) gives the name of an index stored.
  template <typename NameOf>
  Place Locate(std::string_view name, std::size_t hash, const NameOf& name_of) const {
    const std::size_t mask = slots_.size() - 1;
    Place place;
    place.tag = static_cast<uint32_t>(hash >> 32) & tag_mask_;
    for (place.at = hash & mask;; place.at = (place.at + 1) & mask) {
      const uint32_t slot = slots_[place.at];
      if (slot == kNone || ((slot & tag_mask_) == place.tag && name_of(slot >> tag_bits_) == name)) {
        return place;
      }
    }
  }
  // The index at a place; kNone while it holds none.
  uint32_t At(Place place) const {
    const uint32_t slot = slots_[place.at];
    return slot == kNone ? kNone : slot >> tag_bits_;
  }
  // Puts an index at the place its name was located at, no other name having been put since.
  void Put(Place place, uint32_t index) { slots_[place.at] = index << tag_bits_ | place.tag; }

  template <typename NameOf>
  uint32_t Find(std::string_view name, const NameOf& name_of) const {
    return At(Locate(name, Hash(name), name_of));
  }
  // Has the slot a name of that hash is looked for first fetched, ahead of the look-up.
  void Prefetch(std::size_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

 private:
  LargeVector<uint32_t> slots_;
  int tag_bits_;
  uint32_t tag_mask_;
};

}  // namespace tolvex

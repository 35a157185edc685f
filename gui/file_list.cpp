#include "gui/file_list.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace tolvex {

void FileListTable::Clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
}

const FileListEntry& FileListTable::operator[](std::size_t index) const {
  Slot& slot = slots_.at(index);
  Complete(slot);
  return slot.entry;
}

FileListEntry& FileListTable::operator[](std::size_t index) {
  Slot& slot = slots_.at(index);
  Complete(slot);
  return slot.entry;
}

void FileListTable::Put(std::size_t index, FileListEntry entry) {
  slots_.at(index) = Slot{std::move(entry), nullptr, 0};
}

void FileListTable::Put(std::size_t index, FileListEntry entry,
                        std::shared_ptr<const EntryCompletion> completion, std::size_t key) {
  slots_.at(index) = Slot{std::move(entry), std::move(completion), key};
}

void FileListTable::Complete(Slot& slot) const {
  if (slot.completion) {
    const auto completion = std::move(slot.completion);
    slot.completion = nullptr;
    completion->Complete(slot.entry, slot.key);
  }
}

void FileListTable::SortByRow(std::size_t count) {
  count = std::min(count, slots_.size());
  // Two rows that differ within the part both already have are in the order that part gives; only when
  // one is the start of the other does the rest of the row decide. The order is sorted by index, so that
  // completing a slot while comparing changes nothing the sort is moving.
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    Slot& first = slots_[a];
    Slot& second = slots_[b];
    if (first.completion || second.completion) {
      const std::string_view a_row = first.entry.row;
      const std::string_view b_row = second.entry.row;
      const std::size_t common = std::min(a_row.size(), b_row.size());
      const int by_start = a_row.substr(0, common).compare(b_row.substr(0, common));
      if (by_start != 0) {
        return by_start < 0;
      }
      Complete(first);
      Complete(second);
    }
    return first.entry.row.str() < second.entry.row.str();
  });
  // The slots are then moved round each cycle of the order, in place.
  for (std::size_t start = 0; start < count; ++start) {
    if (order[start] == start) {
      continue;
    }
    Slot held = std::move(slots_[start]);
    std::size_t at = start;
    while (order[at] != start) {
      const std::size_t from = order[at];
      slots_[at] = std::move(slots_[from]);
      order[at] = at;
      at = from;
    }
    slots_[at] = std::move(held);
    order[at] = at;
  }
}

}  // namespace tolvex

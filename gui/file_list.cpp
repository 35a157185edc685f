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

void FileListTable::PutWaiting(std::size_t index, std::string_view name, std::string_view extension,
                               std::string_view row_start,
                               const std::shared_ptr<const EntryCompletion>& completion, std::size_t key) {
  Slot& slot = slots_.at(index);
  slot.entry.name = name;
  slot.entry.extension = extension;
  slot.entry.size = 0;
  slot.entry.row = row_start;
  slot.completion = completion;
  slot.key = key;
}

void FileListTable::Complete(Slot& slot) const {
  if (slot.completion) {
    const auto completion = std::move(slot.completion);
    slot.completion = nullptr;
    completion->Complete(slot.entry, slot.key);
  }
}

bool FileListTable::RowBefore(std::size_t first, std::size_t second) const {
  Slot& a = slots_[first];
  Slot& b = slots_[second];
  if (a.completion || b.completion) {
    const std::string_view a_row = a.entry.row;
    const std::string_view b_row = b.entry.row;
    const std::size_t common = std::min(a_row.size(), b_row.size());
    const int by_start = a_row.substr(0, common).compare(b_row.substr(0, common));
    if (by_start != 0) {
      return by_start < 0;
    }
    Complete(a);
    Complete(b);
  }
  return a.entry.row.str() < b.entry.row.str();
}

void FileListTable::SortByRow(std::size_t first, std::size_t end) {
  end = std::min(end, slots_.size());
  if (first >= end) {
    return;
  }
  // Two rows that differ within the part both already have are in the order that part gives; only when
  // one is the start of the other does the rest of the row decide. The sort works on the rows' indexes,
  // so that completing a slot while comparing changes nothing the sort is moving.
  std::vector<std::size_t> order(end - first);
  std::iota(order.begin(), order.end(), first);
  const auto before = [this](std::size_t a, std::size_t b) { return RowBefore(a, b); };
  // The rows mostly come in order already: drives, then directories, then the files as the search sorted
  // them by name.
  if (!std::is_sorted(order.begin(), order.end(), before)) {
    std::sort(order.begin(), order.end(), before);
  }
  // The slots are then moved round each cycle of the order, in place; order[at - first] tells which slot
  // belongs at `at`.
  const auto from_of = [&](std::size_t at) -> std::size_t& { return order[at - first]; };
  for (std::size_t start = first; start < end; ++start) {
    if (from_of(start) == start) {
      continue;
    }
    Slot held = std::move(slots_[start]);
    std::size_t at = start;
    while (from_of(at) != start) {
      const std::size_t from = from_of(at);
      slots_[at] = std::move(slots_[from]);
      from_of(at) = at;
      at = from;
    }
    slots_[at] = std::move(held);
    from_of(at) = at;
  }
}

}  // namespace tolvex

#include "gui/file_list.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string_view>

#include "platform/text/ordered_bytes.h"

namespace tolvex {

namespace {

// The sort compares rows by their first bytes, held beside each row's index: enough to tell nearly every
// two rows of a folder apart (a file's row differs from the others within its name and extension, the
// first 13 bytes) without going through the slots' strings.
constexpr std::size_t kHeadBytes = 16;

// A head stays true when its row is completed while sorting: the row as put in is the start of the whole.
struct RowHead {
  // The row's first bytes as two numbers, the first byte highest, so that comparing the numbers compares
  // the bytes; bytes past the row's end are 0.
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  std::size_t known = 0;  // how many of the bytes are the row's: its length as it stands, at most kHeadBytes
  std::size_t index = 0;
};

RowHead HeadOf(std::string_view row, std::size_t index) {
  return RowHead{.high = OrderedBytes(row, 0),
                 .low = OrderedBytes(row, 8),
                 .known = std::min(row.size(), kHeadBytes),
                 .index = index};
}

// How many leading bytes two heads have alike, kHeadBytes when all: the count of leading zero bits of the
// numbers' difference, in whole bytes.
std::size_t BytesAlike(const RowHead& a, const RowHead& b) {
  if (a.high != b.high) {
    return static_cast<std::size_t>(std::countl_zero(a.high ^ b.high)) / 8;
  }
  if (a.low != b.low) {
    return 8 + static_cast<std::size_t>(std::countl_zero(a.low ^ b.low)) / 8;
  }
  return kHeadBytes;
}

// The order of two rows when their heads tell it, that is when the rows differ within the bytes both heads
// know; nothing when they do not.
std::optional<bool> BeforeByHeads(const RowHead& a, const RowHead& b) {
  if (BytesAlike(a, b) >= std::min(a.known, b.known)) {
    return std::nullopt;
  }
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

}  // namespace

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
  // one is the start of the other does the rest of the row decide. The sort works on the rows' heads and
  // indexes, so that completing a slot while comparing changes nothing the sort is moving.
  std::vector<RowHead> heads;
  heads.reserve(end - first);
  for (std::size_t index = first; index < end; ++index) {
    heads.push_back(HeadOf(slots_[index].entry.row, index));
  }
  const auto before = [this](const RowHead& a, const RowHead& b) {
    if (const std::optional<bool> by_heads = BeforeByHeads(a, b)) {
      return *by_heads;
    }
    return RowBefore(a.index, b.index);
  };
  // The rows mostly come in order already: drives, then directories, then the files as the search sorted
  // them by name.
  if (!std::is_sorted(heads.begin(), heads.end(), before)) {
    std::sort(heads.begin(), heads.end(), before);
  }
  // The slots are then moved round each cycle of the order, in place; heads[at - first] tells which slot
  // belongs at `at`.
  const auto head = [&](std::size_t at) -> RowHead& { return heads[at - first]; };
  for (std::size_t start = first; start < end; ++start) {
    if (head(start).index == start) {
      continue;
    }
    Slot held = std::move(slots_[start]);
    std::size_t at = start;
    while (head(at).index != start) {
      const std::size_t from = head(at).index;
      slots_[at] = std::move(slots_[from]);
      head(at).index = at;
      at = from;
    }
    slots_[at] = std::move(held);
    head(at).index = at;
  }
}

}  // namespace tolvex

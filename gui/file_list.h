#pragma once
// The file list's entries. An entry may be put in with the end of its row still to come (a file's size,
// which costs the host a look-up): it is completed the first time it is read, so every reader sees whole
// entries, while a folder of thousands of files costs look-ups only for the rows that are shown.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/fixed_text.h"

namespace tolvex {

// dialogs/directory_scan.cpp
struct FileListEntry {
  FixedText<12> name;
  FixedText<4> extension;
  int32_t size = 0;
  FixedText<23> row;
};

// Fills in what an entry was put in without: its size and the rest of its row. The entry's row as put in
// must be the start of its whole row, so that the order of rows can mostly be told without it.
class EntryCompletion {
 public:
  virtual ~EntryCompletion() = default;
  virtual void Complete(FileListEntry& entry, std::size_t key) const = 0;
};

class FileListTable {
 public:
  explicit FileListTable(std::size_t count) : slots_(count) {}

  std::size_t size() const { return slots_.size(); }
  // Every entry empty.
  void Clear();

  // The entry, completed first if it was still waiting.
  const FileListEntry& operator[](std::size_t index) const;
  FileListEntry& operator[](std::size_t index);
  // The entry as it stands: its name and extension are there and a file's size is not negative, but a
  // waiting entry's size and the end of its row are not there yet.
  const FileListEntry& Peek(std::size_t index) const { return slots_.at(index).entry; }

  // Puts an entry in whole.
  void Put(std::size_t index, FileListEntry entry);
  // Puts in an entry of size 0 waiting for completion.Complete(entry, key), its texts written straight into
  // its place: a folder's thousand files are put in this way on every scan.
  void PutWaiting(std::size_t index, std::string_view name, std::string_view extension,
                  std::string_view row_start, const std::shared_ptr<const EntryCompletion>& completion,
                  std::size_t key);

  // Puts the first count entries in the byte order of their rows, completing only the waiting entries
  // whose order the start of their row leaves open.
  void SortByRow(std::size_t count) { SortByRow(0, count); }
  // The same for the entries from first up to (not including) end, the others staying where they are.
  void SortByRow(std::size_t first, std::size_t end);

 private:
  struct Slot {
    FileListEntry entry;
    std::shared_ptr<const EntryCompletion> completion;  // null once the entry is whole
    std::size_t key = 0;
  };
  void Complete(Slot& slot) const;
  // Is the first slot's row before the second's? Compares the rows as they stand, completing both only
  // when one's start is the start of the other.
  bool RowBefore(std::size_t first, std::size_t second) const;

  mutable std::vector<Slot> slots_;
};

}  // namespace tolvex

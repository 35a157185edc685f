#pragma once
// The short names of recently read host folders, kept between calls: a file selector asks for the
// attributes of every entry it lists, and each of those questions would otherwise read and name the whole
// folder again. What it keeps by itself is bounded by the number of names; a folder beyond that bound is
// found again only while someone still holds its names (the search that showed it), and freed with them.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/dos/names.h"
#include "platform/host/file_system.h"

namespace tolvex {

class FolderCache {
 public:
  // The names of a host folder, read again whenever the folder changed; null when it can't be read, and
  // failure, when given, then tells why.
  std::shared_ptr<const FolderNames> Names(const std::string& host_folder, ListingFailure* failure = nullptr);

 private:
  struct Slot {
    FolderStamp stamp;
    int64_t listed_ns = 0;
    uint64_t last_use = 0;
    std::shared_ptr<const FolderNames> names;  // null for a folder beyond the bound
    std::weak_ptr<const FolderNames> held;
  };
  // Erases slots, the least recently used first, until the names kept leave room for this many more.
  void MakeRoom(std::size_t names);
  std::unordered_map<std::string, Slot> slots_;
  std::size_t names_kept_ = 0;
  uint64_t uses_ = 0;
};

}  // namespace tolvex

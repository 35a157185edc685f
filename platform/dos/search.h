#pragma once
// What a directory search is asked to leave out, and what it gives back when sizes are left for later.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dos/dir_entry.h"
#include "platform/dos/later_sizes.h"
#include "platform/host/file_system.h"

namespace tolvex {

// How much of each entry a search looks up on the host.
enum class EntryDetail {
  kFull,      // attributes and size
  kKindOnly,  // only what finds it and tells a directory from a file: the size is 0 and the read-only bit
              // clear, unless the folder listing did not tell the entry's kind and it had to be looked up
};

// What a search may leave out, for a caller that keeps only part of what it finds.
struct FindLimits {
  std::size_t max_found = SIZE_MAX;  // the search ends with this many entries
  EntryDetail detail = EntryDetail::kFull;
  // A search asking for directories finds the normal files too, after them; a caller that wants only the
  // directories is spared putting the files in order.
  bool directories_only = false;
};

// What a search found, the files' sizes left to be looked up when they are asked for.
struct FoundFiles {
  std::vector<DosDirEntry> entries;         // as with EntryDetail::kKindOnly, every size 0
  std::shared_ptr<const LaterSizes> sizes;  // one for each entry, by its index
  // Why the folder, which is there, could not be listed; its entries are then only "." and "..".
  std::optional<ListingFailure> unlisted;
};

}  // namespace tolvex

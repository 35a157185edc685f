#pragma once
// One folder's names searched as DOSBox's find-first searches them, and the attributes DOS shows for a host
// entry.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/dos/dir_entry.h"
#include "platform/dos/later_sizes.h"
#include "platform/dos/names.h"
#include "platform/dos/search.h"
#include "platform/host/file_system.h"

namespace tolvex {

// Whether an entry is hidden from DOS (a host dot-file) whatever its host kind.
enum class Hidden : bool { No = false, Yes = true };

uint8_t AttributesOf(const HostEntry& entry, Hidden hidden);

// Appends to found the entries of the folder's names that the mask and the attributes find, directories
// first, then by name, names alike in the order the host read them, until found holds limits.max_found.
// Only the names and the kinds the listing told decide that order, so an entry is looked up on the host
// only when the search needs more of it. With later, the files' sizes are left for later: *later is given
// one for each entry of found, the ones found already included.
void SearchFolder(const std::shared_ptr<const FolderNames>& names,
                  const std::shared_ptr<const OpenHostFolder>& folder, std::string_view mask,
                  uint8_t attributes, const FindLimits& limits, std::vector<DosDirEntry>& found,
                  std::shared_ptr<LaterSizes>* later);

}  // namespace tolvex

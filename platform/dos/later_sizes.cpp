/*
 * Holds one slot per found entry, in the order added, so an entry's index also finds its size:
 * known already, or got through the slot's host name.
 */
#include "platform/dos/later_sizes.h"

#include <algorithm>
#include <climits>

#include "platform/dos/names.h"
#include "platform/host/file_system.h"

namespace tolvex {

LaterSizes::LaterSizes(std::shared_ptr<const OpenHostFolder> folder) : folder_(std::move(folder)) {}

void LaterSizes::Reserve(std::size_t count) {
  sizes_.reserve(count);
}

void LaterSizes::AddKnown(int32_t size) {
  sizes_.push_back({{}, false, size});
}

void LaterSizes::AddLater(const FolderName& entry) {
  sizes_.push_back({std::string(entry.host), true, 0});
}

// A count above the slots held changes nothing, since resize would otherwise add blank ones.
void LaterSizes::Keep(std::size_t count) {
  sizes_.resize(std::min(count, sizes_.size()));
}

int32_t LaterSizes::Size(std::size_t index) const {
  Slot& slot = sizes_.at(index);
  if (slot.later) {
    const auto host = folder_->Inspect(slot.host);
    // 3,000,000,000 bytes gives 2,147,483,647.
    slot.size = host ? static_cast<int32_t>(std::clamp<int64_t>(host->size, 0, INT32_MAX)) : 0;
    // Cleared after a failed look-up too, so its 0 stays.
    slot.later = false;
    // Unlike clear(), the swap gives up the name's heap memory.
    std::string().swap(slot.host);
  }
  return slot.size;
}

}  // namespace tolvex

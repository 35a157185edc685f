#include "platform/dos/later_sizes.h"

#include <algorithm>
#include <climits>

#include "platform/dos/names.h"
#include "platform/host/file_system.h"

namespace tolvex {

LaterSizes::LaterSizes(std::shared_ptr<const OpenHostFolder> folder, std::shared_ptr<const FolderNames> names)
    : folder_(std::move(folder)), names_(std::move(names)) {}

void LaterSizes::Reserve(std::size_t count) {
  sizes_.reserve(count);
}

void LaterSizes::AddKnown(int32_t size) {
  sizes_.push_back({nullptr, size});
}

void LaterSizes::AddLater(const FolderName& entry) {
  sizes_.push_back({&entry, 0});
}

void LaterSizes::Keep(std::size_t count) {
  sizes_.resize(std::min(count, sizes_.size()));
}

int32_t LaterSizes::Size(std::size_t index) const {
  Slot& slot = sizes_.at(index);
  if (slot.entry != nullptr) {
    const auto host = folder_->Inspect(slot.entry->host);
    slot.size = host ? static_cast<int32_t>(std::clamp<int64_t>(host->size, 0, INT32_MAX)) : 0;
    slot.entry = nullptr;
  }
  return slot.size;
}

}  // namespace tolvex

/*
 * Keeps two lists in step, a host name and a size for each entry, and replaces a size still marked
 * kNotLookedUp when Size first asks for it.
 */
#include "platform/dos_later_sizes.h"

#include <algorithm>
#include <climits>

#include "platform/dos_host.h"

namespace tolvex {

LaterSizes::LaterSizes(std::shared_ptr<const OpenHostFolder> folder) : folder_(std::move(folder)) {}

void LaterSizes::AddKnown(int32_t size) {
  host_names_.emplace_back();
  sizes_.push_back(size);
}

void LaterSizes::AddLater(const std::string& host_name) {
  host_names_.push_back(host_name);
  sizes_.push_back(kNotLookedUp);
}

void LaterSizes::Keep(std::size_t count) {
  host_names_.resize(std::min(count, host_names_.size()));
  sizes_.resize(host_names_.size());
}

int32_t LaterSizes::Size(std::size_t index) const {
  int64_t& size = sizes_.at(index);
  if (size == kNotLookedUp) {
    const auto host = folder_->Inspect(host_names_[index]);
    // The clamp caps huge files at INT32_MAX and can't yield -1, so an entry is looked up once at
    // most, even when its file is gone.
    size = host ? std::clamp<int64_t>(host->size, 0, INT32_MAX) : 0;
  }
  return static_cast<int32_t>(size);
}

}  // namespace tolvex

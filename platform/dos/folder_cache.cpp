#include "platform/dos/folder_cache.h"

#include <algorithm>

namespace tolvex {

namespace {

constexpr std::size_t kMaxFolders = 64;
// Some 5 MB of long names (about 90 bytes each, held), fewer of short ones: every folder of images a
// person keeps, and none of a million files.
constexpr std::size_t kMostNamesKept = 50'000;

// Folder time stamps come from a clock that ticks every few milliseconds, so a folder changed within the
// tick of an earlier listing can keep the very stamp that listing saw. A listing is only trusted once its
// folder's last change lies well before the moment it was taken.
constexpr int64_t kStampSettleNs = 100'000'000;

}  // namespace

std::shared_ptr<const FolderNames> FolderCache::Names(const std::string& host_folder,
                                                      ListingFailure* failure) {
  const auto stamp = StampOfHostFolder(host_folder);
  const auto forget = [this](const std::string& folder) {
    if (const auto it = slots_.find(folder); it != slots_.end()) {
      names_kept_ -= it->second.names ? it->second.names->Entries().size() : 0;
      slots_.erase(it);
    }
  };
  if (!stamp) {
    forget(host_folder);
    if (failure != nullptr) {
      *failure = ListingFailure::kGone;
    }
    return nullptr;
  }
  ++uses_;
  std::shared_ptr<const FolderNames> unsettled;
  if (auto it = slots_.find(host_folder); it != slots_.end()) {
    Slot& slot = it->second;
    std::shared_ptr<const FolderNames> names = slot.names ? slot.names : slot.held.lock();
    if (names && slot.stamp == *stamp) {
      if (stamp->changed_ns + kStampSettleNs < slot.listed_ns &&
          stamp->modified_ns + kStampSettleNs < slot.listed_ns) {
        slot.last_use = uses_;
        return names;
      }
      unsettled = std::move(names);
    }
  }
  // The stamp is taken before the listing: a change while the folder is read gives it a new stamp, and
  // the next call reads it again.
  const int64_t listed_ns = HostClockNs();
  auto listing = ListHostFolder(host_folder, failure);
  if (!listing) {
    forget(host_folder);
    return nullptr;
  }
  // A folder changed just now is read again at every look (a file selector looks several times while it
  // opens one), but naming is most of the cost of a big folder: a listing that turns out the same keeps
  // the names made of it.
  auto shared = unsettled && unsettled->MadeFrom(*listing)
                    ? unsettled
                    : std::make_shared<const FolderNames>(std::move(*listing));
  forget(host_folder);
  const std::size_t count = shared->Entries().size();
  const bool kept = count <= kMostNamesKept;
  MakeRoom(kept ? count : 0);
  slots_[host_folder] = Slot{*stamp, listed_ns, uses_, kept ? shared : nullptr, shared};
  names_kept_ += kept ? count : 0;
  return shared;
}

// The names of the folders used least recently are let go first; a folder let go for room is still found
// while someone holds its names (the search that reads it and the folders above it, one after another).
void FolderCache::MakeRoom(std::size_t names) {
  const auto by_last_use = [](const auto& a, const auto& b) { return a.second.last_use < b.second.last_use; };
  while (names_kept_ + names > kMostNamesKept) {
    auto oldest = slots_.end();
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if (it->second.names && (oldest == slots_.end() || by_last_use(*it, *oldest))) {
        oldest = it;
      }
    }
    if (oldest == slots_.end()) {
      break;
    }
    names_kept_ -= oldest->second.names->Entries().size();
    oldest->second.names.reset();
  }
  while (slots_.size() >= kMaxFolders) {
    const auto oldest = std::min_element(slots_.begin(), slots_.end(), by_last_use);
    names_kept_ -= oldest->second.names ? oldest->second.names->Entries().size() : 0;
    slots_.erase(oldest);
  }
}

}  // namespace tolvex

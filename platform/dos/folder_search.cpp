#include "platform/dos/folder_search.h"

#include <algorithm>
#include <climits>

#include "platform/text/ordered_bytes.h"

namespace tolvex {

namespace {

// DOS's rule for find-first: an entry is found unless it carries a hidden, system or directory bit that
// the search did not ask for.
bool Wanted(uint8_t entry_attributes, uint8_t asked) {
  const uint8_t special = entry_attributes & (kAttrHidden | kAttrSystem | kAttrDirectory);
  return (special & ~asked) == 0;
}

int32_t DosSize(int64_t size) {
  return static_cast<int32_t>(std::clamp<int64_t>(size, 0, INT32_MAX));
}

// One name of a search, until it is put in order and looked up. Small, and with the start of its name at
// hand as a number, since a big folder's candidates are compared some tens of thousands of times.
struct Candidate {
  static constexpr uint32_t kNotLookedUp = UINT32_MAX;

  uint64_t name_start;  // the OrderedBytes of its DOS name: two names of a different start need no compare
  uint32_t entry;       // among the folder's names, which are in the order the host read them
  uint32_t looked_up;   // among the entries looked up on the host; kNotLookedUp when listed with its kind
  uint8_t attributes;
};

// DOSBox's find-first order, whatever order the host read the folder in: directories first, then by name,
// names alike in the order the host read them.
struct FindFirstOrder {
  const std::vector<FolderName>* entries;

  bool operator()(const Candidate& a, const Candidate& b) const {
    const bool a_directory = (a.attributes & kAttrDirectory) != 0;
    const bool b_directory = (b.attributes & kAttrDirectory) != 0;
    if (a_directory != b_directory) {
      return a_directory;
    }
    if (a.name_start != b.name_start) {
      return a.name_start < b.name_start;
    }
    const int by_name = (*entries)[a.entry].dos.compare((*entries)[b.entry].dos);
    return by_name != 0 ? by_name < 0 : a.entry < b.entry;
  }
};

// The search of one folder's names, step by step: the candidates gathered, put in order, then taken in
// that order.
class FolderSearch {
 public:
  FolderSearch(const FolderNames& names, const OpenHostFolder& folder, uint8_t attributes,
               const FindLimits& limits)
      : entries_(names.Entries()), folder_(folder), attributes_(attributes), limits_(limits) {}

  // The names the mask and the attributes find. Entries whose kind the listing did not tell are looked at
  // now, since the order needs it; the others are not looked at.
  void Gather(const DosMask& mask) {
    candidates_.reserve(entries_.size());
    for (std::size_t index = 0; index < entries_.size(); ++index) {
      const FolderName& entry = entries_[index];
      // Most names of a big folder are files, and the listing mostly tells them: a search for the
      // directories alone passes over those before it matches their names.
      if (limits_.directories_only && entry.listed_kind && *entry.listed_kind != HostKind::kDirectory) {
        continue;
      }
      if (entry.hidden || entry.dos.empty() || !mask.Matches(entry.dos)) {
        continue;
      }
      const std::optional<HostEntry> host =
          entry.listed_kind ? HostEntry{.kind = *entry.listed_kind, .writable = true, .size = 0}
                            : folder_.Inspect(entry.host);
      if (!host) {
        continue;
      }
      const std::optional<uint8_t> attributes = FoundAttributes(*host);
      if (!attributes) {
        continue;
      }
      Candidate candidate{.name_start = OrderedBytes(entry.dos),
                          .entry = static_cast<uint32_t>(index),
                          .looked_up = Candidate::kNotLookedUp,
                          .attributes = *attributes};
      if (!entry.listed_kind) {
        candidate.looked_up = static_cast<uint32_t>(looked_up_.size());
        looked_up_.push_back(*host);
      }
      candidates_.push_back(candidate);
    }
  }

  std::size_t Count() const { return candidates_.size(); }

  // Puts the candidates in DOSBox's order.
  void PutInOrder() { std::sort(candidates_.begin(), candidates_.end(), FindFirstOrder{&entries_}); }

  // Takes the candidates in order until found holds as many as the search may find: an entry is looked at
  // on the host only for what the listing did not tell and the search needs (its size, unless sizes are
  // left for later; whether it is still there).
  void TakeInOrder(std::vector<DosDirEntry>& found, LaterSizes* later) const {
    for (std::size_t i = 0; i < candidates_.size() && found.size() < limits_.max_found; ++i) {
      const Candidate& candidate = candidates_[i];
      const FolderName& entry = entries_[candidate.entry];
      const bool looked_at = candidate.looked_up != Candidate::kNotLookedUp;
      if (!looked_at && limits_.detail == EntryDetail::kKindOnly) {
        found.push_back({entry.dos, candidate.attributes, 0});
        if (later != nullptr) {
          later->AddLater(entry);
        }
        continue;
      }
      const std::optional<HostEntry> host =
          looked_at ? looked_up_[candidate.looked_up] : folder_.Inspect(entry.host);
      if (!host) {
        continue;
      }
      if (const std::optional<uint8_t> attributes = FoundAttributes(*host)) {
        found.push_back({entry.dos, *attributes, DosSize(host->size)});
        if (later != nullptr) {
          later->AddKnown(found.back().size);
        }
      }
    }
  }

 private:
  // The attributes of an entry the search finds; nothing for one it does not.
  std::optional<uint8_t> FoundAttributes(const HostEntry& host) const {
    const uint8_t attributes = AttributesOf(host, Hidden::No);
    const bool left_out = limits_.directories_only && (attributes & kAttrDirectory) == 0;
    if (!Wanted(attributes, attributes_) || left_out) {
      return std::nullopt;
    }
    return attributes;
  }

  const std::vector<FolderName>& entries_;
  const OpenHostFolder& folder_;
  uint8_t attributes_;
  const FindLimits& limits_;
  std::vector<Candidate> candidates_;
  std::vector<HostEntry> looked_up_;  // of the candidates whose kind the listing did not tell
};

}  // namespace

uint8_t AttributesOf(const HostEntry& entry, Hidden hidden) {
  uint8_t attributes = 0;
  switch (entry.kind) {
    case HostKind::kDirectory:
      attributes = kAttrDirectory;
      break;
    case HostKind::kRegular:
      attributes = kAttrArchive;
      break;
    case HostKind::kOther:
      // Devices, pipes and sockets are no files a DOS program could read; they stay out of every
      // ordinary search.
      attributes = kAttrSystem | kAttrHidden;
      break;
  }
  if (!entry.writable) {
    attributes |= kAttrReadOnly;
  }
  if (hidden == Hidden::Yes) {
    attributes |= kAttrHidden;
  }
  return attributes;
}

void SearchFolder(const std::shared_ptr<const FolderNames>& names,
                  const std::shared_ptr<const OpenHostFolder>& folder, std::string_view mask,
                  uint8_t attributes, const FindLimits& limits, std::vector<DosDirEntry>& found,
                  std::shared_ptr<LaterSizes>* later) {
  FolderSearch search(*names, *folder, attributes, limits);
  search.Gather(DosMask(mask));
  search.PutInOrder();
  const std::size_t wanted = limits.max_found - std::min(found.size(), limits.max_found);
  const std::size_t taken = std::min(wanted, search.Count());
  found.reserve(found.size() + taken);
  if (later != nullptr) {
    // The sizes are looked up after the search, in the folder it read, whatever takes its path meanwhile.
    folder->OpenNow();
    *later = std::make_shared<LaterSizes>(folder);
    (*later)->Reserve(found.size() + taken);
    for (const DosDirEntry& entry : found) {
      (*later)->AddKnown(entry.size);
    }
  }
  search.TakeInOrder(found, later != nullptr ? later->get() : nullptr);
  found.resize(std::min(found.size(), limits.max_found));
  if (later != nullptr) {
    (*later)->Keep(found.size());
  }
}

}  // namespace tolvex

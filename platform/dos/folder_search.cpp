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

// One name of a search, until it is put in order and taken. Small, and with the start of its name at
// hand as a number, since a big folder's candidates are compared some tens of thousands of times.
struct Candidate {
  uint64_t name_start;  // the OrderedBytes of its DOS name: two names of a different start need no compare
  uint32_t entry;       // among the folder's names, which are in the order the host read them
  int32_t size;         // for an entry looked up on the host
  uint8_t attributes;
  bool looked_up;  // looked up on the host, since the listing did not tell its kind
};

// DOSBox's find-first order, whatever order the host read the folder in: directories first, then by name,
// names alike in the order the host read them.
struct FindFirstOrder {
  const FolderNames* names;

  bool operator()(const Candidate& a, const Candidate& b) const {
    const bool a_directory = (a.attributes & kAttrDirectory) != 0;
    const bool b_directory = (b.attributes & kAttrDirectory) != 0;
    if (a_directory != b_directory) {
      return a_directory;
    }
    if (a.name_start != b.name_start) {
      return a.name_start < b.name_start;
    }
    const int by_name = names->Entry(a.entry).dos.compare(names->Entry(b.entry).dos);
    return by_name != 0 ? by_name < 0 : a.entry < b.entry;
  }
};

// The first candidates in find-first order, out of any number offered one by one, in room for twice as
// many as are kept: whenever that fills, the kept ones are picked out and the rest dropped, so a folder of a
// million names is never held as a million candidates, and each one offered costs the same whatever the
// folder's size.
class FirstCandidates {
 public:
  // At most offered candidates will be offered.
  FirstCandidates(FindFirstOrder order, std::size_t most, std::size_t offered)
      : order_(order),
        most_(std::min(most, offered)),
        room_(most_ < offered ? std::min(2 * most_, offered) : offered) {
    kept_.reserve(room_);
  }

  void Offer(const Candidate& candidate) {
    if (most_ == 0 || (full_ && !order_(candidate, last_kept_))) {
      return;
    }
    kept_.push_back(candidate);
    if (kept_.size() == room_ && room_ > most_) {
      Drop();
    }
  }

  // Puts the candidates kept in order, once all are offered.
  void PutInOrder() {
    if (kept_.size() > most_) {
      Drop();
    }
    std::sort(kept_.begin(), kept_.end(), order_);
  }
  const std::vector<Candidate>& Kept() const { return kept_; }

 private:
  // Keeps only the first most_ candidates, and remembers the last of them: one that does not come before
  // it can never be among the first.
  void Drop() {
    const auto last = kept_.begin() + static_cast<std::ptrdiff_t>(most_);
    std::nth_element(kept_.begin(), last - 1, kept_.end(), order_);
    kept_.erase(last, kept_.end());
    last_kept_ = kept_.back();
    full_ = true;
  }

  FindFirstOrder order_;
  std::size_t most_;
  std::size_t room_;
  std::vector<Candidate> kept_;
  bool full_ = false;
  Candidate last_kept_{};
};

// The search of one folder's names, step by step: the candidates gathered and the first ones kept, put in
// order, then taken in that order.
class FolderSearch {
 public:
  FolderSearch(const FolderNames& names, const OpenHostFolder& folder, uint8_t attributes,
               const FindLimits& limits, std::size_t wanted)
      : names_(names),
        folder_(folder),
        attributes_(attributes),
        limits_(limits),
        // Only a search that looks nothing more up while it takes is sure to take every candidate it
        // gathered, so only that one may keep no more candidates than it wants.
        first_(FindFirstOrder{&names}, limits.detail == EntryDetail::kKindOnly ? wanted : SIZE_MAX,
               names.Count()) {}

  // The names the mask and the attributes find. Entries whose kind the listing did not tell are looked at
  // now, since the order needs it; the others are not looked at.
  void Gather(const DosMask& mask) {
    for (std::size_t index = 0; index < names_.Count(); ++index) {
      const FolderName entry = names_.Entry(index);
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
                            : folder_.Inspect(std::string(entry.host));
      if (!host) {
        continue;
      }
      if (const std::optional<uint8_t> attributes = FoundAttributes(*host)) {
        first_.Offer(Candidate{.name_start = OrderedBytes(entry.dos),
                               .entry = static_cast<uint32_t>(index),
                               .size = DosSize(host->size),
                               .attributes = *attributes,
                               .looked_up = !entry.listed_kind});
      }
    }
  }

  // Puts the candidates kept in DOSBox's order.
  void PutInOrder() { first_.PutInOrder(); }
  std::size_t Count() const { return first_.Kept().size(); }

  // Takes the candidates in order until found holds as many as the search may find: an entry is looked at
  // on the host only for what the listing did not tell and the search needs (its size, unless sizes are
  // left for later; whether it is still there).
  void TakeInOrder(std::vector<DosDirEntry>& found, LaterSizes* later) const {
    for (const Candidate& candidate : first_.Kept()) {
      if (found.size() >= limits_.max_found) {
        break;
      }
      const FolderName entry = names_.Entry(candidate.entry);
      if (candidate.looked_up) {
        found.push_back({std::string(entry.dos), candidate.attributes, candidate.size});
        if (later != nullptr) {
          later->AddKnown(candidate.size);
        }
        continue;
      }
      if (limits_.detail == EntryDetail::kKindOnly) {
        found.push_back({std::string(entry.dos), candidate.attributes, 0});
        if (later != nullptr) {
          later->AddLater(entry);
        }
        continue;
      }
      const std::optional<HostEntry> host = folder_.Inspect(std::string(entry.host));
      if (!host) {
        continue;
      }
      if (const std::optional<uint8_t> attributes = FoundAttributes(*host)) {
        found.push_back({std::string(entry.dos), *attributes, DosSize(host->size)});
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

  const FolderNames& names_;
  const OpenHostFolder& folder_;
  uint8_t attributes_;
  const FindLimits& limits_;
  FirstCandidates first_;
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
  const std::size_t wanted = limits.max_found - std::min(found.size(), limits.max_found);
  FolderSearch search(*names, *folder, attributes, limits, wanted);
  search.Gather(DosMask(mask));
  search.PutInOrder();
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

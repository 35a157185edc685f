#include "platform/dos/dos_view.h"

#include <algorithm>
#include <climits>

#include "platform/dos/folder_cache.h"
#include "platform/dos/names.h"
#include "platform/dos/paths.h"
#include "platform/host/file_system.h"
#include "platform/text/ordered_bytes.h"

namespace tolvex {

namespace {

// A place in the DOS view: a drive, its host folder, and the host names of the folders below it.
struct Place {
  char drive = 'C';
  std::vector<std::string> root;
  std::vector<std::string> below;

  std::string HostPath() const {
    std::vector<std::string> parts = root;
    parts.insert(parts.end(), below.begin(), below.end());
    return JoinHostPath(parts);
  }
};

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

// Whether an entry is hidden from DOS (a host dot-file) whatever its host kind.
enum class Hidden : bool { No = false, Yes = true };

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

// What the volume label command accepts: printable ASCII and the blank, without the characters it
// refuses.
std::string LabelFrom(std::string_view folder_name) {
  std::string label;
  for (char c : DosUpper(folder_name)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f &&
        std::string_view("*?/\\|.,;:+=[]()&^<>\"").find(c) == std::string_view::npos) {
      label += c;
    }
  }
  label.erase(0, std::min(label.find_first_not_of(' '), label.size()));
  label.resize(std::min<std::size_t>(label.size(), 11));
  label.erase(label.find_last_not_of(' ') + 1);
  return label;
}

}  // namespace

DosView::DosView(DriveTable drives, ReplaceCalls& calls)
    : drives_(std::move(drives)), calls_(&calls), folders_(std::make_shared<FolderCache>()) {}

namespace {

// The drive whose folder holds a host path, the longest folder winning; first by the paths as written,
// then with symbolic links resolved.
std::optional<Place> PlaceOfHostPath(const DriveTable& drives, const std::string& absolute_path) {
  enum class Links : bool { AsWritten = false, Resolved = true };
  const auto best_match = [&drives](const std::vector<std::string>& path,
                                    Links links) -> std::optional<Place> {
    std::optional<Place> best;
    for (const auto& [letter, folder] : drives.Entries()) {
      if (!IsHostDirectory(folder)) {
        continue;
      }
      std::vector<std::string> root = HostPathParts(folder);
      if (links == Links::Resolved) {
        const auto real = RealHostPath(folder);
        if (!real) {
          continue;
        }
        root = HostPathParts(*real);
      }
      if (StartsWithParts(path, root) && (!best || root.size() > best->root.size())) {
        best = Place{
            letter, root,
            std::vector<std::string>(path.begin() + static_cast<std::ptrdiff_t>(root.size()), path.end())};
      }
    }
    return best;
  };
  if (auto place = best_match(HostPathParts(absolute_path), Links::AsWritten)) {
    return place;
  }
  const auto real = RealHostPath(absolute_path);
  return real ? best_match(HostPathParts(*real), Links::Resolved) : std::nullopt;
}

// Where a DOS path starts: a drive's root, or the current directory. Each drive's own current directory
// is its root, except the drive holding the host's working directory.
std::optional<Place> StartOf(const DriveTable& drives, const DosPath& path) {
  if (path.drive && path.from_root) {
    const auto folder = drives.HostFolder(*path.drive);
    if (!folder) {
      return std::nullopt;
    }
    return Place{*path.drive, HostPathParts(*folder), {}};
  }
  const auto cwd = HostWorkingDirectory();
  std::optional<Place> current = cwd ? PlaceOfHostPath(drives, *cwd) : std::nullopt;
  if (path.drive && (!current || current->drive != *path.drive)) {
    const auto folder = drives.HostFolder(*path.drive);
    if (!folder) {
      return std::nullopt;
    }
    return Place{*path.drive, HostPathParts(*folder), {}};
  }
  if (current && path.from_root) {
    current->below.clear();
  }
  return current;
}

// Follows DOS names down from a place, each through the short names of its folder. ".." never climbs
// above the drive's root, so no DOS path leads out of the mapped folder.
std::optional<Place> Descend(FolderCache& folders, Place place, const std::vector<std::string>& parts,
                             std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& part = parts[i];
    if (part == ".") {
      continue;
    }
    if (part == "..") {
      if (!place.below.empty()) {
        place.below.pop_back();
      }
      continue;
    }
    if (HasWildcard(part)) {
      return std::nullopt;
    }
    const auto names = folders.Names(place.HostPath());
    const FolderName* entry = names ? names->FindDos(part) : nullptr;
    if (entry == nullptr) {
      return std::nullopt;
    }
    place.below.push_back(entry->host);
  }
  return place;
}

struct Resolved {
  Place place;
  bool hidden = false;
};

// A whole DOS path down to its last part, which must exist.
std::optional<Resolved> ResolveDosPath(const DriveTable& drives, FolderCache& folders,
                                       std::string_view dos_path) {
  const auto path = ParseDosPath(dos_path);
  if (!path) {
    return std::nullopt;
  }
  auto start = StartOf(drives, *path);
  if (!start || !IsHostDirectory(start->HostPath())) {
    return std::nullopt;
  }
  if (path->parts.empty() || path->parts.back() == "." || path->parts.back() == "..") {
    auto place = Descend(folders, *start, path->parts, path->parts.size());
    return place ? std::optional<Resolved>(Resolved{*place, false}) : std::nullopt;
  }
  auto parent = Descend(folders, *start, path->parts, path->parts.size() - 1);
  const std::string& last = path->parts.back();
  if (!parent || HasWildcard(last)) {
    return std::nullopt;
  }
  const auto names = folders.Names(parent->HostPath());
  const FolderName* entry = names ? names->FindDos(last) : nullptr;
  if (entry == nullptr) {
    return std::nullopt;
  }
  parent->below.push_back(entry->host);
  return Resolved{*parent, entry->hidden};
}

}  // namespace

std::vector<DosDirEntry> DosView::FindFiles(std::string_view pattern, uint8_t attributes,
                                            FindLimits limits) const {
  return Find(pattern, attributes, limits, nullptr);
}

FoundFiles DosView::FindFilesSizedLater(std::string_view pattern, uint8_t attributes,
                                        std::size_t max_found) const {
  std::shared_ptr<LaterSizes> sizes;
  FoundFiles result;
  result.entries = Find(pattern, attributes, {.max_found = max_found, .detail = EntryDetail::kKindOnly},
                        &sizes, &result.unlisted);
  if (!sizes) {
    // The search ended before it opened the folder: whatever it found has its size already.
    sizes = std::make_shared<LaterSizes>(nullptr, nullptr);
    for (const DosDirEntry& entry : result.entries) {
      sizes->AddKnown(entry.size);
    }
  }
  result.sizes = std::move(sizes);
  return result;
}

std::vector<DosDirEntry> DosView::Find(std::string_view pattern, uint8_t attributes, FindLimits limits,
                                       std::shared_ptr<LaterSizes>* later,
                                       std::optional<ListingFailure>* unlisted) const {
  std::vector<DosDirEntry> found;
  if (limits.max_found == 0) {
    return found;
  }
  const auto path = ParseDosPath(pattern);
  if (!path || path->parts.empty() || path->trailing_separator) {
    return found;
  }
  const std::string& mask = path->parts.back();
  auto start = StartOf(drives_, *path);
  if (!start) {
    return found;
  }
  const auto place = Descend(*folders_, *start, path->parts, path->parts.size() - 1);
  if (!place) {
    return found;
  }
  const std::string host_folder = place->HostPath();
  const bool at_root = place->below.empty();
  const auto add_dots = [&] {
    if (!at_root && (attributes & kAttrDirectory)) {
      for (const char* dots : {".", ".."}) {
        if (MatchesDosMask(dots, mask)) {
          found.push_back({dots, kAttrDirectory, 0});
        }
      }
    }
  };
  ListingFailure failure = ListingFailure::kGone;
  const auto names = folders_->Names(host_folder, &failure);
  if (!names) {
    // A sub-directory that can't be read still has its way back up, as every DOS directory does.
    if (IsHostDirectory(host_folder) && attributes != kAttrVolumeLabel) {
      add_dots();
      if (unlisted != nullptr && failure != ListingFailure::kGone) {
        *unlisted = failure;
      }
    }
    return found;
  }

  if ((attributes & kAttrVolumeLabel) && at_root) {
    if (const auto label = VolumeLabel(place->drive)) {
      // Find-first shows a label of more than eight characters with a dot after the eighth.
      const std::string name = label->size() > 8 ? label->substr(0, 8) + "." + label->substr(8) : *label;
      if (MatchesDosMask(name, mask)) {
        found.push_back({name, kAttrVolumeLabel, 0});
      }
    }
  }
  if (attributes == kAttrVolumeLabel) {
    return found;
  }
  add_dots();
  // Only the names and the kinds the listing told decide the order, so the entries are put in order first
  // and looked up one after the other only until the search has found enough: a look at an entry costs a
  // system call, a look at its name nothing. Entries whose kind the listing did not tell are looked at
  // first, since the order needs it.
  const auto folder = std::make_shared<const OpenHostFolder>(host_folder);
  const std::vector<FolderName>& entries = names->Entries();
  std::vector<HostEntry> looked_up;  // of the candidates whose kind the listing did not tell
  std::vector<Candidate> candidates;
  candidates.reserve(entries.size());
  const DosMask matcher(mask);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const FolderName& entry = entries[index];
    // Most names of a big folder are files, and the listing mostly tells them: a search for the directories
    // alone passes over those before it matches their names.
    if (limits.directories_only && entry.listed_kind && *entry.listed_kind != HostKind::kDirectory) {
      continue;
    }
    if (entry.hidden || entry.dos.empty() || !matcher.Matches(entry.dos)) {
      continue;
    }
    const std::optional<HostEntry> host =
        entry.listed_kind ? HostEntry{.kind = *entry.listed_kind, .writable = true, .size = 0}
                          : folder->Inspect(entry.host);
    if (!host) {
      continue;
    }
    const uint8_t entry_attributes = AttributesOf(*host, Hidden::No);
    const bool left_out = limits.directories_only && (entry_attributes & kAttrDirectory) == 0;
    if (!Wanted(entry_attributes, attributes) || left_out) {
      continue;
    }
    Candidate candidate{.name_start = OrderedBytes(entry.dos),
                        .entry = static_cast<uint32_t>(index),
                        .looked_up = Candidate::kNotLookedUp,
                        .attributes = entry_attributes};
    if (!entry.listed_kind) {
      candidate.looked_up = static_cast<uint32_t>(looked_up.size());
      looked_up.push_back(*host);
    }
    candidates.push_back(candidate);
  }
  // DOSBox's find-first order, whatever order the host read the folder in: directories first, then by
  // name, names alike in the order the host read them. Only as many as the search may find are put in
  // order at first; the rest only if some of those turn out gone when they are looked at.
  const auto before = [&entries](const Candidate& a, const Candidate& b) {
    const bool a_directory = (a.attributes & kAttrDirectory) != 0;
    const bool b_directory = (b.attributes & kAttrDirectory) != 0;
    if (a_directory != b_directory) {
      return a_directory;
    }
    if (a.name_start != b.name_start) {
      return a.name_start < b.name_start;
    }
    const int by_name = entries[a.entry].dos.compare(entries[b.entry].dos);
    return by_name != 0 ? by_name < 0 : a.entry < b.entry;
  };
  const std::size_t wanted = limits.max_found - std::min(found.size(), limits.max_found);
  std::size_t in_order = std::min(wanted, candidates.size());
  if (in_order < candidates.size()) {
    // The first ones picked out, then put in order: cheaper than partial_sort's heap when they are most
    // of the folder, as they are for a list of 1,001 rows out of a few thousand names.
    const auto middle = candidates.begin() + static_cast<std::ptrdiff_t>(in_order);
    std::nth_element(candidates.begin(), middle, candidates.end(), before);
    std::sort(candidates.begin(), middle, before);
  } else {
    std::sort(candidates.begin(), candidates.end(), before);
  }
  found.reserve(found.size() + in_order);
  if (later != nullptr) {
    // The sizes are looked up after the search, in the folder it read, whatever takes its path meanwhile.
    folder->OpenNow();
    *later = std::make_shared<LaterSizes>(folder, names);
    (*later)->Reserve(found.size() + in_order);
    for (const DosDirEntry& entry : found) {
      (*later)->AddKnown(entry.size);
    }
  }
  for (std::size_t i = 0; i < candidates.size() && found.size() < limits.max_found; ++i) {
    if (i == in_order) {
      std::sort(candidates.begin() + static_cast<std::ptrdiff_t>(i), candidates.end(), before);
      in_order = candidates.size();
    }
    const Candidate& candidate = candidates[i];
    const FolderName& entry = entries[candidate.entry];
    const bool looked_at = candidate.looked_up != Candidate::kNotLookedUp;
    if (!looked_at && limits.detail == EntryDetail::kKindOnly) {
      found.push_back({entry.dos, candidate.attributes, 0});
      if (later != nullptr) {
        (*later)->AddLater(entry);
      }
      continue;
    }
    const std::optional<HostEntry> host =
        looked_at ? looked_up[candidate.looked_up] : folder->Inspect(entry.host);
    if (!host) {
      continue;
    }
    const uint8_t entry_attributes = AttributesOf(*host, Hidden::No);
    const bool left_out = limits.directories_only && (entry_attributes & kAttrDirectory) == 0;
    if (Wanted(entry_attributes, attributes) && !left_out) {
      found.push_back({entry.dos, entry_attributes, DosSize(host->size)});
      if (later != nullptr) {
        (*later)->AddKnown(found.back().size);
      }
    }
  }
  found.resize(std::min(found.size(), limits.max_found));
  if (later != nullptr) {
    (*later)->Keep(found.size());
  }
  return found;
}

std::optional<uint8_t> DosView::Attributes(std::string_view dos_path) const {
  const auto resolved = ResolveDosPath(drives_, *folders_, dos_path);
  if (!resolved) {
    return std::nullopt;
  }
  const auto host = InspectHostPath(resolved->place.HostPath());
  if (!host) {
    return std::nullopt;
  }
  return AttributesOf(*host, resolved->hidden ? Hidden::Yes : Hidden::No);
}

bool DosView::DriveExists(char letter) const {
  const auto folder = drives_.HostFolder(letter);
  return folder && IsHostDirectory(*folder);
}

std::optional<std::string> DosView::VolumeLabel(char letter) const {
  if (!DriveExists(letter)) {
    return std::nullopt;
  }
  const auto parts = HostPathParts(*drives_.HostFolder(letter));
  if (parts.empty()) {
    return std::nullopt;
  }
  std::string label = LabelFrom(parts.back());
  if (label.empty()) {
    return std::nullopt;
  }
  return label;
}

std::optional<std::string> DosView::HostPath(std::string_view dos_path) const {
  const auto resolved = ResolveDosPath(drives_, *folders_, dos_path);
  if (!resolved) {
    return std::nullopt;
  }
  return resolved->place.HostPath();
}

namespace {

std::optional<std::string> AbsoluteHostPath(std::string_view host_path) {
  std::string absolute(host_path);
  if (absolute.empty()) {
    return std::nullopt;
  }
  if (absolute.front() != '/') {
    const auto cwd = HostWorkingDirectory();
    if (!cwd) {
      return std::nullopt;
    }
    absolute = *cwd + "/" + absolute;
  }
  return absolute;
}

}  // namespace

DosView::NoDosPath DosView::WhyNoDosPath(std::string_view host_path) const {
  const std::optional<std::string> absolute = AbsoluteHostPath(host_path);
  if (!absolute || !PlaceOfHostPath(drives_, *absolute)) {
    return NoDosPath::kOnNoDrive;
  }
  return HostNameExists(*absolute) ? NoDosPath::kNoDosName : NoDosPath::kGone;
}

std::optional<std::string> DosView::DosPathOf(std::string_view host_path) const {
  const std::optional<std::string> full = AbsoluteHostPath(host_path);
  if (!full) {
    return std::nullopt;
  }
  const std::string& absolute = *full;
  const auto place = PlaceOfHostPath(drives_, absolute);
  if (!place) {
    return std::nullopt;
  }
  std::string dos = std::string(1, place->drive) + ":\\";
  Place walked{place->drive, place->root, {}};
  for (const std::string& host_name : place->below) {
    const auto names = folders_->Names(walked.HostPath());
    const FolderName* entry = names ? names->FindHost(host_name) : nullptr;
    if (entry == nullptr || entry->dos.empty()) {
      return std::nullopt;
    }
    if (!walked.below.empty()) {
      dos += '\\';
    }
    dos += entry->dos;
    walked.below.push_back(host_name);
  }
  return dos;
}

std::optional<std::string> DosView::CurrentDirectory() const {
  const auto cwd = HostWorkingDirectory();
  if (!cwd) {
    return std::nullopt;
  }
  auto dos = DosPathOf(*cwd);
  if (dos && dos->back() != '\\') {
    *dos += '\\';
  }
  return dos;
}

std::optional<std::string> OwnProgramPath(const DosView& dos) {
  const auto own = OwnHostExecutable();
  return own ? dos.DosPathOf(*own) : std::nullopt;
}

}  // namespace tolvex

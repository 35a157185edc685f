#include "platform/dos/dos_view.h"

#include <algorithm>

#include "platform/dos/case_variants.h"
#include "platform/dos/folder_cache.h"
#include "platform/dos/folder_search.h"
#include "platform/dos/names.h"
#include "platform/dos/paths.h"
#include "platform/host/file_system.h"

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
    const std::optional<FolderName> entry = names ? names->FindDos(part) : std::nullopt;
    if (!entry) {
      return std::nullopt;
    }
    place.below.emplace_back(entry->host);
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
  const std::optional<FolderName> entry = names ? names->FindDos(last) : std::nullopt;
  if (!entry) {
    return std::nullopt;
  }
  parent->below.emplace_back(entry->host);
  return Resolved{*parent, entry->hidden};
}

// The folder a search pattern looks in, and the mask its last part is.
struct SearchPlace {
  Place place;
  std::string mask;

  bool AtRoot() const { return place.below.empty(); }
};

std::optional<SearchPlace> SearchPlaceOf(const DriveTable& drives, FolderCache& folders,
                                         std::string_view pattern) {
  const auto path = ParseDosPath(pattern);
  if (!path || path->parts.empty() || path->trailing_separator) {
    return std::nullopt;
  }
  auto start = StartOf(drives, *path);
  if (!start) {
    return std::nullopt;
  }
  auto place = Descend(folders, *start, path->parts, path->parts.size() - 1);
  if (!place) {
    return std::nullopt;
  }
  return SearchPlace{std::move(*place), path->parts.back()};
}

// "." and ".." of a sub-directory, when the search asks for directories and the mask matches them.
void AddDots(const SearchPlace& search, uint8_t attributes, std::vector<DosDirEntry>& found) {
  if (!search.AtRoot() && (attributes & kAttrDirectory)) {
    for (const char* dots : {".", ".."}) {
      if (MatchesDosMask(dots, search.mask)) {
        found.push_back({dots, kAttrDirectory, 0});
      }
    }
  }
}

// Find-first shows a label of more than eight characters with a dot after the eighth.
void AddVolumeLabel(const std::optional<std::string>& label, std::string_view mask,
                    std::vector<DosDirEntry>& found) {
  if (!label) {
    return;
  }
  const std::string name = label->size() > 8 ? label->substr(0, 8) + "." + label->substr(8) : *label;
  if (MatchesDosMask(name, mask)) {
    found.push_back({name, kAttrVolumeLabel, 0});
  }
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
    sizes = std::make_shared<LaterSizes>(nullptr);
    for (const DosDirEntry& entry : result.entries) {
      sizes->AddKnown(entry.size);
    }
  }
  result.sizes = std::move(sizes);
  return result;
}

std::shared_ptr<const void> DosView::HoldSearchFolder(std::string_view pattern) const {
  const std::optional<SearchPlace> search = SearchPlaceOf(drives_, *folders_, pattern);
  return search ? folders_->Names(search->place.HostPath()) : nullptr;
}

std::vector<DosDirEntry> DosView::Find(std::string_view pattern, uint8_t attributes, FindLimits limits,
                                       std::shared_ptr<LaterSizes>* later,
                                       std::optional<ListingFailure>* unlisted) const {
  std::vector<DosDirEntry> found;
  if (limits.max_found == 0) {
    return found;
  }
  const std::optional<SearchPlace> search = SearchPlaceOf(drives_, *folders_, pattern);
  if (!search) {
    return found;
  }
  const std::string host_folder = search->place.HostPath();
  ListingFailure failure = ListingFailure::kGone;
  const auto names = folders_->Names(host_folder, &failure);
  if (!names) {
    // A sub-directory that can't be read still has its way back up, as every DOS directory does.
    if (IsHostDirectory(host_folder) && attributes != kAttrVolumeLabel) {
      AddDots(*search, attributes, found);
      if (unlisted != nullptr && failure != ListingFailure::kGone) {
        *unlisted = failure;
      }
    }
    return found;
  }
  if ((attributes & kAttrVolumeLabel) && search->AtRoot()) {
    AddVolumeLabel(VolumeLabel(search->place.drive), search->mask, found);
  }
  if (attributes == kAttrVolumeLabel) {
    return found;
  }
  AddDots(*search, attributes, found);
  SearchFolder(names, std::make_shared<const OpenHostFolder>(host_folder), search->mask, attributes, limits,
               found, later);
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
    if (!walked.below.empty()) {
      dos += '\\';
    }
    // A name alone among its case variants, when its own upper case is its DOS name, has that name
    // whatever else the folder holds: a folder of a million names is not read to name one of them.
    if (const CaseVariants variants =
            NamedByItsCaseAlone(host_name) ? AskCaseVariants(walked.HostPath(), host_name) : CaseVariants{};
        variants.found == CaseVariants::Found::kOne && variants.name == host_name) {
      dos += DosUpper(host_name);
    } else {
      const auto names = folders_->Names(walked.HostPath());
      const std::optional<FolderName> entry = names ? names->FindHost(host_name) : std::nullopt;
      if (!entry || entry->dos.empty()) {
        return std::nullopt;
      }
      dos += entry->dos;
    }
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

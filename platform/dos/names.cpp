#include "platform/dos/names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_set>

namespace tolvex {

namespace {

char LowerChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// DOSBox drops one dot that ends a name, since DOS has no empty extension; "." and ".." stay.
std::string_view WithoutTrailingDot(std::string_view name) {
  if (name.size() >= 2 && name.back() == '.' && name != "..") {
    name.remove_suffix(1);
  }
  return name;
}

void DropTrailingDot(std::string& name) {
  if (WithoutTrailingDot(name).size() < name.size()) {
    name.pop_back();
  }
}

// A name DOSBox has not handed out but that has the form ABCD~XYZ is taken for the short name Wine
// would make of a host name: four characters of it, tildes to five, three letters of a hash of the whole
// name, and the first three characters of the extension.
std::string WineShortName(std::string_view name) {
  static constexpr std::string_view kHashLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  static constexpr std::string_view kReplaced = "*?<>|\"+=,;[] ~.";
  // The hash works on the bytes' values 0-255, bytes above 127 included, as the real dosbox does.
  const auto widened = [](char c) { return static_cast<uint32_t>(static_cast<unsigned char>(LowerChar(c))); };
  uint32_t hash = 0xbeef;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    hash = ((hash << 3) ^ (hash >> 5) ^ widened(name[i]) ^ (widened(name[i + 1]) << 8)) & 0xffff;
  }
  hash = ((hash << 3) ^ (hash >> 5) ^ (name.empty() ? 0 : widened(name.back()))) & 0xffff;

  std::size_t extension = std::string_view::npos;
  for (std::size_t i = 1; i + 1 < name.size(); ++i) {
    if (name[i] == '.') {
      extension = i;
    }
  }
  const auto shown = [](char c) {
    return static_cast<unsigned char>(c) >= 0x80 || kReplaced.find(c) != std::string_view::npos
               ? '_'
               : UpperCaseChar(c);
  };
  std::string result;
  for (std::size_t i = 0; i < 4 && i < name.size() && i != extension; ++i) {
    result += shown(name[i]);
  }
  result.append(5 - result.size(), '~');
  result += kHashLetters[(hash >> 10) & 0x1f];
  result += kHashLetters[(hash >> 5) & 0x1f];
  result += kHashLetters[hash & 0x1f];
  if (extension != std::string_view::npos) {
    result += '.';
    for (std::size_t i = extension + 1; i < name.size() && i < extension + 4; ++i) {
      result += shown(name[i]);
    }
  }
  return result;
}

// The names DOSBox takes for Wine's short names: ABCD~XYZ, at least eight characters, no dot among the
// three after the ~.
bool LooksLikeWineName(std::string_view dos_name) {
  return dos_name.size() >= 8 && dos_name[4] == '~' && dos_name[5] != '.' && dos_name[6] != '.' &&
         dos_name[7] != '.';
}

// An alias DOSBox handed out, with where its ~ stands and how wide "~N" is, for the family test below.
struct Alias {
  std::string_view dos;
  std::size_t tilde = 0;
  std::size_t number_width = 0;

  explicit Alias(std::string_view name) : dos(name) {
    tilde = std::min(dos.find('~'), dos.size());
    number_width = std::min(dos.find('.', tilde), dos.size()) - tilde;
  }
};

// DOSBox's test of whether a new name belongs to the family of an alias already handed out: the new name
// (at most eight characters before its first dot, the number's width taken off, but never fewer than
// the alias's letters before its ~) against the same length of the alias. Only the sign counts.
// name_width is the new name's length before its first dot, at most 8.
int CompareWithAlias(std::string_view name, std::size_t name_width, const Alias& alias) {
  if (alias.tilde == alias.dos.size()) {
    return name.compare(alias.dos);
  }
  const std::size_t count =
      name_width > alias.tilde + alias.number_width ? name_width - alias.number_width : alias.tilde;
  return name.substr(0, count).compare(std::string_view(alias.dos).substr(0, count));
}

// DOSBox's binary search over the positions of a list, compare_at(i) telling how the sought name compares
// with the i-th: on a list with equal names it lands on whichever its halving meets first.
template <typename Compare>
std::optional<std::size_t> HalvingSearch(std::size_t size, Compare compare_at) {
  std::ptrdiff_t low = 0;
  std::ptrdiff_t high = static_cast<std::ptrdiff_t>(size) - 1;
  while (low <= high) {
    const std::ptrdiff_t mid = (low + high) / 2;
    const int order = compare_at(static_cast<std::size_t>(mid));
    if (order > 0) {
      low = mid + 1;
    } else if (order < 0) {
      high = mid - 1;
    } else {
      return static_cast<std::size_t>(mid);
    }
  }
  return std::nullopt;
}

// A sequence of ids kept in blocks of a few hundred, so that an insertion moves the ids of one block, not
// of the whole sequence, and the id at a position is found through the blocks' first positions.
class BlockedIds {
 public:
  std::size_t size() const { return size_; }

  uint32_t operator[](std::size_t at) const {
    const std::size_t block = BlockOf(at);
    return blocks_[block][at - starts_[block]];
  }

  // The first position from `from` on whose id is not before, when the ids before come first. The block
  // it falls in is found by the blocks' last ids, then the place inside that one block.
  template <typename Before>
  std::size_t PartitionPoint(std::size_t from, Before before) const {
    if (from >= size_) {
      return size_;
    }
    const std::size_t first_block = BlockOf(from);
    const auto block =
        std::partition_point(blocks_.begin() + static_cast<std::ptrdiff_t>(first_block), blocks_.end(),
                             [&](const std::vector<uint32_t>& ids) { return before(ids.back()); });
    if (block == blocks_.end()) {
      return size_;
    }
    const auto index = static_cast<std::size_t>(block - blocks_.begin());
    const std::size_t skipped = index == first_block ? from - starts_[index] : 0;
    const auto inside =
        std::partition_point(block->begin() + static_cast<std::ptrdiff_t>(skipped), block->end(), before);
    return starts_[index] + static_cast<std::size_t>(inside - block->begin());
  }

  void Insert(std::size_t at, uint32_t id) {
    if (blocks_.empty()) {
      blocks_.push_back(NewBlock());
      starts_.push_back(0);
    }
    const std::size_t block = at == size_ ? blocks_.size() - 1 : BlockOf(at);
    std::vector<uint32_t>& ids = blocks_[block];
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at - starts_[block]), id);
    ++size_;
    for (std::size_t later = block + 1; later < starts_.size(); ++later) {
      ++starts_[later];
    }
    if (ids.size() > kMaxBlock) {
      std::vector<uint32_t> upper = NewBlock();
      upper.assign(ids.begin() + kMaxBlock / 2, ids.end());
      ids.resize(kMaxBlock / 2);
      const std::size_t upper_start = starts_[block] + kMaxBlock / 2;
      blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block + 1), std::move(upper));
      starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(block + 1), upper_start);
    }
  }

 private:
  static constexpr std::size_t kMaxBlock = 512;

  // A block is given its whole room at once, so that it never grows by doubling past it.
  static std::vector<uint32_t> NewBlock() {
    std::vector<uint32_t> block;
    block.reserve(kMaxBlock + 1);
    return block;
  }

  std::size_t BlockOf(std::size_t at) const {
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin()) -
           1;
  }

  std::vector<std::vector<uint32_t>> blocks_;
  std::vector<std::size_t> starts_;  // the position of each block's first id
  std::size_t size_ = 0;
};

// What the DOS view can carry in a path or a search: no separators, wildcards, drive colons or control
// bytes. DOSBox shows names holding them, but no DOS path reaches such a file. The bytes are looked up in a
// table, since every byte of every name of a folder is tested.
constexpr auto kUnreachableBytes = [] {
  std::array<bool, 256> unreachable{};
  for (std::size_t c = 0; c < 0x20; ++c) {
    unreachable[c] = true;
  }
  for (char c : std::string_view("\\/:*?")) {
    unreachable[static_cast<unsigned char>(c)] = true;
  }
  return unreachable;
}();

bool Reachable(std::string_view dos_name) {
  if (dos_name.empty() || dos_name == "." || dos_name == "..") {
    return false;
  }
  return std::none_of(dos_name.begin(), dos_name.end(),
                      [](char c) { return kUnreachableBytes[static_cast<unsigned char>(c)]; });
}

// "." and ".." are the host's own; the DOS view makes its own where DOS has them.
bool IsDotEntry(std::string_view name) {
  return name.empty() || name == "." || name == "..";
}

}  // namespace

namespace {

// DOSBox's list of the aliases it handed out in a folder, sorted by name, and its next number for a
// name: one more than the number of the last alias of the name's family, found by walking on from
// wherever its halving search lands in the family until an alias is not of it.
// An alias is the DOS name of the entry it was given to, so the list keeps the entries alone, and
// dos_of(entry) gives the name.
template <typename NameOfEntry>
class AliasList {
 public:
  explicit AliasList(NameOfEntry dos_of) : dos_of_(dos_of) {}

  unsigned NextNumber(std::string_view name) const {
    const std::size_t name_width = std::min<std::size_t>(std::min(name.find('.'), name.size()), 8);
    const auto compare_at = [&](std::size_t at) {
      return CompareWithAlias(name, name_width, Alias(dos_of_(order_[at])));
    };
    const auto found = HalvingSearch(order_.size(), compare_at);
    if (!found) {
      return 1;
    }
    std::size_t last = *found;
    for (;;) {
      // Once one alias P~N matches, every alias that begins with P~ and fills all eight places matches
      // too, so a run of those is passed in one step instead of one by one; that keeps a folder of
      // thousands of look-alikes quick. Shorter aliases are still tested one at a time, and so is
      // everything once the list is out of order, since the run is then no longer found by halving.
      const Alias here(dos_of_(order_[last]));
      if (in_order_ && here.tilde < here.dos.size() &&
          !short_aliases_.contains(std::string(here.dos.substr(0, here.tilde)))) {
        const std::string past_family = std::string(here.dos.substr(0, here.tilde)) + '\x7f';
        last = order_.PartitionPoint(last, [&](uint32_t entry) { return dos_of_(entry) < past_family; }) - 1;
      }
      if (last + 1 < order_.size() && compare_at(last + 1) == 0) {
        ++last;
      } else {
        return NumberOf(dos_of_(order_[last])) + 1;
      }
    }
  }

  // DOSBox files a new alias after every alias that is not greater: at the end unless it sorts before the
  // last, otherwise before the first alias, from the front, that sorts after it.
  // DOSBox files an alias by the name it has before a trailing dot is dropped, and keeps it without: the
  // entry's DOS name.
  void Add(std::string_view sort_name, uint32_t entry) {
    const Alias alias(dos_of_(entry));
    if (alias.tilde + alias.number_width < 8) {
      short_aliases_.emplace(alias.dos.substr(0, alias.tilde));
    }
    const auto sorts_after = [&](uint32_t filed) { return sort_name < dos_of_(filed); };
    std::size_t at = order_.size();
    if (in_order_) {
      at = order_.PartitionPoint(0, [&](uint32_t id) { return !sorts_after(id); });
    } else if (at > 0 && sorts_after(order_[at - 1])) {
      at = 0;
      while (!sorts_after(order_[at])) {
        ++at;
      }
    }
    order_.Insert(at, entry);
    // An alias is filed by its name with the trailing dot it then loses ("AB~2." kept as "AB~2"), so it
    // can stand after aliases now greater than it ("AB~2-X~1"); from then on the list is not in order
    // and DOSBox's front-to-back walk is the only way to find where the next alias goes.
    if (at > 0 && alias.dos < dos_of_(order_[at - 1])) {
      in_order_ = false;
    }
  }

 private:
  // The N of NAME~N: the digits after the last ~ before the extension, as the alias was made (NAME may
  // hold a ~ of its own).
  static unsigned NumberOf(std::string_view alias) {
    const std::string_view name = alias.substr(0, alias.find('.'));
    unsigned number = 0;
    for (const char digit : name.substr(name.rfind('~') + 1)) {
      number = number * 10 + static_cast<unsigned>(digit - '0');
    }
    return number;
  }

  NameOfEntry dos_of_;
  BlockedIds order_;
  bool in_order_ = true;  // every alias of order_ sorts before the next, as filed names do
  // The letters before the ~ of every alias shorter than eight places.
  std::unordered_set<std::string> short_aliases_;
};

// DOSBox's first step in naming: upper case (a-z only), blanks dropped.
std::string UpperWithoutBlanks(std::string_view host) {
  std::string name = DosUpper(host);
  std::erase(name, ' ');
  return name;
}

// NAME~N plus the first four characters from the last dot on, cut so that NAME~N has at most eight
// characters and the whole at most twelve; length is how much of name stands before its first dot.
std::string AliasName(const std::string& name, std::size_t length, unsigned number) {
  const std::string digits = std::to_string(number);
  const std::size_t room = digits.size() < 7 ? 7 - digits.size() : 0;
  std::string alias(name, 0, std::min(length, room));
  alias += '~';
  alias += digits;
  if (length < name.size()) {
    alias.append(name, name.rfind('.'), 4);
    alias.resize(std::min<std::size_t>(alias.size(), 12));
  }
  return alias;
}

}  // namespace

namespace {

// How many names ahead of the one being named are prepared.
constexpr std::size_t kNamesAhead = 16;

// A host name as far as DOSBox names it before it looks at the names read earlier: upper case (a-z only),
// blanks dropped, and whether the name may be kept as it is (nothing dropped, at most eight characters
// before its first dot, at most three after it), or else what its alias is made of (leading dots dropped
// when the extension is too long).
struct PreparedName {
  PreparedName() = default;
  explicit PreparedName(std::string_view host_name)
      : host(host_name), host_hash(NameIndex::Hash(host_name)), name(UpperWithoutBlanks(host_name)) {
    aliased = name.size() != host.size();
    std::size_t dot = name.find('.');
    if (dot != std::string::npos && name.size() - dot > 4) {
      name.erase(0, std::min(name.find_first_not_of('.'), name.size()));
      aliased = true;
      dot = name.find('.');
    }
    length = std::min(dot, name.size());
    if (MayBeKept()) {
      kept_hash = NameIndex::Hash(WithoutTrailingDot(name));
    }
  }
  bool MayBeKept() const { return !aliased && length <= 8; }
  // Has the index slots fetched that naming it will look at first.
  void Prefetch(const NameIndex& by_host, const NameIndex& by_dos) const {
    by_host.Prefetch(host_hash);
    if (MayBeKept()) {
      by_dos.Prefetch(kept_hash);
    }
  }

  std::string_view host;
  std::size_t host_hash = 0;
  std::string name;
  bool aliased = false;
  std::size_t length = 0;     // of the name before its first dot
  std::size_t kept_hash = 0;  // of the name it keeps, when it may be kept
};

}  // namespace

// The names are made one by one in the order given, each against the names made before it, as DOSBox
// makes them while it reads the folder: upper case (a-z only), blanks dropped; a name kept as it is when
// nothing was dropped, at most eight characters stand before its first dot, what follows that dot is at
// most three characters long, and no earlier name took it; otherwise NAME~N plus the first four characters
// from the last dot on, where NAME is what stands before the first dot (leading dots dropped) cut so that
// NAME~N has at most eight characters.
// The host names stay in the listing's own bytes: a name left out ("." and "..", a name read twice) is
// closed up over, which moves nothing in a listing that has none.
// What a name needs that does not depend on the names before it is worked out a few names ahead, and the
// index slots it will be looked up in are fetched meanwhile: in a big folder every look-up would otherwise
// wait for memory.
FolderNames::FolderNames(HostListing listing)
    : host_bytes_(std::move(listing.Bytes())),
      host_ends_(std::move(listing.Ends())),
      by_dos_(host_ends_.size() + kDots),
      by_host_(host_ends_.size()) {
  const std::size_t read = host_ends_.size();
  short_names_.reserve(read);
  const auto host_of = [this](uint32_t index) { return HostName(index); };
  const auto dos_of = [this](uint32_t listed) { return ListedDos(listed); };
  // The name listed now is the one made last, or a dot; place is where its DOS name stands in by_dos_.
  uint32_t listed = 0;
  const auto list = [&](NameIndex::Place place) {
    if (const uint32_t earlier = by_dos_.At(place); earlier != NameIndex::kNone) {
      earlier_alike_.emplace(listed, earlier);
    }
    by_dos_.Put(place, listed++);
  };
  // The host reads "." and ".." first; DOSBox lists them like any other name.
  for (const char* dots : {".", ".."}) {
    list(by_dos_.Locate(dots, NameIndex::Hash(dots), dos_of));
  }

  std::array<PreparedName, kNamesAhead> ahead;
  uint32_t read_from = 0;
  const auto prepare = [&](std::size_t i) {
    if (i < read) {
      const uint32_t read_end = host_ends_[i];
      ahead[i % kNamesAhead] =
          PreparedName(std::string_view(host_bytes_.data() + read_from, read_end - read_from));
      read_from = read_end;
      ahead[i % kNamesAhead].Prefetch(by_host_, by_dos_);
    }
  };
  for (std::size_t i = 0; i < kNamesAhead; ++i) {
    prepare(i);
  }
  // The Wine short names of the names listed so far, made when a name of Wine's form first asks and
  // brought up to date at each later question: a folder of such names is checked in one pass, not in one
  // pass a name.
  std::unordered_set<std::string> wine_names;
  uint32_t wine_names_listed = 0;
  const auto is_wine_name_of_listed = [&](std::string_view dos_name) {
    for (; wine_names_listed < listed; ++wine_names_listed) {
      wine_names.insert(WineShortName(ListedHost(wine_names_listed)));
    }
    return wine_names.contains(std::string(dos_name));
  };
  AliasList aliases([this](uint32_t entry) { return short_names_[entry].View(); });
  uint32_t kept_end = 0;
  for (std::size_t i = 0; i < read; prepare(i + kNamesAhead), ++i) {
    PreparedName& prepared = ahead[i % kNamesAhead];
    std::string_view host = prepared.host;
    if (IsDotEntry(host)) {
      continue;
    }
    const NameIndex::Place host_place = by_host_.Locate(host, prepared.host_hash, host_of);
    if (by_host_.At(host_place) != NameIndex::kNone) {
      continue;
    }
    const std::size_t index = short_names_.size();
    by_host_.Put(host_place, static_cast<uint32_t>(index));
    // Names later in the listing stand after this one's place in the bytes, so closing up never reaches
    // them.
    if (host.data() != host_bytes_.data() + kept_end) {
      std::memmove(host_bytes_.data() + kept_end, host.data(), host.size());
      host = std::string_view(host_bytes_.data() + kept_end, host.size());
    }
    kept_end += static_cast<uint32_t>(host.size());
    host_ends_[index] = kept_end;

    std::string& name = prepared.name;
    // A name that may be kept is looked up once: the place that tells no earlier name took it is the one
    // it is listed in. A name of Wine's form is also taken by the earlier name it is Wine's name of.
    std::optional<NameIndex::Place> kept_place;
    if (prepared.MayBeKept()) {
      const std::string_view kept = WithoutTrailingDot(name);
      const NameIndex::Place place = by_dos_.Locate(kept, prepared.kept_hash, dos_of);
      if (by_dos_.At(place) == NameIndex::kNone &&
          !(LooksLikeWineName(kept) && is_wine_name_of_listed(kept))) {
        kept_place = place;
      }
    }
    if (!kept_place) {
      name = AliasName(name, prepared.length, aliases.NextNumber(name));
    }
    const std::string_view dos = WithoutTrailingDot(name);
    if (dos.size() > ShortName::kMost) {
      throw std::logic_error("DOS name longer than 8.3: " + name);
    }
    ShortName& short_name = short_names_.emplace_back();
    std::copy(dos.begin(), dos.end(), short_name.bytes.begin());
    short_name.size = static_cast<uint8_t>(dos.size());
    const std::optional<HostKind> kind = listing.Kind(i);
    short_name.flags =
        static_cast<uint8_t>((host.front() == '.' ? kHidden : 0) | (Reachable(dos) ? kReachable : 0) |
                             (kind ? kKindTold : 0) | (kind ? static_cast<uint8_t>(*kind) << kKindShift : 0));
    if (!kept_place) {
      aliases.Add(name, static_cast<uint32_t>(index));
    }
    list(kept_place ? *kept_place : by_dos_.Locate(dos, NameIndex::Hash(dos), dos_of));
  }
  host_ends_.resize(short_names_.size());
  host_bytes_.resize(kept_end);
}

FolderName FolderNames::Entry(std::size_t index) const {
  const ShortName& short_name = short_names_[index];
  const uint8_t flags = short_name.flags;
  return FolderName{
      .host = HostName(index),
      .dos = (flags & kReachable) != 0 ? short_name.View() : std::string_view(),
      .hidden = (flags & kHidden) != 0,
      .listed_kind =
          (flags & kKindTold) != 0 ? std::optional(static_cast<HostKind>(flags >> kKindShift)) : std::nullopt,
  };
}

std::string_view FolderNames::ListedDos(std::size_t listed) const {
  static constexpr std::array<std::string_view, kDots> kDotNames = {".", ".."};
  return listed < kDots ? kDotNames[listed] : short_names_[listed - kDots].View();
}

std::string_view FolderNames::ListedHost(std::size_t listed) const {
  return listed < kDots ? ListedDos(listed) : HostName(listed - kDots);
}

std::optional<std::size_t> FolderNames::FindListed(std::string dos_name) const {
  DropTrailingDot(dos_name);
  const auto dos_of = [this](uint32_t listed) { return ListedDos(listed); };
  if (const uint32_t latest = by_dos_.Find(dos_name, dos_of); latest != NameIndex::kNone) {
    if (!earlier_alike_.contains(latest)) {
      return latest;
    }
    // Names alike stand together in DOSBox's sorted list, in the order read, after every smaller name;
    // its halving meets one of them depending only on where they stand, so it is played out on positions.
    std::vector<uint32_t> alike;
    for (uint32_t at = latest;;) {
      alike.push_back(at);
      const auto earlier = earlier_alike_.find(at);
      if (earlier == earlier_alike_.end()) {
        break;
      }
      at = earlier->second;
    }
    std::reverse(alike.begin(), alike.end());
    std::size_t smaller = 0;
    for (std::size_t listed = 0; listed < ListedCount(); ++listed) {
      smaller += ListedDos(listed) < dos_name ? 1 : 0;
    }
    const auto landed = HalvingSearch(ListedCount(), [&](std::size_t at) {
      return at < smaller ? 1 : at >= smaller + alike.size() ? -1 : 0;
    });
    return alike[*landed - smaller];
  }
  if (!LooksLikeWineName(dos_name)) {
    return std::nullopt;
  }
  // DOSBox walks its sorted list for the first name whose Wine name it is.
  std::optional<std::size_t> first;
  for (std::size_t listed = 0; listed < ListedCount(); ++listed) {
    if (WineShortName(ListedHost(listed)) == dos_name && (!first || ListedDos(listed) < ListedDos(*first))) {
      first = listed;
    }
  }
  return first;
}

std::optional<FolderName> FolderNames::FindDos(std::string_view dos_name) const {
  const auto found = FindListed(DosUpper(dos_name));
  if (!found || *found < kDots) {
    return std::nullopt;
  }
  FolderName entry = Entry(*found - kDots);
  return entry.dos.empty() ? std::nullopt : std::optional(entry);
}

std::optional<FolderName> FolderNames::FindHost(std::string_view host_name) const {
  const uint32_t found = by_host_.Find(host_name, [this](uint32_t index) { return HostName(index); });
  return found == NameIndex::kNone ? std::nullopt : std::optional(Entry(found));
}

bool FolderNames::MadeFrom(const HostListing& listing) const {
  std::size_t next = 0;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    const std::string_view host = listing.Name(i);
    if (IsDotEntry(host)) {
      continue;
    }
    if (next == Count() || HostName(next) != host || Entry(next).listed_kind != listing.Kind(i)) {
      return false;
    }
    ++next;
  }
  return next == Count();
}

std::string DosNameFor(std::string_view host_name, const std::vector<std::string>& siblings) {
  std::vector<std::string> names = siblings;
  if (std::find(names.begin(), names.end(), host_name) == names.end()) {
    names.emplace_back(host_name);
  }
  const FolderNames folder(names);
  const std::optional<FolderName> entry = folder.FindHost(host_name);
  return entry && !entry->hidden ? std::string(entry->dos) : std::string();
}

bool NamedByItsCaseAlone(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.back() == '.' || !Reachable(name)) {
    return false;
  }
  if (std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte >= 0x7f || c == '~';
      })) {
    return false;
  }
  const std::size_t dot = name.find('.');
  return dot == std::string_view::npos ? name.size() <= 8 : dot <= 8 && name.size() - dot <= 4;
}

namespace {

// The 11 bytes of a directory entry, name and extension blank-padded, the way DOS compares a search
// mask: a * fills the rest of its part with ?, and ? matches any byte there, the padding blank included.
// That is why A?.DSK finds A.DSK and *.* finds names without an extension.
std::string EntryForm(std::string_view text) {
  std::string form(11, ' ');
  if (text == "." || text == "..") {
    form.replace(0, text.size(), text);
    return form;
  }
  const auto fill = [&form](std::string_view part, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        std::fill(form.begin() + static_cast<std::ptrdiff_t>(at + i),
                  form.begin() + static_cast<std::ptrdiff_t>(at + width), '?');
        return;
      }
      form[at + i] = UpperCaseChar(part[i]);
    }
  };
  const auto dot = text.find('.');
  fill(text.substr(0, dot), 0, 8);
  if (dot != std::string_view::npos) {
    const std::string_view extension = text.substr(dot + 1);
    fill(extension.substr(0, extension.find('.')), 8, 3);
  }
  return form;
}

// Where the mask's form holds nothing but ? from a place to the end of the part: every name matches there.
std::size_t WildFrom(std::string_view form, std::size_t at, std::size_t width) {
  std::size_t from = width;
  while (from > 0 && form[at + from - 1] == '?') {
    --from;
  }
  return from;
}

}  // namespace

DosMask::DosMask(std::string_view mask) : form_(mask.empty() ? std::string() : EntryForm(mask)) {
  if (!form_.empty()) {
    name_wild_from_ = WildFrom(form_, 0, 8);
    extension_wild_from_ = WildFrom(form_, 8, 3);
  }
}

// The name is read as EntryForm would lay it out, one place at a time, with nothing built: a file
// selector matches every name of a big folder. Only "." and "..", which stand in an entry as they are, are
// laid out first.
bool DosMask::Matches(std::string_view name) const {
  if (name.empty() || form_.empty()) {
    return false;
  }
  if (name == "." || name == "..") {
    return FormMatches(EntryForm(name));
  }
  if (!PartMatches(name, 0, name_wild_from_)) {
    return false;
  }
  const auto dot = name.find('.');
  return PartMatches(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1), 8,
                     extension_wild_from_);
}

// A part is the text up to its first dot. Before wild_from the mask wants a byte at every place: the part's
// own, upper-cased, or the padding blank once the part has ended. A * in the name fills the rest of its part
// with ?, which no byte the mask wants there is.
bool DosMask::PartMatches(std::string_view text, std::size_t at, std::size_t wild_from) const {
  bool ended = false;
  for (std::size_t i = 0; i < wild_from; ++i) {
    ended = ended || i == text.size() || text[i] == '.';
    const char shown = ended ? ' ' : UpperCaseChar(text[i]);
    const char wanted = form_[at + i];
    if (shown == '*' || (wanted != '?' && wanted != shown)) {
      return false;
    }
  }
  return true;
}

bool DosMask::FormMatches(std::string_view entry_form) const {
  for (std::size_t i = 0; i < form_.size(); ++i) {
    if (form_[i] != '?' && form_[i] != entry_form[i]) {
      return false;
    }
  }
  return true;
}

bool MatchesDosMask(std::string_view name, std::string_view mask) {
  return DosMask(mask).Matches(name);
}

}  // namespace tolvex

#pragma once
// The DOS names of one host folder, made the way DOSBox makes them on a mounted folder, so that a name the
// launcher shows or writes is the very file a DOS program under DOSBox opens; and the way back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/name_index.h"
#include "platform/host/file_system.h"
#include "platform/text/dos_text.h"

namespace tolvex {

// One name of a folder, as the FolderNames it comes from hold it: its views are good while those live.
struct FolderName {
  std::string_view host;
  std::string_view dos;  // the name DOSBox gives it; empty when no DOS path can carry that name
  bool hidden = false;   // a host dot-file: reachable by its name, never listed
  std::optional<HostKind> listed_kind;  // what the folder listing told of it, if it told
};

// The DOS names of a whole folder. A folder may hold a million names, so each is kept in a few bytes: the
// host names end to end as the listing read them, the DOS names (twelve bytes at most, aliases too) in a
// fixed place each, and the two indexes that find them.
class FolderNames {
 public:
  // The names of a folder, without "." and "..", in the order the host reads them: DOSBox numbers its
  // aliases in that order. The kinds are those the listing told.
  explicit FolderNames(HostListing listing);
  explicit FolderNames(const std::vector<std::string>& host_names,
                       const std::vector<std::optional<HostKind>>& kinds = {})
      : FolderNames(HostListing(host_names, kinds)) {}

  // The entries in the order given, as a range of FolderName.
  class EntryList {
   public:
    class iterator {
     public:
      iterator(const FolderNames* names, std::size_t at) : names_(names), at_(at) {}
      FolderName operator*() const { return names_->Entry(at_); }
      iterator& operator++() {
        ++at_;
        return *this;
      }
      bool operator==(const iterator&) const = default;

     private:
      const FolderNames* names_;
      std::size_t at_;
    };
    explicit EntryList(const FolderNames* names) : names_(names) {}
    std::size_t size() const { return names_->Count(); }
    bool empty() const { return size() == 0; }
    FolderName operator[](std::size_t index) const { return names_->Entry(index); }
    iterator begin() const { return {names_, 0}; }
    iterator end() const { return {names_, size()}; }

   private:
    const FolderNames* names_;
  };

  std::size_t Count() const { return short_names_.size(); }
  FolderName Entry(std::size_t index) const;
  EntryList Entries() const { return EntryList(this); }
  // The entry a DOS name (any case) stands for; of two entries DOSBox named alike, the one it opens.
  std::optional<FolderName> FindDos(std::string_view dos_name) const;
  // The entry of an exact host name.
  std::optional<FolderName> FindHost(std::string_view host_name) const;
  // Whether these names were made from this very listing: the same host names and kinds, in the same
  // order.
  bool MadeFrom(const HostListing& listing) const;

 private:
  // The DOS name of an entry, and what else an entry has besides its host name.
  struct ShortName {
    static constexpr std::size_t kMost = 12;
    std::array<char, kMost> bytes{};
    uint8_t size = 0;
    uint8_t flags = 0;
    std::string_view View() const { return {bytes.data(), size}; }
  };
  enum Flag : uint8_t { kHidden = 1, kReachable = 2, kKindTold = 4, kKindShift = 3 };

  std::string_view HostName(std::size_t entry) const {
    const uint32_t start = entry == 0 ? 0 : host_ends_[entry - 1];
    return std::string_view(host_bytes_.data() + start, host_ends_[entry] - start);
  }
  // DOSBox lists "." and ".." first, then the entries: listed name n is entry n - 2.
  static constexpr uint32_t kDots = 2;
  std::size_t ListedCount() const { return kDots + Count(); }
  std::string_view ListedDos(std::size_t listed) const;
  std::string_view ListedHost(std::size_t listed) const;
  // The name DOSBox's search of its sorted list for a DOS name (upper case) ends at.
  std::optional<std::size_t> FindListed(std::string dos_name) const;

  LargeVector<char> host_bytes_;  // the host names end to end
  LargeVector<uint32_t> host_ends_;
  LargeVector<ShortName> short_names_;
  // The latest listed name of each DOS name, and for each listed name the one read before it with the
  // same DOS name, where there is one (seldom): DOSBox keeps its list sorted by DOS name, names alike in
  // the order read, so that is all its searches need to know where they land.
  NameIndex by_dos_;
  std::unordered_map<uint32_t, uint32_t> earlier_alike_;
  NameIndex by_host_;  // into the entries
};

// A DOS search mask taken apart once, for matching many names against it as MatchesDosMask does.
class DosMask {
 public:
  explicit DosMask(std::string_view mask);
  bool Matches(std::string_view name) const;

 private:
  bool PartMatches(std::string_view text, std::size_t at, std::size_t wild_from) const;
  bool FormMatches(std::string_view entry_form) const;

  std::string form_;  // the mask's 11 bytes as a directory entry holds a name; empty for an empty mask
  // The first place of the name and of the extension from which the mask's form holds only ?.
  std::size_t name_wild_from_ = 0;
  std::size_t extension_wild_from_ = 0;
};

// The DOS name of one host name among its siblings, listed in the order the host reads the folder (the
// name itself among them, or after them when missing), as DOSBox names it. Empty for hidden dot-files
// and for names no DOS path can carry.
std::string DosNameFor(std::string_view host_name, const std::vector<std::string>& siblings);

// Whether DOSBox names this name (and every name equal to it but for case) by its own upper case, given
// to the first of those the folder reads, whatever else the folder holds: a plain 8.3 name of printable
// characters with no blank, no ~ (which every alias and every name taken for Wine's has), no leading or
// trailing dot. No other name of any folder can then be given that DOS name, so a folder that holds one
// such name alone among its case variants gives it its upper case, and the DOS name opens it, without the
// folder being read.
bool NamedByItsCaseAlone(std::string_view name);

// DOS wildcard match of an 8.3 name against an 8.3 mask (* and ?, the name and extension matched apart).
bool MatchesDosMask(std::string_view name, std::string_view mask);

}  // namespace tolvex

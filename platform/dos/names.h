#pragma once
// The DOS names of one host folder, made the way DOSBox makes them on a mounted folder, so that a name the
// launcher shows or writes is the very file a DOS program under DOSBox opens; and the way back.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/file_system.h"
#include "platform/text/dos_text.h"

namespace tolvex {

struct FolderName {
  std::string host;
  std::string dos;      // the name DOSBox gives it; empty when no DOS path can carry that name
  bool hidden = false;  // a host dot-file: reachable by its name, never listed
  std::optional<HostKind> listed_kind;  // what the folder listing told of it, if it told
};

// A hash table of indices into a list of names, looked up by the names themselves, which stay in the list.
class NameIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Room for up to count names.
  explicit NameIndex(std::size_t count = 0) : slots_(std::bit_ceil(2 * count + 2), kNone) {}

  // The slot of a name, kNone while it holds none; name_of(index) gives the name of an index stored.
  template <typename NameOf>
  uint32_t& Slot(std::string_view name, const NameOf& name_of) {
    return slots_[Probe(name, name_of)];
  }
  template <typename NameOf>
  uint32_t Find(std::string_view name, const NameOf& name_of) const {
    return slots_[Probe(name, name_of)];
  }

 private:
  template <typename NameOf>
  std::size_t Probe(std::string_view name, const NameOf& name_of) const {
    const std::size_t mask = slots_.size() - 1;
    const std::size_t hash = std::hash<std::string_view>{}(name);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      if (slots_[at] == kNone || name_of(slots_[at]) == name) {
        return at;
      }
    }
  }

  std::vector<uint32_t> slots_;
};

class FolderNames {
 public:
  // The names of a folder, without "." and "..", in the order the host reads them: DOSBox numbers its
  // aliases in that order. The kinds are those the listing told, one per name (or none at all).
  explicit FolderNames(std::vector<std::string> host_names, std::vector<std::optional<HostKind>> kinds = {});

  // In the order given.
  const std::vector<FolderName>& Entries() const { return entries_; }
  // The entry a DOS name (any case) stands for; of two entries DOSBox named alike, the one it opens.
  const FolderName* FindDos(std::string_view dos_name) const;
  // The entry of an exact host name.
  const FolderName* FindHost(std::string_view host_name) const;
  // Whether these names were made from this very listing: the same host names and kinds, in the same
  // order.
  bool MadeFrom(const std::vector<std::string>& host_names,
                const std::vector<std::optional<HostKind>>& kinds) const;

 private:
  // The entry DOSBox's search of its sorted list for a DOS name (upper case) ends at, as an index into
  // listed_.
  std::optional<std::size_t> FindListed(std::string dos_name) const;
  // Whether a DOS name (upper case) is the Wine short name of a name listed so far.
  bool IsWineNameOfListed(std::string_view dos_name) const;

  // One name of DOSBox's list of a folder: its DOS name and the entry it is (none for "." and "..", which
  // DOSBox reads from the host like any other name).
  struct Listed {
    std::string dos;
    std::size_t entry = 0;
  };
  const std::string& HostOf(const Listed& listed) const;

  std::vector<FolderName> entries_;
  std::vector<Listed> listed_;  // in the order read
  // The latest listed name of each DOS name, and for each listed name the one read before it with the
  // same DOS name: DOSBox keeps its list sorted by DOS name, names alike in the order read, so that is
  // all its searches need to know where they land.
  NameIndex by_dos_;
  std::vector<uint32_t> earlier_alike_;
  NameIndex by_host_;  // into entries_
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

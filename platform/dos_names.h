#pragma once
// The DOS names of one host folder, made the way DOSBox makes them on a mounted folder, so that a name the
// launcher shows or writes is the very file a DOS program under DOSBox opens; and the way back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos_host.h"

namespace tolvex {

struct FolderName {
  std::string host;
  std::string dos;      // the name DOSBox gives it; empty when no DOS path can carry that name
  bool hidden = false;  // a host dot-file: reachable by its name, never listed
  std::optional<HostKind> listed_kind;  // what the folder listing told of it, if it told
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

 private:
  // Where DOSBox's search for a DOS name (upper case) ends in by_dos_.
  std::optional<std::size_t> FindListed(std::string dos_name) const;

  // One name of DOSBox's list of a folder: its DOS name, its host name, and the entry it is (none for
  // "." and "..", which DOSBox reads from the host like any other name).
  struct Listed {
    std::string dos;
    std::string host;
    std::size_t entry = 0;
  };

  std::vector<FolderName> entries_;
  std::vector<Listed> listed_;  // in the order read
  // Indices into listed_, sorted by DOS name the way DOSBox keeps its own list, so that its searches,
  // duplicates included, land where DOSBox's land.
  std::vector<uint32_t> by_dos_;
  std::unordered_map<std::string, std::size_t> by_host_;
};

// DOS upper case: only a-z change.
std::string DosUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tolvex

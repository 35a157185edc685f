#pragma once
// The short names of one host folder: which DOS name each host name shows, and the way back.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos_host.h"

namespace tolvex {

struct FolderName {
  std::string host;
  std::string dos;                      // empty when the name cannot be shown at all
  bool hidden = false;                  // a host dot-file: reachable by its alias, never listed
  std::optional<HostKind> listed_kind;  // what the folder listing told of it, if it told
};

class FolderNames {
 public:
  // The names of a folder, without "." and "..", in any order, with the kinds the listing told (one per
  // name, or none at all).
  explicit FolderNames(std::vector<std::string> host_names, std::vector<std::optional<HostKind>> kinds = {});

  // In the host names' byte order.
  const std::vector<FolderName>& Entries() const { return entries_; }
  // The entry a DOS name (any case) stands for.
  const FolderName* FindDos(std::string_view dos_name) const;
  // The entry of an exact host name.
  const FolderName* FindHost(std::string_view host_name) const;

 private:
  std::vector<FolderName> entries_;
  std::unordered_map<std::string, std::size_t> by_dos_;
};

// DOS upper case: only a-z change.
std::string DosUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// A host name DOS can show as it is (upper-cased): at most 8 + 3 usable characters, one dot at most.
bool IsShortName(std::string_view host_name);

}  // namespace tolvex

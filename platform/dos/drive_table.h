#pragma once
// The drive table: which host folder each DOS drive letter stands for.
#include <map>
#include <optional>
#include <string>

namespace tolvex {

// Drive letter -> host folder. A letter whose folder is missing is an absent drive. A new table is empty;
// the real program maps C: to the host's root.
class DriveTable {
 public:
  // Letters are taken in either case; anything but A-Z is ignored, DOS has no such drive. The folder is
  // kept absolute and plain (a relative one is taken from the current directory now); an empty one unmaps.
  void Map(char letter, std::string host_folder);
  void Unmap(char letter);
  void Clear() { folders_.clear(); }
  std::optional<std::string> HostFolder(char letter) const;
  const std::map<char, std::string>& Entries() const { return folders_; }

 private:
  std::map<char, std::string> folders_;
};

}  // namespace tolvex

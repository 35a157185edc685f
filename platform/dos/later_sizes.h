#pragma once
// The sizes of the files a search found, each looked up on the host only when it is first asked for: a
// file selector keeps a thousand rows of a big folder but shows a screenful of them, and a look-up costs a
// system call where the search itself costs none per file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tolvex {

class OpenHostFolder;
class FolderNames;
struct FolderName;

class LaterSizes {
 public:
  // The folder the search listed, through which the sizes are looked up, and the names it read there, which
  // the entries to look up are among: kept here, they outlast the folder cache's copy of them.
  LaterSizes(std::shared_ptr<const OpenHostFolder> folder, std::shared_ptr<const FolderNames> names);

  // Room for count entries.
  void Reserve(std::size_t count);
  // The next entry's size as the search already knew it.
  void AddKnown(int32_t size);
  // The next entry's size, to be looked up by the host name of that entry of the names.
  void AddLater(const FolderName& entry);
  // Keeps the first count entries.
  void Keep(std::size_t count);

  std::size_t Count() const { return sizes_.size(); }
  // The size of the entry of that index, looked up the first time and kept from then on; 0 for a file that
  // is no longer there.
  int32_t Size(std::size_t index) const;

 private:
  struct Slot {
    const FolderName* entry;  // in names_, until the size is known
    int32_t size;
  };

  std::shared_ptr<const OpenHostFolder> folder_;
  std::shared_ptr<const FolderNames> names_;
  mutable std::vector<Slot> sizes_;
};

}  // namespace tolvex

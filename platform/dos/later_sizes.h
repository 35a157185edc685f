#pragma once
// The sizes of the files a search found, each looked up on the host only when it is first asked for: a
// file selector keeps a thousand rows of a big folder but shows a screenful of them, and a look-up costs a
// system call where the search itself costs none per file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvex {

class OpenHostFolder;
struct FolderName;

class LaterSizes {
 public:
  // The folder the search listed, through which the sizes are looked up. The host names of the entries
  // still to look up are copied here, not the folder's names: a list shown from a folder of a million names
  // keeps a thousand of them, and the folder's names go when the search is done with them.
  explicit LaterSizes(std::shared_ptr<const OpenHostFolder> folder);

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
    std::string host;  // until the size is known
    bool later = false;
    int32_t size = 0;
  };

  std::shared_ptr<const OpenHostFolder> folder_;
  mutable std::vector<Slot> sizes_;
};

}  // namespace tolvex

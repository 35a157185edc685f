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

class LaterSizes {
 public:
  // The folder the search listed, held open so that a later look-up finds the very folder searched.
  explicit LaterSizes(std::shared_ptr<const OpenHostFolder> folder);

  // The next entry's size as the search already knew it.
  void AddKnown(int32_t size);
  // The next entry's size, to be looked up by its host name.
  void AddLater(const std::string& host_name);
  // Keeps the first count entries.
  void Keep(std::size_t count);

  std::size_t Count() const { return sizes_.size(); }
  // The size of the entry of that index, looked up the first time and kept from then on; 0 for a file that
  // is no longer there.
  int32_t Size(std::size_t index) const;

 private:
  static constexpr int64_t kNotLookedUp = -1;

  std::shared_ptr<const OpenHostFolder> folder_;
  std::vector<std::string> host_names_;  // empty for an entry whose size was known
  mutable std::vector<int64_t> sizes_;
};

}  // namespace tolvex

#pragma once
// The few host file-system questions the DOS view asks, with the host's own types kept inside.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/large_pages.h"
#include "platform/host/owned_fd.h"

namespace tolvex {

enum class HostKind : uint8_t { kRegular, kDirectory, kOther };

struct HostEntry {
  HostKind kind = HostKind::kOther;
  bool writable = false;
  int64_t size = 0;
};

// What a path is, following symbolic links; nothing when it does not exist (or is a dangling or
// looping link).
std::optional<HostEntry> InspectHostPath(const std::string& path);
bool IsHostDirectory(const std::string& path);

// A host folder held open, so that its entries are looked up by name relative to it instead of walking the
// whole path down again for each one. It is opened at the first look-up, not before: a search whose folder
// listing told every kind looks nothing up, and its files' sizes are looked up only for the rows shown.
class OpenHostFolder {
 public:
  explicit OpenHostFolder(std::string path);
  ~OpenHostFolder();
  OpenHostFolder(const OpenHostFolder&) = delete;
  OpenHostFolder& operator=(const OpenHostFolder&) = delete;

  // Opens the folder now, if it is not open yet: later look-ups then find this very folder, even if
  // another one has taken its path by then.
  void OpenNow() const;
  // What the entry of that name is, as InspectHostPath tells; nothing when the folder could not be opened.
  std::optional<HostEntry> Inspect(const std::string& name) const;

 private:
  static constexpr int kNotOpened = -2;

  std::string path_;
  mutable int descriptor_ = kNotOpened;  // -1 once opening failed
  mutable unsigned user_ = 0;            // the effective user, which the program never changes
};

// The names in a folder, "." and ".." left out, in the host's order, each with its kind when the listing
// itself tells it (most Linux file systems do; a symbolic link's kind is its target's, so it is not told).
// A folder may hold a million names, so they are kept end to end in one run of bytes, not one string each.
class HostListing {
 public:
  HostListing() = default;
  // The names given, with the kinds given for as many of them as there are kinds.
  explicit HostListing(const std::vector<std::string>& names,
                       const std::vector<std::optional<HostKind>>& kinds = {});

  void Add(std::string_view name, std::optional<HostKind> kind);
  std::size_t size() const { return ends_.size(); }
  std::string_view Name(std::size_t index) const {
    const uint32_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_.data() + start, ends_[index] - start);
  }
  std::optional<HostKind> Kind(std::size_t index) const {
    return kinds_[index] == kNotTold ? std::nullopt : std::optional(static_cast<HostKind>(kinds_[index]));
  }

  // The names' bytes and where each name ends in them, for a reader that keeps them as they are.
  LargeVector<char>& Bytes() { return bytes_; }
  LargeVector<uint32_t>& Ends() { return ends_; }

 private:
  static constexpr uint8_t kNotTold = 0xff;

  LargeVector<char> bytes_;
  LargeVector<uint32_t> ends_;
  LargeVector<uint8_t> kinds_;  // each a HostKind, or kNotTold
};
// Why a folder could not be listed.
enum class ListingFailure : uint8_t { kGone, kNoAccess, kReadError, kOther };
// Nothing when the folder can't be read; failure, when given, then tells why.
std::optional<HostListing> ListHostFolder(const std::string& path, ListingFailure* failure = nullptr);

// When a folder last changed, to tell whether an earlier listing of it still holds.
struct FolderStamp {
  uint64_t device = 0, inode = 0;
  int64_t modified_ns = 0, changed_ns = 0;
  friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};
std::optional<FolderStamp> StampOfHostFolder(const std::string& path);
// The size the host gives a folder itself, which grows with the names it holds (a few dozen bytes a name on
// the common file systems); nothing when it is no folder.
std::optional<int64_t> BytesOfHostFolder(const std::string& path);
int64_t HostClockNs();

// A descriptor reading a regular file, or one that is not valid. It is opened without waiting, so that a
// pipe of that name cannot block until someone writes to it, and kept only for a regular file, since a
// device such as /dev/zero would never end; the descriptor then blocks as usual.
OwnedFd OpenRegularHostFile(const std::string& path);
// Up to `most` bytes read from the file, a read interrupted by a signal tried again: the count read, 0 at
// the end, -1 on an error.
std::ptrdiff_t ReadHostBytes(const OwnedFd& file, char* into, std::size_t most);
// The size of an open file, or nothing when the host can't tell.
std::optional<int64_t> SizeOfOpenHostFile(const OwnedFd& file);

// Whether any entry has the name, a symbolic link itself counting even when it leads nowhere.
bool HostNameExists(const std::string& path);
// The same, answered only when the host is sure: nothing when it could not look (a folder that may be
// read but not searched, say).
std::optional<bool> HostNameSurelyExists(const std::string& path);
bool RemoveHostFile(const std::string& path);
// Renames a file, replacing an existing target in one step.
bool RenameHostFile(const std::string& from, const std::string& to);
// A new folder only this user may enter, under the host's folder for temporary files, its name starting
// with prefix; nothing when it can't be made.
std::optional<std::string> MakeTemporaryHostFolder(const std::string& prefix);

std::optional<std::string> HostWorkingDirectory();
std::optional<std::string> RealHostPath(const std::string& path);
std::optional<std::string> OwnHostExecutable();

}  // namespace tolvex

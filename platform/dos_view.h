#pragma once
// The DOS view of the host: drive letters mapped onto host folders, upper-case 8.3 names named as DOSBox
// names them on a mounted folder (NAME~N.EXT aliases numbered in the order the host reads the folder),
// case-blind lookup, hidden dot-files, and the text files of the current directory by bare name.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_later_sizes.h"

namespace tolvex {

// DOS file attribute bits.
enum DosAttribute : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolumeLabel = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

struct DosDirEntry {
  std::string name;  // upper-case 8.3 name or alias, as DOS shows it
  uint8_t attributes = 0;
  int32_t size = 0;
  friend bool operator==(const DosDirEntry&, const DosDirEntry&) = default;
};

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

// Reads a text file line by line, the way DOS text files are read: a line ends at CR LF, a bare CR or a
// bare LF, Ctrl-Z ends the file, and a line longer than the given maximum is cut, the rest of it skipped.
class TextFileReader {
 public:
  virtual ~TextFileReader() = default;
  // False at the end of the file. The line comes without its line end.
  virtual bool ReadLine(std::string& line, std::size_t max_length = 255) = 0;
  // True when no line is left: no byte remains, or the next one is Ctrl-Z.
  virtual bool AtEnd() = 0;
  // True once reading failed (an I/O error); the file then reads as ended.
  virtual bool Failed() const = 0;
};

// Why a text file of the current directory could not be written anew.
enum class ReplaceError : uint8_t {
  kNone,
  kReadOnly,        // this user may not write the file: it is left as it is, as DOS would leave it
  kNotAFile,        // a directory, a device or a pipe has the name
  kForeignLink,     // a symbolic link another user made; following it would write wherever they chose
  kBrokenLink,      // a link that leads nowhere: a loop, or into a folder that is not there
  kFolderReadOnly,  // no new file can be made in the folder the file lives in
  kDiskFull,
  kWriteFailed,  // any other error of the host while the new text was written or put in place
  kBusy,         // another program held the file's lock and did not let it go in time
  kUnreadable,   // the file is there but cannot be read, so it cannot be changed
};

// A read-change-write of one text file, held against every other that takes the same lock, in this
// process or another. The lock is on the folder the file really lives in, so that it covers a file not
// made yet and outlasts the renames that replace it. Advisory: only those who lock wait for it.
class TextFileLock {
 public:
  explicit TextFileLock(int descriptor) : descriptor_(descriptor) {}
  ~TextFileLock();
  TextFileLock(const TextFileLock&) = delete;
  TextFileLock& operator=(const TextFileLock&) = delete;

 private:
  int descriptor_;  // -1 when the file system keeps no locks: the change then goes ahead unguarded
};

class FolderCache;

// How much of each entry a search looks up on the host.
enum class EntryDetail {
  kFull,      // attributes and size
  kKindOnly,  // only what finds it and tells a directory from a file: the size is 0 and the read-only bit
              // clear, unless the folder listing did not tell the entry's kind and it had to be looked up
};

// What a search may leave out, for a caller that keeps only part of what it finds.
struct FindLimits {
  std::size_t max_found = SIZE_MAX;  // the search ends with this many entries
  EntryDetail detail = EntryDetail::kFull;
  // A search asking for directories finds the normal files too, after them; a caller that wants only the
  // directories is spared putting the files in order.
  bool directories_only = false;
};

// What a search found, the files' sizes left to be looked up when they are asked for.
struct FoundFiles {
  std::vector<DosDirEntry> entries;         // as with EntryDetail::kKindOnly, every size 0
  std::shared_ptr<const LaterSizes> sizes;  // one for each entry, by its index
};

class DosView {
 public:
  explicit DosView(DriveTable drives);

  const DriveTable& Drives() const { return drives_; }

  // Directory search with DOS wildcards and attributes, like find-first/find-next. The pattern is a full
  // DOS path (C:\ROMS\*.ROM) or one relative to the current directory. Normal files always match;
  // hidden, system and directory entries only when their bit is asked for; kAttrVolumeLabel alone asks
  // for the drive's volume label. Entries come as DOSBox's find-first gives them: "." and ".." first,
  // then directories, then files, each by name. Entries are looked up on the host only as far as the
  // limits need.
  std::vector<DosDirEntry> FindFiles(std::string_view pattern, uint8_t attributes,
                                     FindLimits limits = {}) const;
  // The same search, for a caller that shows only some of the files it keeps: no file's size is looked up
  // until it is asked for.
  FoundFiles FindFilesSizedLater(std::string_view pattern, uint8_t attributes, std::size_t max_found) const;
  // The attributes of a file or directory, or nothing when there is none of that name.
  std::optional<uint8_t> Attributes(std::string_view dos_path) const;
  bool DriveExists(char letter) const;
  // The mapped folder's own name, upper-cased and cut to 11 characters; nothing for the host's root,
  // which has no name, or a drive that is absent.
  std::optional<std::string> VolumeLabel(char letter) const;

  // Host path of an existing DOS path, through the aliases; nothing when it does not exist.
  std::optional<std::string> HostPath(std::string_view dos_path) const;
  // DOS form of an existing host path under one of the mapped folders (the longest match wins).
  std::optional<std::string> DosPathOf(std::string_view host_path) const;
  // The current directory in DOS form, ending in a backslash.
  std::optional<std::string> CurrentDirectory() const;

  // Text files in the current directory, found whatever their case, created with the given case.
  std::unique_ptr<TextFileReader> OpenText(std::string_view bare_name) const;  // null when it can't
  // Writes contents as the file's new version: into a new file that only this call made, beside the file
  // (beside the file a link of this user's points to, so that the link stays), flushed to the disk, given
  // the old file's mode and, where the host permits, its owner, then renamed over it. Readers see the old
  // version or the new one, whole; on any failure the old file is left as it was. A new file is made
  // with the case given.
  ReplaceError ReplaceText(std::string_view bare_name, std::string_view contents);
  // Waits ten seconds at most for the lock of a read-change-write of the file; null when another
  // program held it all that time.
  std::unique_ptr<TextFileLock> LockText(std::string_view bare_name) const;
  bool DeleteFile(std::string_view bare_name);
  // Renames a file of the current directory, replacing an existing target in one step.
  bool RenameFile(std::string_view from, std::string_view to);
  // The host name a bare name of the current directory has (whatever its case), if the file exists.
  std::optional<std::string> ExistingHostName(std::string_view bare_name) const;

  // For tests: writes fail, as on a full disk, once this many bytes in all have been written.
  void SimulateDiskFullAfter(std::optional<std::size_t> bytes) { disk_full_after_ = bytes; }
  // For tests: how long LockText waits for a lock another holds.
  void SetLockPatience(std::chrono::milliseconds patience) { lock_patience_ = patience; }

 private:
  // FindFiles; when later is given, it is also given each entry's size or what to look it up by.
  std::vector<DosDirEntry> Find(std::string_view pattern, uint8_t attributes, FindLimits limits,
                                std::shared_ptr<LaterSizes>* later) const;

  DriveTable drives_;
  std::optional<std::size_t> disk_full_after_;
  std::size_t bytes_written_ = 0;
  // A read-change-write holds the lock for the time it takes to read and write the file once; a holder
  // that keeps it far longer has stopped, and the launcher must not hang behind it.
  std::chrono::milliseconds lock_patience_ = std::chrono::seconds(10);
  std::shared_ptr<FolderCache> folders_;
};

// The DOS form of the running program's own host path, when a mapped drive holds it.
std::optional<std::string> OwnProgramPath(const DosView& dos);

// The DOS name of one host name among its siblings, listed in the order the host reads the folder (the
// name itself among them, or after them when missing), as DOSBox names it. Empty for hidden dot-files
// and for names no DOS path can carry.
std::string DosNameFor(std::string_view host_name, const std::vector<std::string>& siblings);

// DOS wildcard match of an 8.3 name against an 8.3 mask (* and ?, the name and extension matched apart).
bool MatchesDosMask(std::string_view name, std::string_view mask);

}  // namespace tolvex

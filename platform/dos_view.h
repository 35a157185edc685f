#pragma once
// The DOS view of the host: drive letters mapped onto host folders, upper-case 8.3 names named as DOSBox
// names them on a mounted folder (NAME~N.EXT aliases numbered in the order the host reads the folder),
// case-blind lookup, hidden dot-files, and the text files of the current directory by bare name.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Writes a new text file. Close flushes it to the disk and reports whether every byte was written.
class TextFileWriter {
 public:
  virtual ~TextFileWriter() = default;
  virtual bool Write(std::string_view bytes) = 0;
  virtual bool Close() = 0;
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
  std::unique_ptr<TextFileWriter> CreateText(std::string_view bare_name);      // null when it can't
  bool DeleteFile(std::string_view bare_name);
  // Renames a file of the current directory, replacing an existing target in one step.
  bool RenameFile(std::string_view from, std::string_view to);
  // The host name a bare name of the current directory has (whatever its case), if the file exists.
  std::optional<std::string> ExistingHostName(std::string_view bare_name) const;

  // For tests: writes fail, as on a full disk, once this many bytes in all have been written.
  void SimulateDiskFullAfter(std::optional<std::size_t> bytes) { *disk_full_after_ = bytes; }

 private:
  DriveTable drives_;
  std::shared_ptr<std::optional<std::size_t>> disk_full_after_ =
      std::make_shared<std::optional<std::size_t>>();
  std::shared_ptr<std::size_t> bytes_written_ = std::make_shared<std::size_t>(0);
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

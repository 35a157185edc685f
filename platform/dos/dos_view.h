#pragma once
// The DOS view of the host: drive letters mapped onto host folders, upper-case 8.3 names named as DOSBox
// names them on a mounted folder (NAME~N.EXT aliases numbered in the order the host reads the folder),
// case-blind lookup, hidden dot-files, and the text files of the current directory by bare name. The
// records it deals in have headers of their own (dir_entry.h, drive_table.h, search.h, text_files.h,
// text_replace.h): include those you use.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dir_entry.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/search.h"
#include "platform/host/file_replace.h"

namespace tolvex {

class FolderCache;
class TextFileLock;
class TextFileReader;
struct TextOpening;

class DosView {
 public:
  // Files are written and locked through the given calls, which outlive the view.
  explicit DosView(DriveTable drives, ReplaceCalls& calls = HostCalls());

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
  // Keeps the names of the folder a search pattern lists at hand for as long as the result lives, so that
  // searches made in it one after another read and name it once, even a folder too big for the folder
  // cache to keep by itself; null when there is no such folder.
  std::shared_ptr<const void> HoldSearchFolder(std::string_view pattern) const;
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
  // Why DosPathOf gives nothing for a host path.
  enum class NoDosPath : uint8_t { kOnNoDrive, kGone, kNoDosName };
  NoDosPath WhyNoDosPath(std::string_view host_path) const;
  // The current directory in DOS form, ending in a backslash.
  std::optional<std::string> CurrentDirectory() const;

  // Text files in the current directory, found whatever their case, created with the given case. A file
  // of more than most_bytes reads as oversized and ended, none of it read (TextFileReader::Oversized).
  // Nothing is read through another user's link.
  std::unique_ptr<TextFileReader> OpenText(std::string_view bare_name,  // null when it can't
                                           uint64_t most_bytes = UINT64_MAX) const;
  TextOpening OpenTextFile(std::string_view bare_name,  // and why it can't
                           uint64_t most_bytes = UINT64_MAX) const;
  // Writes contents as the file's new version: into a new file that only this call made, beside the file
  // (beside the file a link of this user's points to, so that the link stays), flushed to the disk, given
  // the old file's mode and, where the host permits, its owner, then renamed over it. Readers see the old
  // version or the new one, whole; on any failure the old file is left as it was. A new file is made
  // with the case given.
  ReplaceError ReplaceText(std::string_view bare_name, std::string_view contents);
  // The same with the text given piece by piece, never held whole (ReplaceHostFile).
  ReplaceError ReplaceText(std::string_view bare_name, const NewVersionText& text);
  // Waits ten seconds at most for the lock of a read-change-write of the file; its Error() says when
  // another program held it all that time, or when no lock can be had there.
  std::unique_ptr<TextFileLock> LockText(std::string_view bare_name) const;
  bool DeleteFile(std::string_view bare_name);
  // Renames a file of the current directory, replacing an existing target in one step.
  bool RenameFile(std::string_view from, std::string_view to);
  // The host name a bare name of the current directory has (whatever its case), if the file exists.
  std::optional<std::string> ExistingHostName(std::string_view bare_name) const;
  // Every host name of the current directory that is the bare name but for case: ExistingHostName's
  // first, then the others in the order the host reads the folder (none when it can't be read).
  std::vector<std::string> HostNamesOf(std::string_view bare_name) const;

 private:
  // FindFiles; when later is given, it is also given each entry's size or what to look it up by.
  std::vector<DosDirEntry> Find(std::string_view pattern, uint8_t attributes, FindLimits limits,
                                std::shared_ptr<LaterSizes>* later,
                                std::optional<ListingFailure>* unlisted = nullptr) const;

  DriveTable drives_;
  ReplaceCalls* calls_;
  std::shared_ptr<FolderCache> folders_;
};

// The DOS form of the running program's own host path, when a mapped drive holds it.
std::optional<std::string> OwnProgramPath(const DosView& dos);

}  // namespace tolvex

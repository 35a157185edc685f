#include "dialogs/directory_scan.h"

#include <algorithm>

#include "dialogs/message_box.h"
#include "dialogs/path_helpers.h"
#include "gui/start.h"

namespace tolvex {

namespace {

constexpr std::string_view kDirectoryMark = "DIR";
constexpr int32_t kNoSize = -1;

// The columns of a file's row: the name, the extension from column 8, the size from column 13.
constexpr std::size_t kExtensionColumn = 8;
constexpr std::size_t kSizeColumn = 13;

std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) {
    text.append(width - text.size(), ' ');
  }
  return text;
}

// Drive A is the floppy drive; without a label of its own its row still says what it is.
std::string DriveLabel(const Gui& gui, char letter) {
  const std::string search = std::string(1, letter) + ":\\*.*";
  for (const DosDirEntry& found : gui.machine.Dos().FindFiles(search, kAttrVolumeLabel)) {
    if (found.attributes & kAttrVolumeLabel) {
      std::string label = found.name;
      std::erase(label, '.');
      return label;
    }
  }
  return letter == 'A' ? "Diskdrive" : "";
}

std::string DriveRow(const Gui& gui, char letter, Labels labels) {
  std::string row = "  " + std::string(1, letter) + ":";
  if (labels == Labels::Yes) {
    row += "   <" + DriveLabel(gui, letter) + ">";
  }
  return PaddedTo(row, kRowWidth);
}

std::string DirectoryRow(std::string_view name) {
  return PaddedTo(" (" + std::string(name) + ")", kRowWidth);
}

std::string FileRow(std::string_view name, std::string_view extension, int32_t size) {
  std::string row = PaddedTo(std::string(name), kExtensionColumn);
  if (!extension.empty()) {
    row += std::string(extension) + " ";
  }
  row = PaddedTo(row, kSizeColumn) + std::to_string(size);
  return PaddedTo(row, kRowWidth);
}

// Appends to the FileList while it has room; the entries past the last one appended keep whatever an
// earlier scan left there and are never looked at.
class ListFiller {
 public:
  explicit ListFiller(Gui& gui) : list_(gui.FileList) {}

  bool HasRoom() const { return count_ < list_.size(); }
  std::size_t Count() const { return count_; }

  void Append(std::string_view name, std::string_view extension, int32_t size, std::string_view row) {
    FileListEntry& entry = list_[count_++];
    entry.name = name;
    entry.extension = extension;
    entry.size = size;
    entry.row = row;
  }

 private:
  std::vector<FileListEntry>& list_;
  std::size_t count_ = 0;
};

void AppendDrives(Gui& gui, ListFiller& list, Labels labels) {
  for (char letter = 'A'; letter <= 'Z' && list.HasRoom(); ++letter) {
    // B is the second floppy; the launcher offers it through its own buttons, never in the list.
    if (letter == 'B' || !DriveExists(gui, static_cast<uint8_t>(letter))) {
      continue;
    }
    list.Append(std::string(1, letter) + ":", kDirectoryMark, kNoSize, DriveRow(gui, letter, labels));
  }
}

// The directory search also yields the normal files; an entry's own attributes tell the directories.
void AppendDirectories(ListFiller& list, const std::vector<DosDirEntry>& found) {
  for (const DosDirEntry& entry : found) {
    if (!list.HasRoom()) {
      break;
    }
    if (entry.attributes & kAttrDirectory) {
      list.Append(entry.name, kDirectoryMark, kNoSize, DirectoryRow(entry.name));
    }
  }
}

void AppendFiles(ListFiller& list, const std::vector<DosDirEntry>& found) {
  for (const DosDirEntry& entry : found) {
    if (!list.HasRoom()) {
      break;
    }
    const std::string name = NamePart(entry.name);
    const std::string extension = ExtensionPart(entry.name);
    list.Append(name, extension, entry.size, FileRow(name, extension, entry.size));
  }
}

}  // namespace

bool ScanDirectory(Gui& gui, std::string_view pattern, Labels labels, DrivesAndDirectories drives) {
  SetPointerShape(gui, PointerKind::Busy);
  const std::string directory = DirectoryPart(pattern);
  ListFiller list(gui);
  // An empty list must not leave a file of the previous directory in the first slot, where a typed name
  // could still find it.
  gui.FileList[0] = FileListEntry{.name = {}, .extension = {}, .size = kNoSize, .row = {}};

  // The directory search needs only to tell the directories, which the host's folder listing mostly does
  // by itself, and it finds them before the files, so it need not go on past the list's room; the file
  // search looks up the sizes of no more files than the list still has room for.
  const DosView& dos = gui.machine.Dos();
  std::vector<DosDirEntry> directory_search;
  if (drives == DrivesAndDirectories::Yes) {
    AppendDrives(gui, list, labels);
    directory_search =
        dos.FindFiles(directory + "*.*", kAttrDirectory,
                      {.max_found = gui.FileList.size() - list.Count(), .detail = EntryDetail::kKindOnly});
    AppendDirectories(list, directory_search);
  }
  const std::size_t room = gui.FileList.size() - list.Count();
  const std::vector<DosDirEntry> file_search =
      dos.FindFiles(pattern, kAttrArchive | kAttrSystem, {.max_found = room});
  AppendFiles(list, file_search);
  SetPointerShape(gui, PointerKind::Arrow);

  // A full list means the directory search found something, so leaving the file search out then changes
  // nothing here.
  const bool found_any = !directory_search.empty() || !file_search.empty();
  const bool has_entries = list.Count() > 0 && found_any;
  if (!has_entries) {
    gui.FileListLast = 0;
    return false;
  }
  gui.FileListLast = static_cast<int16_t>(list.Count() - 1);
  // Row texts are unique within a directory, so the order is complete; std::string compares bytes as
  // unsigned, as the list's sort by row text wants.
  std::sort(gui.FileList.begin(), gui.FileList.begin() + static_cast<std::ptrdiff_t>(list.Count()),
            [](const FileListEntry& a, const FileListEntry& b) { return a.row.str() < b.row.str(); });

  if (gui.FileListLast >= kFileListSize - 1 && gui.GuiStarted) {
    MessageBox(gui, 150, 150, "Not enough room for this directory", "Ok", "", kAlertStyle);
  }
  return true;
}

bool FileInList(const Gui& gui, std::string_view name) {
  const std::string wanted = UpperCase(name);
  for (int16_t i = 0; i <= gui.FileListLast; ++i) {
    const FileListEntry& entry = gui.FileList[static_cast<std::size_t>(i)];
    if (IsFile(entry) && FullName(entry) == wanted) {
      return true;
    }
  }
  return false;
}

bool DriveExists(const Gui& gui, uint8_t letter) {
  const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  return is_letter && gui.machine.Dos().DriveExists(static_cast<char>(letter));
}

bool IsDirectoryOrDrive(const FileListEntry& entry) {
  return entry.extension == kDirectoryMark;
}

bool IsDrive(const FileListEntry& entry) {
  return IsDirectoryOrDrive(entry) && !entry.name.empty() && entry.name.str().back() == ':';
}

bool IsFile(const FileListEntry& entry) {
  return entry.size >= 0;
}

std::string FullName(const FileListEntry& entry) {
  return entry.name.str() + entry.extension.str();
}

}  // namespace tolvex

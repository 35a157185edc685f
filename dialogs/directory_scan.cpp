#include "dialogs/directory_scan.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "dialogs/message_box.h"
#include "gui/start.h"
#include "platform/text/dos_text.h"

namespace tolvex {

namespace {

constexpr std::string_view kDirectoryMark = "DIR";
constexpr int32_t kNoSize = -1;

// The columns of a file's row: the name, the extension from column 8, the size from column 13.
constexpr std::size_t kExtensionColumn = 8;
constexpr std::size_t kSizeColumn = 13;

// A row being written, held to the length of the list's row field: a longer text is cut there, as the
// field would cut it. Rows are written straight into it, a thousand of them on every scan of a big folder;
// the bytes past the text are spaces already, so padding only takes them in.
class RowText {
 public:
  RowText() { bytes_.fill(' '); }

  RowText& operator+=(std::string_view text) {
    const std::size_t taken = std::min(text.size(), bytes_.size() - size_);
    std::copy_n(text.begin(), taken, bytes_.begin() + size_);
    size_ += taken;
    return *this;
  }
  // Spaces up to the width, when the row is narrower.
  RowText& PadTo(std::size_t width) {
    size_ = std::max(size_, std::min(width, bytes_.size()));
    return *this;
  }
  operator std::string_view() const { return {bytes_.data(), size_}; }  // NOLINT: used as the text it is

 private:
  std::array<char, decltype(FileListEntry::row)::kCapacity> bytes_;
  std::size_t size_ = 0;
};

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

RowText DriveRow(const Gui& gui, char letter, Labels labels) {
  RowText row;
  row += "  ";
  row += std::string_view(&letter, 1);
  row += ":";
  if (labels == Labels::Yes) {
    row += "   <";
    row += DriveLabel(gui, letter);
    row += ">";
  }
  return row.PadTo(kRowWidth);
}

RowText DirectoryRow(std::string_view name) {
  RowText row;
  row += " (";
  row += name;
  row += ")";
  return row.PadTo(kRowWidth);
}

// A file's row up to its size.
RowText FileRowStart(std::string_view name, std::string_view extension) {
  RowText row;
  row += name;
  row.PadTo(kExtensionColumn);
  if (!extension.empty()) {
    row += extension;
    row += " ";
  }
  return row.PadTo(kSizeColumn);
}

RowText FileRow(std::string_view name, std::string_view extension, int32_t size) {
  RowText row = FileRowStart(name, extension);
  row += std::to_string(size);
  return row.PadTo(kRowWidth);
}

// A file's name and extension as the list shows them (GAME and .ROM).
struct NameParts {
  std::string_view name;
  std::string_view extension;
};

// The parts of a name whose first dot is after its first character and followed by at most three more,
// as in every name a search gives, lie where they stand in it: the name before the dot, the extension from
// it (A.B.C: A and .B.C). Nothing for any other name.
std::optional<NameParts> ShortNameParts(std::string_view dos_name) {
  if (dos_name.size() > kPathTextLimit) {
    return std::nullopt;
  }
  const std::size_t dot = dos_name.find('.');
  if (dot == std::string_view::npos) {
    return NameParts{.name = dos_name, .extension = {}};
  }
  if (dot == 0 || dos_name.size() - dot > 4) {
    return std::nullopt;
  }
  return NameParts{.name = dos_name.substr(0, dot), .extension = dos_name.substr(dot)};
}

// A file row's size, looked up when the row is first read: of the thousand rows a big folder fills the list
// with, a screenful is shown.
class SizeWhenRead : public EntryCompletion {
 public:
  explicit SizeWhenRead(std::shared_ptr<const LaterSizes> sizes) : sizes_(std::move(sizes)) {}

  void Complete(FileListEntry& entry, std::size_t key) const override {
    entry.size = sizes_->Size(key);
    entry.row = FileRow(entry.name, entry.extension, entry.size);
  }

 private:
  std::shared_ptr<const LaterSizes> sizes_;
};

// Appends to the FileList while it has room; the entries past the last one appended keep whatever an
// earlier scan left there and are never looked at.
class ListFiller {
 public:
  explicit ListFiller(Gui& gui) : list_(gui.FileList) {}

  bool HasRoom() const { return count_ < list_.size(); }
  std::size_t Count() const { return count_; }

  void Append(std::string_view name, std::string_view extension, int32_t size, std::string_view row) {
    list_.Put(count_++, FileListEntry{.name = name, .extension = extension, .size = size, .row = row});
  }
  // A file whose size, and so the end of its row, the completion fills in when the entry is first read.
  void AppendWaiting(std::string_view name, std::string_view extension,
                     const std::shared_ptr<const EntryCompletion>& completion, std::size_t key) {
    list_.PutWaiting(count_++, name, extension, FileRowStart(name, extension), completion, key);
  }

 private:
  FileListTable& list_;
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

void AppendDirectories(ListFiller& list, const std::vector<DosDirEntry>& found) {
  for (const DosDirEntry& entry : found) {
    if (!list.HasRoom()) {
      break;
    }
    list.Append(entry.name, kDirectoryMark, kNoSize, DirectoryRow(entry.name));
  }
}

// Appends the files found, those the test takes when one is given.
void AppendFiles(ListFiller& list, const FoundFiles& found,
                 const std::function<bool(const std::string& dos_name)>& takes = nullptr) {
  // Held as the type the entries keep, so that handing it to each of them makes no converted copy.
  const std::shared_ptr<const EntryCompletion> completion = std::make_shared<const SizeWhenRead>(found.sizes);
  for (std::size_t i = 0; i < found.entries.size() && list.HasRoom(); ++i) {
    const std::string& dos_name = found.entries[i].name;
    if (takes && !takes(dos_name)) {
      continue;
    }
    if (const std::optional<NameParts> parts = ShortNameParts(dos_name)) {
      list.AppendWaiting(parts->name, parts->extension, completion, i);
    } else {
      // Any other form is taken apart the longer way round, by the path helpers.
      list.AppendWaiting(NamePart(dos_name), ExtensionPart(dos_name), completion, i);
    }
  }
}

std::string UnlistedText(ListingFailure failure) {
  switch (failure) {
    case ListingFailure::kNoAccess:
      return "Can't read this folder: no access";
    case ListingFailure::kReadError:
      return "Can't read this folder: read error";
    case ListingFailure::kGone:
    case ListingFailure::kOther:
      break;
  }
  return "Can't read this folder";
}

}  // namespace

bool ScanDirectory(Gui& gui, std::string_view pattern, Labels labels, DrivesAndDirectories drives,
                   const LaterFiles* later) {
  SetPointerShape(gui, PointerKind::Busy);
  const std::string directory = DirectoryPart(pattern);
  ListFiller list(gui);
  // An empty list must not leave a file of the previous directory in the first slot, where a typed name
  // could still find it.
  gui.FileList.Put(0, FileListEntry{.name = {}, .extension = {}, .size = kNoSize, .row = {}});

  // The directory search needs only to tell the directories, which the host's folder listing mostly does
  // by itself, and it need not go on past the list's room; the file search leaves the sizes to be looked
  // up when the rows are shown.
  const DosView& dos = gui.machine.Dos();
  const std::shared_ptr<const void> folder_held = dos.HoldSearchFolder(pattern);
  const std::string everything = directory + "*.*";
  std::vector<DosDirEntry> directory_search;
  if (drives == DrivesAndDirectories::Yes) {
    AppendDrives(gui, list, labels);
    directory_search = dos.FindFiles(everything, kAttrDirectory,
                                     {.max_found = gui.FileList.size() - list.Count(),
                                      .detail = EntryDetail::kKindOnly,
                                      .directories_only = true});
    AppendDirectories(list, directory_search);
  }
  const std::size_t room = gui.FileList.size() - list.Count();
  const FoundFiles file_search = dos.FindFilesSizedLater(pattern, kAttrArchive | kAttrSystem, room);
  AppendFiles(list, file_search);
  const std::size_t first_later = list.Count();
  bool later_found = false;
  if (later != nullptr) {
    for (std::string_view mask : later->masks) {
      const FoundFiles found = dos.FindFilesSizedLater(
          directory + std::string(mask), kAttrArchive | kAttrSystem, gui.FileList.size() - list.Count());
      later_found = later_found || !found.entries.empty();
      AppendFiles(list, found,
                  [&](const std::string& dos_name) { return later->takes(directory + dos_name); });
    }
  }
  SetPointerShape(gui, PointerKind::Arrow);

  // DOS's search for directories finds the normal files as well, so a folder that holds files but none
  // that match still has something found in it. A full list means a search found something, so leaving
  // the file search out then changes nothing here.
  const auto files_without_directories = [&] {
    return drives == DrivesAndDirectories::Yes &&
           !dos.FindFiles(everything, kAttrDirectory, {.max_found = 1, .detail = EntryDetail::kKindOnly})
                .empty();
  };
  // A folder that is there but can't be read is not empty: the user is told why it shows nothing but the
  // way back up.
  if (file_search.unlisted && gui.GuiStarted) {
    MessageBox(gui, 150, 150, UnlistedText(*file_search.unlisted), "Ok", "", kAlertStyle);
  }
  const bool found_any =
      !directory_search.empty() || !file_search.entries.empty() || later_found || files_without_directories();
  const bool has_entries = list.Count() > 0 && found_any;
  if (!has_entries) {
    gui.FileListLast = 0;
    return false;
  }
  gui.FileListLast = static_cast<int16_t>(list.Count() - 1);
  // Row texts are unique within a directory, so the order is complete. A file's row is told from the
  // others by its name before its size, except where DOSBox named two files alike.
  gui.FileList.SortByRow(0, first_later);
  gui.FileList.SortByRow(first_later, list.Count());

  if (gui.FileListLast >= kFileListSize - 1 && gui.GuiStarted) {
    MessageBox(gui, 150, 150, "Not enough room for this directory", "Ok", "", kAlertStyle);
  }
  return true;
}

bool FileInList(const Gui& gui, std::string_view name) {
  const std::string wanted = UpperCase(name);
  // Names and kinds alone: no file's size needs looking up for this.
  for (int16_t i = 0; i <= gui.FileListLast; ++i) {
    const FileListEntry& entry = gui.FileList.Peek(static_cast<std::size_t>(i));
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

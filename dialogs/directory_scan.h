#pragma once
// Reading one directory into the toolkit's FileList: the drives, the sub-directories and the files that
// match a mask, each with the row text the list shows, sorted by that text.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "gui/gui.h"

namespace tolvex {

enum class Labels : bool { No = false, Yes = true };
enum class DrivesAndDirectories : bool { No = false, Yes = true };

// Row texts are this wide; the longest file size can push one to the field's 23 characters.
constexpr std::size_t kRowWidth = 22;

// Files of other masks listed after the mask's own, each only when the test takes its DOS path: images
// kept in archives, say, after the plain images. They are sorted among themselves.
struct LaterFiles {
  std::span<const std::string_view> masks;
  std::function<bool(const std::string& dos_path)> takes;
};

// True when the list holds something to show; FileListLast is then the last entry's index, else 0.
// A list that fills all 1001 entries shows "Not enough room for this directory" while the GUI is up.
bool ScanDirectory(Gui& gui, std::string_view pattern, Labels labels, DrivesAndDirectories drives,
                   const LaterFiles* later = nullptr);

// Is the name (in any case) one of the listed files? Directories and drives do not count.
bool FileInList(const Gui& gui, std::string_view name);

// A-Z in either case, and a drive the DOS view knows.
bool DriveExists(const Gui& gui, uint8_t letter);

// An entry of the list is a directory or a drive when its extension is "DIR"; a drive's name ends in a
// colon; a file has a size of 0 or more.
bool IsDirectoryOrDrive(const FileListEntry& entry);
bool IsDrive(const FileListEntry& entry);
bool IsFile(const FileListEntry& entry);

// A file's name followed by its extension (GAME.ROM).
std::string FullName(const FileListEntry& entry);

}  // namespace tolvex

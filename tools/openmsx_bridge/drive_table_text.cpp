/*
 * Writes a drive table as text and reads it back, so a child program can rebuild the drives of its
 * parent. FormatDriveTable leaves out the folders that ParseDriveTable could not read back.
 */
#include "tools/openmsx_bridge/drive_table_text.h"

namespace tolvex {

namespace {

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string FormatDriveTable(const DriveTable& drives) {
  std::string text;
  for (const auto& [letter, folder] : drives.Entries()) {
    if (folder.empty() || folder.find(';') != std::string::npos) {
      continue;
    }
    if (!text.empty()) {
      text += ';';
    }
    text += letter;
    text += '=';
    text += folder;
  }
  return text;
}

Outcome<DriveTable> ParseDriveTable(std::string_view text) {
  DriveTable drives;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view entry = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (entry.empty()) {
      continue;
    }
    // The shortest entry is three characters, such as "C=/"; "C=" has no folder and is refused.
    if (entry.size() < 3 || entry[1] != '=' || !IsDriveLetter(entry[0])) {
      return Outcome<DriveTable>::Fail(std::string(kDriveTableVariable) + ": \"" + std::string(entry) +
                                       "\" is not LETTER=FOLDER");
    }
    // Only the first '=' separates, so "D=/a=b" maps D to "/a=b".
    drives.Map(entry[0], std::string(entry.substr(2)));
  }
  return Outcome<DriveTable>::Ok(std::move(drives));
}

Outcome<DriveTable> InheritedDriveTable(const char* variable_value) {
  // Only a null pointer brings in the default; an empty string is parsed as it is and maps
  // nothing.
  return ParseDriveTable(variable_value ? std::string_view(variable_value) : std::string_view("C=/"));
}

}  // namespace tolvex

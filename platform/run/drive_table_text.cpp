#include "platform/run/drive_table_text.h"

namespace tolvex {

std::string FormatDriveTable(const DriveTable& drives) {
  std::string text;
  for (const auto& [letter, folder] : drives.Entries()) {
    // A folder holding the separator can't be written; that drive stays unknown to the program.
    if (folder.find(';') != std::string::npos) {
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

DriveTable ParseDriveTable(std::string_view text) {
  DriveTable drives;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view entry = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (entry.size() >= 3 && entry[1] == '=') {
      drives.Map(entry[0], std::string(entry.substr(2)));
    }
  }
  return drives;
}

}  // namespace tolvex

// Placeholder so the project links until the DOS view lands.
#include "platform/dos_view.h"

namespace tolvex {
void DriveTable::Map(char letter, std::string host_folder) {
  // Assigning through operator[] replaces an earlier folder of the same letter, so a letter has
  // one folder at most. The map keeps letters sorted, and DosBoxConfiguration writes its mounts in
  // that order: C before D, even when D was mapped first.
  folders_[letter] = std::move(host_folder);
}
std::optional<std::string> DriveTable::HostFolder(char letter) const {
  // Looked up with find, since operator[] would add an empty entry and can't be used in a const
  // method.
  auto it = folders_.find(letter);
  if (it == folders_.end())
    return std::nullopt;
  return it->second;
}
// The view owns its table, so later changes to the caller's don't reach it.
DosView::DosView(DriveTable drives) : drives_(std::move(drives)) {}
std::vector<DosDirEntry> DosView::FindFiles(std::string_view, uint8_t) const {
  return {};
}
std::optional<uint8_t> DosView::Attributes(std::string_view) const {
  return std::nullopt;
}
bool DosView::DriveExists(char) const {
  return false;
}
std::optional<std::string> DosView::VolumeLabel(char) const {
  return std::nullopt;
}
std::optional<std::string> DosView::HostPath(std::string_view) const {
  return std::nullopt;
}
std::optional<std::string> DosView::DosPathOf(std::string_view) const {
  return std::nullopt;
}
std::optional<std::string> DosView::CurrentDirectory() const {
  // Without a current directory RunInDosBox returns kDosInvalidData before it makes its scratch
  // folder.
  return std::nullopt;
}
std::unique_ptr<TextFileReader> DosView::OpenText(std::string_view) const {
  return nullptr;
}
std::unique_ptr<TextFileWriter> DosView::CreateText(std::string_view) {
  return nullptr;
}
bool DosView::DeleteFile(std::string_view) {
  return false;
}
bool DosView::RenameFile(std::string_view, std::string_view) {
  return false;
}
std::optional<std::string> DosView::ExistingHostName(std::string_view) const {
  return std::nullopt;
}
}  // namespace tolvex

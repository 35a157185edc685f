#include "platform/dos/drive_table.h"

#include "platform/dos/paths.h"
#include "platform/host/file_system.h"
#include "platform/text/dos_text.h"

namespace tolvex {

namespace {

std::optional<char> DriveLetter(char letter) {
  const char upper = UpperCaseChar(letter);
  if (upper >= 'A' && upper <= 'Z') {
    return upper;
  }
  return std::nullopt;
}

}  // namespace

void DriveTable::Map(char letter, std::string host_folder) {
  const auto drive = DriveLetter(letter);
  if (!drive) {
    return;
  }
  if (host_folder.empty()) {
    folders_.erase(*drive);
    return;
  }
  // A relative folder is taken from where the program stands now, so that a later change of the current
  // directory does not move the drive.
  if (host_folder.front() != '/') {
    host_folder = HostWorkingDirectory().value_or("") + "/" + host_folder;
  }
  folders_[*drive] = JoinHostPath(HostPathParts(host_folder));
}

void DriveTable::Unmap(char letter) {
  if (const auto drive = DriveLetter(letter)) {
    folders_.erase(*drive);
  }
}

std::optional<std::string> DriveTable::HostFolder(char letter) const {
  const auto drive = DriveLetter(letter);
  if (!drive) {
    return std::nullopt;
  }
  auto it = folders_.find(*drive);
  if (it == folders_.end()) {
    return std::nullopt;
  }
  return it->second;
}

}  // namespace tolvex

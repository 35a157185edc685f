#include "platform/dos/case_variants.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/host/file_system.h"

namespace tolvex {

namespace {

constexpr std::size_t kMostLetters = 11;
// Asking for one name costs about what reading and naming one name of a folder does, and a folder's own
// size is at least this much a name on the common file systems (ext4 and tmpfs among them): a folder
// smaller than its bytes for the variants is read instead.
constexpr int64_t kFolderBytesPerName = 16;

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

CaseVariants AskCaseVariants(const std::string& folder, std::string_view name) {
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsLetter(name[i])) {
      letters.push_back(i);
    }
  }
  if (letters.size() > kMostLetters) {
    return {};
  }
  const uint32_t count = uint32_t{1} << letters.size();
  const std::optional<int64_t> folder_bytes = BytesOfHostFolder(folder.empty() ? "." : folder);
  if (!folder_bytes || *folder_bytes < int64_t{count} * kFolderBytesPerName) {
    return {};
  }
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
  std::string path = prefix + std::string(name);
  CaseVariants result{CaseVariants::Found::kNone, {}};
  for (uint32_t flips = 0; flips < count; ++flips) {
    // Gray code: each variant differs from the one before it in one letter.
    if (flips > 0) {
      path[prefix.size() + letters[static_cast<std::size_t>(std::countr_zero(flips))]] ^= 0x20;
    }
    const std::optional<bool> there = HostNameSurelyExists(path);
    if (!there) {
      return {};
    }
    if (!*there) {
      continue;
    }
    if (result.found == CaseVariants::Found::kOne) {
      return {};
    }
    result = {CaseVariants::Found::kOne, path.substr(prefix.size())};
  }
  return result;
}

}  // namespace tolvex

#pragma once
// A directory entry as DOS shows it, and the attribute bits it carries.
#include <cstdint>
#include <string>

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

}  // namespace tolvex

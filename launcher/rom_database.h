#pragma once
// The ROM information database ROMS.CFG: a title, publisher, notes and the mapper and machine types for each
// ROM image, kept as six-line records. File names are keys compared in upper case; the first record of a
// key wins.
#include <cstdint>
#include <string_view>

#include "platform/dos_view.h"
#include "platform/fixed_text.h"

namespace tolvex {

struct RomInfo {
  FixedText<12> FileName;
  FixedText<30> FullName;
  FixedText<15> Publisher;
  FixedText<26> Info;
  uint8_t MegaromType = 0;
  uint8_t EmulatorType = 0;

  friend bool operator==(const RomInfo&, const RomInfo&) = default;
};

inline constexpr std::string_view kRomDatabaseName = "ROMS.CFG";
inline constexpr std::string_view kRomDatabaseTemporaryName = "ROMS.$$$";

enum class RomRecord { kFound, kNotFound };

// Fills info with the first record whose file name is name, or with the record a new ROM gets; says which.
RomRecord LookUpRomInfo(DosView& dos, std::string_view name, RomInfo& info);
// Replaces the first record with info's file name, in its place, or adds info at the end.
void SaveRomInfo(DosView& dos, const RomInfo& info);

}  // namespace tolvex

#pragma once
// The ROM information database ROMS.CFG: a title, publisher, notes and the mapper and machine types for each
// ROM image, kept as six-line records. File names are keys compared in upper case; the first record of a
// key wins.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/safe_file_write.h"
#include "platform/dos/dos_view.h"
#include "platform/text/fixed_text.h"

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
// A record takes about a hundred bytes, so that this holds more than half a million ROMs: far beyond any
// collection. A database beyond it is not read (no record is found in it) and never written over.
inline constexpr uint64_t kMostRomDatabaseBytes = 64ull * 1024 * 1024;

// Whether the database holds a record for a name, or gave the record a new ROM gets.
enum class RomRecord : uint8_t { kFound, kNotFound };

// Fills info with the first record whose file name is name, or with the record a new ROM gets.
RomRecord LookUpRomInfo(DosView& dos, std::string_view name, RomInfo& info);

// Replaces the first record with info's file name, in its place, or adds info at the end. The reading,
// the change and the writing are one step against other launchers saving into the same file.
std::optional<SaveFailure> SaveRomInfo(DosView& dos, const RomInfo& info);
// Saves each record as SaveRomInfo would, one after the other, in one such step.
std::optional<SaveFailure> SaveRomInfos(DosView& dos, std::span<const RomInfo> infos);

struct RomPick {
  RomInfo info;  // the picked name's record, or the record a new ROM gets
  RomRecord record = RomRecord::kNotFound;
  std::optional<SaveFailure> failure;  // why the slot's previous record could not be stored
};

// What picking a ROM for a slot does to the database, with one reading of it: the slot's previous
// record is stored (unless it names no ROM, "None"), then the picked name is looked up in the database
// as that left it.
RomPick PickRomInfo(DosView& dos, const RomInfo& previous, std::string_view picked);

}  // namespace tolvex

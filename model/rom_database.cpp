#include "model/rom_database.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/safe_file_write.h"
#include "model/settings.h"
#include "platform/dos/text_files.h"
#include "platform/dos/text_replace.h"
#include "platform/text/dos_text.h"

namespace tolvex {

namespace {

constexpr std::size_t kLineLimit = 255;

enum class RecordRead {
  kNone,       // no bytes were left: there is no record
  kComplete,   // six lines, both numbers whole numbers
  kPartial,    // the file ended inside the record; the missing lines count as empty texts and 0
  kMalformed,  // a number line held no whole number: the types read as 0, the texts as empty, and the
               // reading of the file stops at this record
};

struct RecordOutcome {
  RecordRead read = RecordRead::kNone;
  bool blank = true;             // every line of the record that was read is empty or blanks only
  std::size_t damaged_line = 0;  // for kMalformed: the record's line (2 or 3) that held no number
};

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Blanks before the number are skipped and anything after it is ignored; a sign is allowed, as for any whole
// number. Only the low eight bits are kept, and they can be worked out digit by digit whatever the length.
std::optional<uint8_t> ParseRecordNumber(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
    ++i;
  }
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
    negative = line[i] == '-';
    ++i;
  }
  const std::size_t digits_start = i;
  unsigned value = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    value = (value * 10 + static_cast<unsigned>(line[i] - '0')) & 0xFFu;
    ++i;
  }
  if (i == digits_start) {
    return std::nullopt;
  }
  if (negative) {
    value = (256u - value) & 0xFFu;
  }
  return static_cast<uint8_t>(value);
}

RecordOutcome ReadRecord(TextFileReader& reader, RomInfo& info) {
  RecordOutcome outcome;
  std::string line;
  if (!reader.ReadLine(line, decltype(info.FileName)::kCapacity)) {
    return outcome;
  }
  info = RomInfo{};
  info.FileName = line;
  outcome.blank = IsBlank(line);
  outcome.read = RecordRead::kPartial;

  std::size_t line_in_record = 1;
  for (uint8_t* field : {&info.MegaromType, &info.EmulatorType}) {
    ++line_in_record;
    if (!reader.ReadLine(line, kLineLimit)) {
      return outcome;
    }
    outcome.blank = outcome.blank && IsBlank(line);
    const std::optional<uint8_t> number = ParseRecordNumber(line);
    if (!number) {
      info.MegaromType = 0;
      info.EmulatorType = 0;
      outcome.read = RecordRead::kMalformed;
      outcome.damaged_line = line_in_record;
      return outcome;
    }
    *field = *number;
  }

  if (!reader.ReadLine(line, decltype(info.FullName)::kCapacity)) {
    return outcome;
  }
  info.FullName = line;
  if (!reader.ReadLine(line, decltype(info.Publisher)::kCapacity)) {
    return outcome;
  }
  info.Publisher = line;
  if (!reader.ReadLine(line, decltype(info.Info)::kCapacity)) {
    return outcome;
  }
  info.Info = line;
  outcome.read = RecordRead::kComplete;
  return outcome;
}

bool SameKey(std::string_view a, std::string_view b) {
  return UpperCase(a) == UpperCase(b);
}

// The record's lines are in file order, which is not the order of its fields.
void AppendRecord(std::string& out, const RomInfo& info) {
  for (const std::string& line :
       {info.FileName.str(), std::to_string(info.MegaromType), std::to_string(info.EmulatorType),
        info.FullName.str(), info.Publisher.str(), info.Info.str()}) {
    out.append(line).append("\r\n");
  }
}

bool RestIsBlank(TextFileReader& reader) {
  std::string line;
  while (reader.ReadLine(line, kLineLimit)) {
    if (!IsBlank(line)) {
      return false;
    }
  }
  return true;
}

RomInfo NewRomRecord(std::string_view name) {
  RomInfo info;
  info.FileName = name;
  info.MegaromType = 6;
  info.EmulatorType = 2;
  return info;
}

struct StoredRecord {
  RomInfo info;
  RecordOutcome outcome;
};

constexpr RecordOutcome kWrittenRecord{RecordRead::kComplete, false, 0};

// ROMS.CFG as one reading of it gives it.
struct DatabaseRead {
  // Every record read, in file order, up to the one at which the reading stopped: all that a lookup can
  // find.
  std::vector<StoredRecord> records;
  std::size_t damaged_line = 0;  // a line without the number it must hold, with records behind it
  bool failed = false;           // a read error ended the reading: what lies behind it is unknown
};

DatabaseRead ReadDatabase(TextFileReader& reader) {
  DatabaseRead database;
  for (;;) {
    StoredRecord record;
    record.outcome = ReadRecord(reader, record.info);
    if (record.outcome.read == RecordRead::kNone) {
      break;
    }
    const std::size_t first_line = 6 * database.records.size() + 1;
    database.records.push_back(record);
    if (record.outcome.read == RecordRead::kComplete) {
      continue;
    }
    // A number line that is no number makes the rest of the file unreadable: unless what is left is only
    // blank lines, a new file would drop every record behind it.
    if (record.outcome.read == RecordRead::kMalformed && !(record.outcome.blank && RestIsBlank(reader))) {
      database.damaged_line = first_line + record.outcome.damaged_line - 1;
    }
    break;
  }
  // A read that failed looks like the end of the file; the records behind that point would be lost.
  database.failed = reader.Failed();
  return database;
}

RomRecord FindRecord(const std::vector<StoredRecord>& records, std::string_view name, RomInfo& info) {
  // The name is compared in full: one longer than a stored file name can never match.
  const std::string key = UpperCase(name);
  for (const StoredRecord& record : records) {
    if (UpperCase(record.info.FileName) == key) {
      info = record.info;
      return RomRecord::kFound;
    }
  }
  info = NewRomRecord(name);
  return RomRecord::kNotFound;
}

// The copy takes the place of the first record of its key, or goes behind the last record.
void StoreRecord(std::vector<StoredRecord>& records, const RomInfo& copy) {
  // "None" and an empty name stand for no ROM at all: such a record is neither stored nor put in place of
  // one.
  const bool has_key = !copy.FileName.empty() && copy.FileName != kNoFile;
  bool replaced = false;
  std::size_t kept = 0;
  for (StoredRecord& record : records) {
    if (has_key && !replaced && SameKey(record.info.FileName, copy.FileName)) {
      records[kept++] = StoredRecord{copy, kWrittenRecord};
      replaced = true;
    } else if (record.outcome.read == RecordRead::kComplete ||
               (record.outcome.read == RecordRead::kPartial && !record.outcome.blank)) {
      // A record the file ends inside still names a ROM; it is kept as it reads back. Only the empty
      // record that trailing blank lines make is left out.
      records[kept++] = StoredRecord{record.info, kWrittenRecord};
    }
  }
  records.resize(kept);
  if (!replaced && has_key) {
    records.push_back(StoredRecord{copy, kWrittenRecord});
  }
}

std::string DatabaseText(const std::vector<StoredRecord>& records) {
  std::string text;
  for (const StoredRecord& record : records) {
    AppendRecord(text, record.info);
  }
  return text;
}

// What stands in the database's place when it cannot be opened: a folder or a device is no file at all.
ReplaceError UnopenableError(const DosView& dos) {
  const std::optional<uint8_t> attributes = dos.Attributes(kRomDatabaseName);
  return attributes && (*attributes & (kAttrDirectory | kAttrSystem)) != 0 ? ReplaceError::kNotAFile
                                                                           : ReplaceError::kUnreadable;
}

struct DatabaseChange {
  std::optional<SaveFailure> failure;
  // The records the file holds after the change, for a lookup without reading it again; nothing when
  // that is not known without a reading.
  std::optional<std::vector<StoredRecord>> held;
};

DatabaseChange ChangeDatabase(DosView& dos, std::span<const RomInfo> infos) {
  DatabaseChange change;
  // Held from the reading to the rename: another launcher's save in between would be lost to this one's.
  const std::unique_ptr<TextFileLock> lock = dos.LockText(kRomDatabaseName);
  if (!lock) {
    change.failure = SaveFailure{kRomDatabaseName, ReplaceError::kBusy};
    return change;
  }
  std::unique_ptr<TextFileReader> reader = dos.OpenText(kRomDatabaseName);
  // A database that is there but cannot be read would be replaced by one holding only these records.
  if (!reader && dos.ExistingHostName(kRomDatabaseName)) {
    change.failure = SaveFailure{kRomDatabaseName, UnopenableError(dos)};
    change.held.emplace();
    return change;
  }
  DatabaseRead read = reader ? ReadDatabase(*reader) : DatabaseRead{};
  reader.reset();
  if (read.failed) {
    change.failure = SaveFailure{kRomDatabaseName, ReplaceError::kUnreadable};
  } else if (read.damaged_line != 0) {
    change.failure = SaveFailure{kRomDatabaseName, ReplaceError::kNone, read.damaged_line};
  }
  if (change.failure) {
    change.held = std::move(read.records);
    return change;
  }
  for (const RomInfo& info : infos) {
    StoreRecord(read.records, info);
  }
  change.failure = ReplaceFileSafely(dos, kRomDatabaseName, DatabaseText(read.records));
  if (!change.failure) {
    change.held = std::move(read.records);
  }
  return change;
}

}  // namespace

RomRecord LookUpRomInfo(DosView& dos, std::string_view name, RomInfo& info) {
  const std::string key = UpperCase(name);
  if (std::unique_ptr<TextFileReader> reader = dos.OpenText(kRomDatabaseName)) {
    for (;;) {
      const RecordOutcome outcome = ReadRecord(*reader, info);
      if (outcome.read == RecordRead::kNone) {
        break;
      }
      // The name is compared in full: one longer than a stored file name can never match.
      if (UpperCase(info.FileName) == key) {
        return RomRecord::kFound;
      }
      if (outcome.read != RecordRead::kComplete) {
        break;
      }
    }
  }
  info = NewRomRecord(name);
  return RomRecord::kNotFound;
}

std::optional<SaveFailure> SaveRomInfo(DosView& dos, const RomInfo& info) {
  return SaveRomInfos(dos, std::span(&info, 1));
}

std::optional<SaveFailure> SaveRomInfos(DosView& dos, std::span<const RomInfo> infos) {
  return ChangeDatabase(dos, infos).failure;
}

RomPick PickRomInfo(DosView& dos, const RomInfo& previous, std::string_view picked) {
  RomPick pick;
  if (previous.FileName == kNoFile) {
    pick.record = LookUpRomInfo(dos, picked, pick.info);
    return pick;
  }
  const DatabaseChange change = ChangeDatabase(dos, std::span(&previous, 1));
  pick.failure = change.failure;
  pick.record =
      change.held ? FindRecord(*change.held, picked, pick.info) : LookUpRomInfo(dos, picked, pick.info);
  return pick;
}

}  // namespace tolvex

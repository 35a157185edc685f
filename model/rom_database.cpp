#include "model/rom_database.h"

#include <algorithm>
#include <memory>
#include <new>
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

// The first record of a key among records that go by one at a time.
class FirstOfKey {
 public:
  explicit FirstOfKey(std::optional<std::string_view> name)
      : key_(name ? std::optional<std::string>(UpperCase(*name)) : std::nullopt) {}
  void Consider(const RomInfo& info) {
    if (key_ && !found_ && UpperCase(info.FileName) == *key_) {
      found_ = info;
    }
  }
  const std::optional<RomInfo>& Found() const { return found_; }

 private:
  std::optional<std::string> key_;
  std::optional<RomInfo> found_;
};

// The records to store, each taking the place of the first record of its key, or going behind the last
// record, one after the other: what storing them in turn into the whole list would give, worked out as the
// file's records go by.
class RecordChanges {
 public:
  explicit RecordChanges(std::span<const RomInfo> infos) : infos_(infos), placed_(infos.size(), false) {}

  // The record as the changed file holds it.
  RomInfo Changed(const RomInfo& read) {
    RomInfo record = read;
    for (std::size_t i = 0; i < infos_.size(); ++i) {
      if (!placed_[i] && HasKey(infos_[i]) && SameKey(record.FileName, infos_[i].FileName)) {
        record = infos_[i];
        placed_[i] = true;
      }
    }
    return record;
  }
  // The records that found no place, in order, a later one of a key taking an earlier one's place.
  std::vector<RomInfo> Added() const {
    std::vector<RomInfo> added;
    for (std::size_t i = 0; i < infos_.size(); ++i) {
      if (placed_[i] || !HasKey(infos_[i])) {
        continue;
      }
      const auto same = std::find_if(added.begin(), added.end(), [&](const RomInfo& a) {
        return SameKey(a.FileName, infos_[i].FileName);
      });
      if (same != added.end()) {
        *same = infos_[i];
      } else {
        added.push_back(infos_[i]);
      }
    }
    return added;
  }

 private:
  // "None" and an empty name stand for no ROM at all: such a record is neither stored nor put in place of
  // one.
  static bool HasKey(const RomInfo& info) { return !info.FileName.empty() && info.FileName != kNoFile; }

  std::span<const RomInfo> infos_;
  std::vector<bool> placed_;
};

struct DatabaseChange {
  std::optional<SaveFailure> failure;
  // Whether found tells of the file as the change left it: not when the new version could not be written
  // and what the old one holds was not all read.
  bool lookup_known = false;
  std::optional<RomInfo> found;  // the looked-up name's first record
};

// One reading of the database into its new version, record by record: memory does not grow with the file.
// A number line that is no number, a read error or the file's growing past its bound stops the reading, and
// the new version is given up: the records behind that point would be lost.
struct DatabaseStream {
  TextFileReader* reader = nullptr;  // null when there is no database yet
  RecordChanges changes;
  FirstOfKey old_record;  // among the records read
  FirstOfKey new_record;  // among the records written
  std::optional<SaveFailure> stopped;

  bool WriteTo(NewVersionWriter& writer) {
    std::string text;
    const auto write = [&](const RomInfo& info) {
      new_record.Consider(info);
      text.clear();
      AppendRecord(text, info);
      writer.Write(text);
    };
    std::size_t first_line = 1;
    while (reader != nullptr && !writer.Failed()) {
      RomInfo info;
      const RecordOutcome outcome = ReadRecord(*reader, info);
      if (outcome.read == RecordRead::kNone) {
        break;
      }
      old_record.Consider(info);
      if (outcome.read == RecordRead::kMalformed) {
        // Unless what is left is only blank lines, a new file would drop every record behind it.
        if (!(outcome.blank && RestIsBlank(*reader))) {
          stopped = SaveFailure{kRomDatabaseName, ReplaceError::kNone, first_line + outcome.damaged_line - 1};
          return false;
        }
        break;
      }
      // A record the file ends inside still names a ROM; it is kept as it reads back. Only the empty record
      // that trailing blank lines make is left out.
      const RomInfo changed = changes.Changed(info);
      if (outcome.read == RecordRead::kComplete || !outcome.blank || !(changed == info)) {
        write(changed);
      }
      if (outcome.read != RecordRead::kComplete) {
        break;
      }
      first_line += 6;
    }
    if (reader != nullptr && (reader->Failed() || reader->Oversized())) {
      stopped = SaveFailure{kRomDatabaseName,
                            reader->Failed() ? ReplaceError::kUnreadable : ReplaceError::kTooLarge};
      return false;
    }
    for (const RomInfo& info : changes.Added()) {
      write(info);
    }
    return true;
  }
};

RomRecord FindRomInfo(DosView& dos, std::string_view name, RomInfo& info);

DatabaseChange ChangeDatabase(DosView& dos, std::span<const RomInfo> infos,
                              std::optional<std::string_view> lookup = std::nullopt) {
  DatabaseChange change;
  // Held from the reading to the rename: another launcher's save in between would be lost to this one's.
  const std::unique_ptr<TextFileLock> lock = dos.LockText(kRomDatabaseName);
  if (lock->Error() != ReplaceError::kNone) {
    change.failure = SaveFailure{kRomDatabaseName, lock->Error()};
    return change;
  }
  TextOpening opening = dos.OpenTextFile(kRomDatabaseName, kMostRomDatabaseBytes);
  std::unique_ptr<TextFileReader> reader = std::move(opening.reader);
  // A database that is there but cannot be read would be replaced by one holding only these records.
  if (!reader && opening.refusal != ReplaceError::kNone) {
    change.failure = SaveFailure{kRomDatabaseName, opening.refusal};
    change.lookup_known = true;
    return change;
  }
  // A database that can't be read at all, or is too big to be, is told as such before any writing.
  if (reader && (reader->AtEnd(), reader->Failed() || reader->Oversized())) {
    change.failure =
        SaveFailure{kRomDatabaseName, reader->Failed() ? ReplaceError::kUnreadable : ReplaceError::kTooLarge};
    change.lookup_known = true;
    return change;
  }
  DatabaseStream stream{reader.get(), RecordChanges(infos), FirstOfKey(lookup), FirstOfKey(lookup), {}};
  const ReplaceError error = dos.ReplaceText(
      kRomDatabaseName, [&stream](NewVersionWriter& writer) { return stream.WriteTo(writer); });
  if (stream.stopped) {
    change.failure = stream.stopped;
    change.lookup_known = true;
    change.found = stream.old_record.Found();
  } else if (error != ReplaceError::kNone) {
    change.failure = SaveFailure{kRomDatabaseName, error};
  } else {
    change.lookup_known = true;
    change.found = stream.new_record.Found();
  }
  return change;
}

}  // namespace

RomRecord LookUpRomInfo(DosView& dos, std::string_view name, RomInfo& info) {
  // Without memory to read the database, the name is as good as not found.
  try {
    return FindRomInfo(dos, name, info);
  } catch (const std::bad_alloc&) {
    info = NewRomRecord(name);
    return RomRecord::kNotFound;
  }
}

namespace {

RomRecord FindRomInfo(DosView& dos, std::string_view name, RomInfo& info) {
  const std::string key = UpperCase(name);
  if (std::unique_ptr<TextFileReader> reader = dos.OpenText(kRomDatabaseName, kMostRomDatabaseBytes)) {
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

}  // namespace

std::optional<SaveFailure> SaveRomInfo(DosView& dos, const RomInfo& info) {
  return SaveRomInfos(dos, std::span(&info, 1));
}

std::optional<SaveFailure> SaveRomInfos(DosView& dos, std::span<const RomInfo> infos) {
  try {
    return ChangeDatabase(dos, infos).failure;
  } catch (const std::bad_alloc&) {
    return SaveFailure{kRomDatabaseName, ReplaceError::kNoMemory};
  }
}

RomPick PickRomInfo(DosView& dos, const RomInfo& previous, std::string_view picked) {
  RomPick pick;
  try {
    if (previous.FileName == kNoFile) {
      pick.record = FindRomInfo(dos, picked, pick.info);
      return pick;
    }
    const DatabaseChange change = ChangeDatabase(dos, std::span(&previous, 1), picked);
    pick.failure = change.failure;
    if (!change.lookup_known) {
      pick.record = FindRomInfo(dos, picked, pick.info);
    } else if (change.found) {
      pick.info = *change.found;
      pick.record = RomRecord::kFound;
    } else {
      pick.info = NewRomRecord(picked);
    }
  } catch (const std::bad_alloc&) {
    pick.failure = SaveFailure{kRomDatabaseName, ReplaceError::kNoMemory};
    pick.info = NewRomRecord(picked);
    pick.record = RomRecord::kNotFound;
  }
  return pick;
}

}  // namespace tolvex

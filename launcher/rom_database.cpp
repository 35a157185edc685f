#include "launcher/rom_database.h"

#include <optional>
#include <string>

#include "dialogs/path_helpers.h"
#include "launcher/safe_file_write.h"
#include "launcher/settings.h"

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
  bool blank = true;  // every line of the record that was read is empty or blanks only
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

  for (uint8_t* field : {&info.MegaromType, &info.EmulatorType}) {
    if (!reader.ReadLine(line, kLineLimit)) {
      return outcome;
    }
    outcome.blank = outcome.blank && IsBlank(line);
    const std::optional<uint8_t> number = ParseRecordNumber(line);
    if (!number) {
      info.MegaromType = 0;
      info.EmulatorType = 0;
      outcome.read = RecordRead::kMalformed;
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

// The database's new text with the copy in it, or nothing when the old file must stay as it is.
std::optional<std::string> RewrittenDatabase(TextFileReader* reader, const RomInfo& copy) {
  // "None" and an empty name stand for no ROM at all: such a record is neither stored nor put in place of
  // one.
  const bool has_key = !copy.FileName.empty() && copy.FileName != kNoFile;
  bool replaced = false;
  std::string database;
  RomInfo record;
  while (reader) {
    const RecordOutcome outcome = ReadRecord(*reader, record);
    if (outcome.read == RecordRead::kNone) {
      break;
    }
    if (has_key && !replaced && SameKey(record.FileName, copy.FileName)) {
      AppendRecord(database, copy);
      replaced = true;
    } else if (outcome.read == RecordRead::kComplete ||
               (outcome.read == RecordRead::kPartial && !outcome.blank)) {
      // A record the file ends inside still names a ROM; it is kept as it reads back. Only the empty
      // record that trailing blank lines make is left out.
      AppendRecord(database, record);
    }
    if (outcome.read == RecordRead::kComplete) {
      continue;
    }
    // A number line that is no number makes the rest of the file unreadable: unless what is left is only
    // blank lines, a new file would drop every record behind it.
    if (outcome.read == RecordRead::kMalformed && !(outcome.blank && RestIsBlank(*reader))) {
      return std::nullopt;
    }
    break;
  }
  // A read that failed looks like the end of the file; the records behind that point would be lost.
  if (reader && reader->Failed()) {
    return std::nullopt;
  }
  if (!replaced && has_key) {
    AppendRecord(database, copy);
  }
  return database;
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
  info = RomInfo{};
  info.FileName = name;
  info.MegaromType = 6;
  info.EmulatorType = 2;
  return RomRecord::kNotFound;
}

void SaveRomInfo(DosView& dos, const RomInfo& info) {
  const RomInfo copy = info;
  const std::unique_ptr<TextFileReader> reader = dos.OpenText(kRomDatabaseName);
  // A database that is there but cannot be read would be replaced by one holding only this record.
  if (!reader && dos.ExistingHostName(kRomDatabaseName)) {
    return;
  }
  if (const std::optional<std::string> database = RewrittenDatabase(reader.get(), copy)) {
    ReplaceFileSafely(dos, kRomDatabaseName, kRomDatabaseTemporaryName, *database);
  }
}

}  // namespace tolvex

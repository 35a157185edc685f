#include "model/rom_identification.h"

#include <algorithm>

#include "model/openmsx_rom_types.h"
#include "model/sha1.h"
#include "platform/dos/dos_files.h"
#include "platform/host/environment.h"
#include "platform/host/whole_files.h"
#include "platform/text/cp437_text.h"

namespace tolvex {

namespace {

// The largest MSX cartridges hold 8 MB; anything bigger is no ROM image worth hashing.
constexpr std::size_t kLargestCartridgeBytes = 8u * 1024 * 1024;
// openMSX's own database is about a megabyte; a file many times that size is not one, and is not read.
constexpr std::size_t kLargestDatabaseBytes = 16u * 1024 * 1024;

constexpr std::string_view kSystemDatabase = "/usr/share/openmsx/softwaredb.xml";
constexpr std::string_view kUserDatabase = "/.openMSX/share/softwaredb.xml";

SoftwareDatabase ReadDatabase(const std::vector<std::string>& files) {
  SoftwareDatabase database;
  for (const std::string& file : files) {
    if (std::optional<std::string> xml = ReadHostFile(file, kLargestDatabaseBytes)) {
      database.AddXml(*xml);
    }
  }
  return database;
}

// ROMS.CFG holds one field per line: a line end inside a text would break the file's records apart, so
// every control character becomes a blank.
std::string RecordText(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      c = ' ';
    }
  }
  return line;
}

// The database is UTF-8; the records hold what a DOS program would have typed, code page 437, so a
// character the code page lacks is left out, as it could not have been typed.
template <std::size_t N>
void SetCut(FixedText<N>& field, std::string_view text) {
  field = RecordText(Utf8ToCp437(text));
}

std::string YearAndCountry(const SoftwareEntry& entry) {
  if (entry.year.empty() || entry.country.empty()) {
    return entry.year + entry.country;
  }
  return entry.year + " " + entry.country;
}

}  // namespace

std::vector<std::string> SoftwareDatabaseFiles(const std::optional<std::string>& variable,
                                               const std::optional<std::string>& home) {
  if (variable) {
    return {*variable};
  }
  std::vector<std::string> files;
  if (home) {
    files.push_back(*home + std::string(kUserDatabase));
  }
  files.emplace_back(kSystemDatabase);
  return files;
}

std::vector<std::string> StandardSoftwareDatabaseFiles() {
  return SoftwareDatabaseFiles(EnvironmentVariable(kSoftwareDatabaseVariable), HomeFolder());
}

RomIdentified IdentifyRom(RomIdentification& identification, const DosView& dos, std::string_view rom_path,
                          RomInfo& info) {
  const std::optional<std::string> rom = ReadDosFile(dos, rom_path, kLargestCartridgeBytes);
  if (!rom) {
    return RomIdentified::kNo;
  }
  if (!identification.database) {
    identification.database = ReadDatabase(identification.database_files ? *identification.database_files
                                                                         : StandardSoftwareDatabaseFiles());
  }
  const std::optional<SoftwareEntry> entry = identification.database->Find(Sha1Hex(*rom));
  if (!entry) {
    return RomIdentified::kNo;
  }
  SetCut(info.FullName, entry->title);
  SetCut(info.Publisher, entry->company);
  SetCut(info.Info, YearAndCountry(*entry));
  info.MegaromType = LauncherMegaromType(entry->mapper);
  return RomIdentified::kYes;
}

}  // namespace tolvex

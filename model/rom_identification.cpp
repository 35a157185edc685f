#include "model/rom_identification.h"

#include <algorithm>

#include "model/archived_images.h"
#include "model/file_choices.h"
#include "model/openmsx_rom_types.h"
#include "model/sha1.h"
#include "platform/dos/names.h"
#include "platform/host/environment.h"
#include "platform/host/whole_files.h"
#include "platform/text/cp437_text.h"
#include "platform/text/dos_text.h"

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

std::string_view LastHostPart(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view WithoutExtension(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// A host name as a title: without its extension (a gzipped ROM's without the ROM's extension under the
// .gz too), in code page 437 as the records hold their texts; characters the code page lacks, bytes that
// are no UTF-8, and control characters, which would break ROMS.CFG's lines, are left out.
std::string TitleOfHostName(std::string_view host_name) {
  std::string_view stem = WithoutExtension(host_name);
  if (CompressionOfName(host_name) == Compression::kGzip &&
      DeclaredFileChoice(FileChoice::kFirstRom).files.TakesDropped(stem)) {
    stem = WithoutExtension(stem);
  }
  std::string title = Utf8ToCp437(stem);
  std::erase_if(title, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
  return title;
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
  const std::optional<std::string> host_path = dos.HostPath(rom_path);
  if (!host_path) {
    return RomIdentified::kNo;
  }
  if (const std::optional<std::string> rom = ReadHeldImage(*host_path, kLargestCartridgeBytes)) {
    if (!identification.database) {
      identification.database = ReadDatabase(identification.database_files ? *identification.database_files
                                                                           : StandardSoftwareDatabaseFiles());
    }
    if (const std::optional<SoftwareEntry> entry = identification.database->Find(Sha1Hex(*rom))) {
      SetCut(info.FullName, entry->title);
      SetCut(info.Publisher, entry->company);
      SetCut(info.Info, YearAndCountry(*entry));
      info.MegaromType = LauncherMegaromType(entry->mapper);
      return RomIdentified::kYes;
    }
  }
  const std::string_view host_name = LastHostPart(*host_path);
  // A name DOSBox kept tells no more than the DOS name shown already; an alias hides the rest of it.
  if (EqualsIgnoringCase(host_name, LastPathPart(rom_path))) {
    return RomIdentified::kNo;
  }
  info.FullName = TitleOfHostName(host_name);
  return info.FullName.empty() ? RomIdentified::kNo : RomIdentified::kByHostName;
}

}  // namespace tolvex

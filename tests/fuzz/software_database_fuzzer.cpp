// Any bytes as openMSX's softwaredb.xml, for a ROM of 16 kB of 'K' (SHA-1 e35b21f4...; the seeds name it).
// Besides not crashing: an identified record keeps its file name and machine type, has a mapper type the
// launcher knows and no byte that would break ROMS.CFG's lines; reading the same text twice adds nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "launcher/rom_identification.h"

using namespace tolvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  static const bool rom_written = (FuzzFolder::Write("GAME.ROM", std::string(16384, 'K')), true);
  (void)rom_written;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FuzzFolder::Write("softwaredb.xml", bytes);

  RomIdentification identification;
  identification.database_files = std::vector<std::string>{"softwaredb.xml"};
  RomInfo info;
  info.FileName = "GAME.ROM";
  info.MegaromType = 6;
  info.EmulatorType = 2;
  if (IdentifyRom(identification, folder.dos(), "GAME.ROM", info) == RomIdentified::kYes) {
    if (info.FileName != "GAME.ROM" || info.EmulatorType != 2 || info.MegaromType > 6) {
      PropertyBroken("an identified record changed its key or machine, or has no known mapper type");
    }
    for (const std::string& text : {info.FullName.str(), info.Publisher.str(), info.Info.str()}) {
      for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          PropertyBroken("a control byte in an identified text");
        }
      }
    }
  }

  SoftwareDatabase database;
  database.AddXml(bytes);
  const std::size_t once = database.size();
  database.AddXml(bytes);
  if (database.size() != once) {
    PropertyBroken("the same database read twice grew");
  }
  return 0;
}

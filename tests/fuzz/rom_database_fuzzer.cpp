// Any bytes as ROMS.CFG. Besides not crashing: a save of no ROM, repeated, changes nothing more; a record
// that was saved is then found, unless the save left a damaged database untouched.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz_folder.h"
#include "model/rom_database.h"

using namespace tolvex;

namespace {

// A key taken from the input's first bytes, so that saves also replace records. Names come from directory
// searches and typed texts from the keyboard, so line breaks and other control bytes never occur in them.
std::string KeyFrom(std::string_view bytes) {
  std::string key;
  for (char c : bytes.substr(0, 12)) {
    if (static_cast<unsigned char>(c) >= 32) {
      key.push_back(c);
    }
  }
  return key.empty() ? std::string("FUZZ.ROM") : key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FuzzFolder::Write("ROMS.CFG", bytes);

  RomInfo found;
  LookUpRomInfo(folder.dos(), KeyFrom(bytes), found);
  LookUpRomInfo(folder.dos(), std::string(300, 'x'), found);

  RomInfo none;
  none.FileName = "None";
  SaveRomInfo(folder.dos(), none);
  const std::string once = FuzzFolder::Read("ROMS.CFG");
  SaveRomInfo(folder.dos(), none);
  if (FuzzFolder::Read("ROMS.CFG") != once) {
    PropertyBroken("saving no ROM twice changed the database");
  }

  RomInfo saved;
  saved.FileName = KeyFrom(bytes);
  saved.FullName = "Fuzzed title";
  saved.Publisher = "Nobody";
  saved.MegaromType = 3;
  saved.EmulatorType = 1;
  SaveRomInfo(folder.dos(), saved);
  const std::string after = FuzzFolder::Read("ROMS.CFG");
  if (after != once) {
    LookUpRomInfo(folder.dos(), saved.FileName, found);
    if (!(found == saved)) {
      PropertyBroken("a saved record was not found as saved");
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") && name != tolvex::kLockFileName) {
      PropertyBroken("a temporary left behind");
    }
  }
  return 0;
}

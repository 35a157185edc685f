// Any bytes as FMSX.CFG and tolvex.cfg. Besides not crashing, what the launcher writes after reading them
// must be a fixed point: reading its own output and writing again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz_folder.h"
#include "model/configuration_reader.h"
#include "model/configuration_writer.h"

using namespace tolvex;

namespace {

LauncherSettings StartingSettings() {
  LauncherSettings settings;
  settings.RomPath = settings.DiskPath = settings.TapePath = "C:\\EMU\\";
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FuzzFolder::Write("FMSX.CFG", bytes);
  FuzzFolder::Write("tolvex.cfg", bytes);

  LauncherSettings first = StartingSettings();
  ReadConfiguration(first, folder.dos());
  if (first.ExtraOptionCount > kExtraOptionLimit) {
    PropertyBroken("extra line count past the table");
  }
  WriteConfiguration(first, folder.dos());
  const std::string options = FuzzFolder::Read("FMSX.CFG");
  const std::string directories = FuzzFolder::Read("tolvex.cfg");

  LauncherSettings second = StartingSettings();
  ReadConfiguration(second, folder.dos());
  WriteConfiguration(second, folder.dos());
  if (FuzzFolder::Read("FMSX.CFG") != options) {
    PropertyBroken("FMSX.CFG changed on its second round");
  }
  if (FuzzFolder::Read("tolvex.cfg") != directories) {
    PropertyBroken("tolvex.cfg changed on its second round");
  }
  return 0;
}

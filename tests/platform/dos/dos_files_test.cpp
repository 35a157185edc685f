#include "platform/dos/dos_files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/temp_folder.h"

namespace tolvex {
namespace {

using tests::TempFolder;

// A file is found by its DOS path through the short name; a missing file or drive gives nothing.
TEST(DosFiles, WholeFileByDosPath) {
  TempFolder dir;
  dir.Write("GAMES/Long Name.rom", std::string(1000, 'x'));
  DriveTable drives;
  drives.Map('C', dir.str());
  const DosView dos(std::move(drives));
  EXPECT_EQ(ReadDosFile(dos, "C:\\GAMES\\LONGNA~1.ROM", 2000), std::string(1000, 'x'));
  EXPECT_EQ(ReadDosFile(dos, "C:\\GAMES\\LONGNA~1.ROM", 999), std::nullopt);
  EXPECT_EQ(ReadDosFile(dos, "C:\\GAMES\\NONE.ROM", 2000), std::nullopt);
  EXPECT_EQ(ReadDosFile(dos, "Q:\\GAMES\\LONGNA~1.ROM", 2000), std::nullopt);
}

}  // namespace
}  // namespace tolvex

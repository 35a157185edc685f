#include "platform/sdl/own_path.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// With no drive mapping the host path, the DOS view has nothing to offer and the C: form is made directly.
TEST(DosFormOfHostPath, CDriveFormWhenTheDosViewHasNone) {
  struct Case {
    const char* host;
    const char* dos;
  };
  const Case cases[] = {
      {"/usr/local/bin/tolvex", "C:\\USR\\LOCAL\\BIN\\TOLVEX"},
      {"/opt//Tolvex/tolvex.exe", "C:\\OPT\\TOLVEX\\TOLVEX.EXE"},
      {"/", "C:\\"},
      {"/tolvex", "C:\\TOLVEX"},
  };
  const DosView unmapped{DriveTable{}};
  for (const Case& c : cases) {
    EXPECT_EQ(DosFormOfHostPath(unmapped, c.host), c.dos) << c.host;
  }
}

TEST(OwnDosPath, NamesThisProgramOnDriveC) {
  DriveTable drives;
  drives.Map('C', "/");
  const std::string path = OwnDosPath(DosView(drives));
  EXPECT_EQ(path.rfind("C:\\", 0), 0u) << path;
  EXPECT_NE(path.find("TEST_P"), std::string::npos) << path;
}

}  // namespace
}  // namespace tolvex

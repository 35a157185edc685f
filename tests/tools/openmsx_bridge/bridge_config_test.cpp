// The bridge's own config file.
#include "tools/openmsx_bridge/bridge_config.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_folder.h"

namespace tolvex {
namespace {

TEST(BridgeConfig, Settings) {
  struct Case {
    const char* text;
    // The index is the digit in the setting's name, so machine1 fills machines[1]; a machine not
    // named keeps its default.
    std::array<std::string, 3> machines;
    std::optional<std::string> disk_machine;
  };
  // The rows also fix how lines are read: blank lines and comments are skipped, a tab separates as
  // well as a space, trailing blanks and a CR are dropped, and the last line needs no line feed.
  // When a setting comes twice the later one wins, so machine0 ends as B.
  const Case cases[] = {
      {"", {"C-BIOS_MSX1", "C-BIOS_MSX2", "C-BIOS_MSX2+"}, std::nullopt},
      {"# only a comment\n\n   \n", {"C-BIOS_MSX1", "C-BIOS_MSX2", "C-BIOS_MSX2+"}, std::nullopt},
      {"machine1 Philips_NMS_8250\r\n", {"C-BIOS_MSX1", "Philips_NMS_8250", "C-BIOS_MSX2+"}, std::nullopt},
      {"machine0 A\nmachine2\tC  \nmachine0 B", {"B", "C-BIOS_MSX2", "C"}, std::nullopt},
      {"disk_machine Sony_HB-F1XD", {"C-BIOS_MSX1", "C-BIOS_MSX2", "C-BIOS_MSX2+"}, "Sony_HB-F1XD"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseBridgeConfig(c.text, "tolvex-openmsx.cfg");
    // The value is looked into below, so a failed parse has to end the test here.
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.value->machines, c.machines) << c.text;
    EXPECT_EQ(parsed.value->disk_machine, c.disk_machine) << c.text;
  }
}

// Started by the launcher through a link in its folder, the bridge reads the config of that folder, not
// the one beside the installed program.
TEST(BridgeConfig, PathBesideTheNameItWasStartedBy) {
  struct Case {
    const char* started_as;
    const char* own_executable;
    const char* path;
  };
  // A name with a slash in it gives the folder, even a relative one such as "./". A bare name or
  // an empty one says nothing about a folder, and the path of the executable itself is used.
  const Case cases[] = {
      {"/home/ann/.local/share/tolvex/FMSX-DOS.EXE", "/usr/bin/tolvex-openmsx",
       "/home/ann/.local/share/tolvex/tolvex-openmsx.cfg"},
      {"./FMSX-DOS.EXE", "/usr/bin/tolvex-openmsx", "./tolvex-openmsx.cfg"},
      {"tolvex-openmsx", "/usr/bin/tolvex-openmsx", "/usr/bin/tolvex-openmsx.cfg"},
      {"", "/opt/tolvex/bin/tolvex-openmsx", "/opt/tolvex/bin/tolvex-openmsx.cfg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BridgeConfigPath(c.started_as, c.own_executable), c.path) << c.started_as;
  }
}

TEST(BridgeConfig, ErrorsNameFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"machine0 X\nmachine3 Y\n", "my.cfg line 2: unknown setting \"machine3\""},
      {"\n\nMACHINE0 X", "my.cfg line 3: unknown setting \"MACHINE0\""},
      {"disk_machine\n", "my.cfg line 1: disk_machine wants a machine name"},
      {"machine1   \r\n", "my.cfg line 1: machine1 wants a machine name"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseBridgeConfig(c.text, "my.cfg");
    EXPECT_FALSE(parsed) << c.text;
    // rfind from position 0 can match only at the start, so the message must begin with the
    // expected text and may go on after it.
    EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.text << ": " << parsed.error;
  }
}

TEST(BridgeConfig, MissingFileGivesDefaultsUnreadableOneIsAnError) {
  const tests::TempFolder temp;
  const std::filesystem::path& folder = temp.path();
  // No such file is a normal case: the read succeeds and the built-in machines stand.
  const auto missing = ReadBridgeConfig((folder / "none.cfg").string());
  ASSERT_TRUE(missing) << missing.error;
  EXPECT_EQ(missing.value->machines[0], "C-BIOS_MSX1");

  // The temporary stream closes at the end of this statement, so the line is in the file when it
  // is read next.
  std::ofstream(folder / "given.cfg") << "machine2 Panasonic_FS-A1WX\n";
  const auto given = ReadBridgeConfig((folder / "given.cfg").string());
  ASSERT_TRUE(given) << given.error;
  EXPECT_EQ(given.value->machines[2], "Panasonic_FS-A1WX");

  // A folder in the file's place cannot be read as one; that must not pass for "no config".
  std::filesystem::create_directories(folder / "folder.cfg");
  EXPECT_FALSE(ReadBridgeConfig((folder / "folder.cfg").string()));
}

}  // namespace
}  // namespace tolvex

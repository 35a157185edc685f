// Which openMSX machines can start, read from their files and the system ROMs, and the cache of it.
#include "tools/openmsx_bridge/openmsx_machines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/temp_folder.h"
#include "tests/tools/openmsx_bridge/bridge_test_files.h"

namespace tolvex {
namespace {

// A machine file: its type, its devices, and a ROM named by the given SHA-1 sum or file name.
std::string MachineXml(const std::string& type, const std::string& devices, const std::string& rom) {
  return "<?xml version=\"1.0\" ?>\n<msxconfig>\n  <info><manufacturer>T</manufacturer><type>" + type +
         "</type></info>\n  <devices>\n    <primary slot=\"0\"><ROM id=\"BIOS\"><rom>" + rom +
         "</rom></ROM></primary>\n" + devices +
         "\n    <PSG id=\"PSG\"><type>YM2149</type></PSG>\n  </devices>\n" + "</msxconfig>\n";
}

const std::string kDrive =
    "<WD2793 id=\"FDC\"><rom><filename>fdc.rom</filename></rom><drives>1</drives></WD2793>";

class OpenMsxMachinesTest : public testing::Test {
 protected:
  void SetUp() override {
    places_.user_share = (folder_.path() / "user").string();
    places_.system_share = (folder_.path() / "system").string();
    places_.cache_file = (folder_.path() / "cache/tolvex/openmsx-machines").string();
    // Installed: a C-BIOS-like machine whose ROM is there by SHA-1, and a disk machine whose ROM is not.
    folder_.Write("system/systemroms/sub/bios.rom", "bios");
    folder_.Write("system/machines/Free_MSX2.xml", MachineXml("MSX2", "", Sha1("bios")));
    folder_.Write("system/machines/Maker_Disk_MSX2.xml", MachineXml("MSX2", kDrive, Sha1("maker")));
    // The user's own: machines with a drive whose ROMs sit beside their files.
    folder_.Write("user/machines/My_Disk_MSX1/hardwareconfig.xml", MachineXml("MSX", kDrive, Sha1("bios")));
    folder_.Write("user/machines/My_Disk_MSX1/fdc.rom", "fdc");
    folder_.Write("user/machines/Flat_Turbo.xml", MachineXml("MSXturboR", kDrive, Sha1("bios")));
    folder_.Write("user/machines/fdc.rom", "fdc");
    // A drive only in a comment is none; a ROM named by a file that is missing keeps the machine out.
    folder_.Write("user/machines/Commented.xml",
                  MachineXml("MSX2+", "<!-- <WD2793 id=\"x\"> -->", Sha1("bios")));
    folder_.Write("user/machines/Missing_File.xml", MachineXml("MSX2", "", "<filename>bios.rom</filename>"));
    folder_.Write("user/machines/FM_MSX2+.xml", MachineXml("MSX2+", "<MSX-MUSIC id=\"m\"/>", Sha1("bios")));
    folder_.Write("user/machines/Coleco.xml", MachineXml("Coleco", kDrive, Sha1("bios")));
  }

  static std::string Sha1(const std::string& content) {
    // The sums of the few contents these tests use.
    static const std::map<std::string, std::string> sums = {
        {"bios", "ac9ff4e0e2a43c3124ee555035d31b42b89a7d6e"},
        {"maker", "00de3ec6e1619105f06696c9ab7f78ec81fd2aed"},
    };
    return "<sha1>" + sums.at(content) + "</sha1>";
  }

  std::map<std::string, StartableMachine> Found() const {
    std::map<std::string, StartableMachine> found;
    for (const StartableMachine& machine : FindStartable(places_).machines) {
      found[machine.name] = machine;
    }
    return found;
  }

  tests::TempFolder folder_;
  OpenMsxPlaces places_;
};

TEST_F(OpenMsxMachinesTest, MachinesWhoseRomsAreAllThere) {
  const auto found = Found();
  struct Case {
    const char* name;
    bool startable;
    int generation;
    bool disk_drive, fm_sound;
  };
  const Case cases[] = {
      {"Free_MSX2", true, 1, false, false},   {"Maker_Disk_MSX2", false, 1, true, false},
      {"My_Disk_MSX1", true, 0, true, false}, {"Flat_Turbo", true, 3, true, false},
      {"Commented", true, 2, false, false},   {"Missing_File", false, 1, false, false},
      {"FM_MSX2+", true, 2, false, true},     {"Coleco", true, -1, true, false},
  };
  for (const Case& c : cases) {
    const auto it = found.find(c.name);
    ASSERT_EQ(it != found.end(), c.startable) << c.name;
    if (c.startable) {
      EXPECT_EQ(it->second.generation, c.generation) << c.name;
      EXPECT_EQ(it->second.disk_drive, c.disk_drive) << c.name;
      EXPECT_EQ(it->second.fm_sound, c.fm_sound) << c.name;
    }
  }
}

TEST(DiskMachineFor, TheSameGenerationThenLaterOnesThenEarlierOnes) {
  StartableSet set;
  set.machines = {{"B_MSX2", 1, true, false},
                  {"A_MSX2", 1, true, false},
                  {"No_Drive_MSX1", 0, false, false},
                  {"Turbo", 3, true, false},
                  {"Coleco", -1, true, false}};
  struct Case {
    int generation;
    const char* machine;
  };
  const Case cases[] = {{0, "A_MSX2"}, {1, "A_MSX2"}, {2, "Turbo"}, {3, "Turbo"}};
  for (const Case& c : cases) {
    EXPECT_EQ(DiskMachineFor(set, c.generation).value_or("(none)"), c.machine) << c.generation;
  }
  set.machines = {{"Coleco", -1, true, false}, {"Free", 1, false, false}};
  EXPECT_FALSE(DiskMachineFor(set, 1));
}

// The second look reads the cache; a ROM added changes the folders, and the next look sees it.
TEST_F(OpenMsxMachinesTest, TheCacheServesUntilTheFoldersChange) {
  ASSERT_EQ(Found().count("My_Disk_MSX1"), 1u);
  ASSERT_TRUE(std::filesystem::exists(places_.cache_file));
  std::string cache = tests::ReadWhole(places_.cache_file);
  cache += "machine 1 1 0 Only_In_The_Cache\n";
  folder_.Write("cache/tolvex/openmsx-machines", cache);
  EXPECT_EQ(Found().count("Only_In_The_Cache"), 1u);

  folder_.Write("user/systemroms/maker.rom", "maker");
  const auto found = Found();
  EXPECT_EQ(found.count("Only_In_The_Cache"), 0u);
  EXPECT_EQ(found.count("Maker_Disk_MSX2"), 1u);
}

}  // namespace
}  // namespace tolvex

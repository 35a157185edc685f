// From a request and its host files to openMSX's command line.
#include "tools/openmsx_bridge/openmsx_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tolvex {
namespace {

using Args = std::vector<std::string>;

// Joins the arguments with single spaces, so that a mismatch prints as one readable command line.
// The space is added only once there is text before it: {"-machine", "X"} gives "-machine X", and
// an empty list gives "".
std::string Shown(const Args& args) {
  std::string text;
  for (const auto& arg : args) {
    text += (text.empty() ? "" : " ") + arg;
  }
  return text;
}

// Each case changes a default request and default media through its choose function, then compares
// the whole argument list, so an extra argument fails as surely as a missing one. The expected
// order is machine, cartridges, then disks.
TEST(OpenMsxCommand, Arguments) {
  using Request = EmulatorRequest;
  using Media = HostMedia;
  struct Case {
    const char* what;
    std::function<void(Request&, Media&)> choose;
    BridgeConfig config;
    Args expected;
  };
  // The emulator type is the index into this list: 0 is Philips_VG_8020, 1 Philips_NMS_8250 and 2
  // Panasonic_FS-A1WX. The other config sets only disk_machine, so its machines keep their
  // defaults.
  BridgeConfig own_machines;
  own_machines.machines = {"Philips_VG_8020", "Philips_NMS_8250", "Panasonic_FS-A1WX"};
  BridgeConfig with_disk_machine;
  with_disk_machine.disk_machine = "Sony_HB-F1XD";
  const Case cases[] = {
      {"nothing chosen", [](Request&, Media&) {}, {}, {"-machine", "C-BIOS_MSX1"}},
      {"MSX2, one ROM, default mapper",
       [](Request& r, Media& m) {
         r.emulator_type = 1;
         m.roms = {"/r/a.rom"};
       },
       {},
       {"-machine", "C-BIOS_MSX2", "-carta", "/r/a.rom"}},
      {"both ROMs get the mapper type",
       [](Request& r, Media& m) {
         r.emulator_type = 2;
         // Mapper type 0 is a real choice and not the default: it is written as "-romtype 0" after
         // each cartridge, whereas the case before, which leaves the field alone, gets no
         // -romtype.
         r.mapper_type = 0;
         m.roms = {"/r/a.rom", "/r/b.rom"};
       },
       {},
       {"-machine", "C-BIOS_MSX2+", "-carta", "/r/a.rom", "-romtype", "0", "-cartb", "/r/b.rom", "-romtype",
        "0"}},
      {"the config names the machines",
       [](Request& r, Media&) { r.emulator_type = 2; },
       own_machines,
       {"-machine", "Panasonic_FS-A1WX"}},
      {"a type above MSX2+ stays MSX2+",
       [](Request& r, Media&) { r.emulator_type = 255; },
       {},
       {"-machine", "C-BIOS_MSX2+"}},
      {"tape",
       [](Request& r, Media& m) {
         // The request holds the DOS path and the media the host file; the host file is what
         // reaches the command line.
         r.tape = "C:\\T.CAS";
         m.tape = "/t/t.cas";
       },
       {},
       {"-machine", "C-BIOS_MSX1", "-cassetteplayer", "/t/t.cas"}},
      {"disks go to the disk machine",
       [](Request& r, Media& m) {
         // Type 1 alone would start C-BIOS_MSX2, as the next case shows; the disks are what switch
         // it to disk_machine.
         r.emulator_type = 1;
         r.disk_a = "C:\\A.DSK";
         r.disk_b = "C:\\B.DSK";
         // The fields are filled by position: the ROMs, disk A, disk B, then the tape.
         m = {{"/r/a.rom"}, "/d/a.dsk", "/d/b.dsk", {}};
       },
       with_disk_machine,
       {"-machine", "Sony_HB-F1XD", "-carta", "/r/a.rom", "-diska", "/d/a.dsk", "-diskb", "/d/b.dsk"}},
      {"no disk, no disk machine",
       [](Request& r, Media&) { r.emulator_type = 1; },
       with_disk_machine,
       {"-machine", "C-BIOS_MSX2"}},
      {"a named machine is trusted with disks",
       [](Request& r, Media& m) {
         // Type 1 picks Philips_NMS_8250, which is not a C-BIOS machine, so the disk stays
         // although no disk_machine is set.
         r.emulator_type = 1;
         r.disk_b = "C:\\B.DSK";
         m.disk_b = "/d/b.dsk";
       },
       own_machines,
       {"-machine", "Philips_NMS_8250", "-diskb", "/d/b.dsk"}},
      {"C-BIOS has no drive: disks left out",
       [](Request& r, Media& m) {
         // Only the disk is dropped; the cartridge is still passed.
         r.disk_a = "C:\\A.DSK";
         m = {{"/r/a.rom"}, "/d/a.dsk", {}, {}};
       },
       {},
       {"-machine", "C-BIOS_MSX1", "-carta", "/r/a.rom"}},
  };
  for (const Case& c : cases) {
    Request request;
    Media media;
    c.choose(request, media);
    const OpenMsxCommand command = BuildOpenMsxCommand(request, media, c.config, "/x/tolvex-openmsx.cfg");
    EXPECT_EQ(Shown(command.arguments), Shown(c.expected)) << c.what;
  }
}

TEST(OpenMsxCommand, NotesForWhatDoesNotArrive) {
  EmulatorRequest request;
  request.disk_a = "C:\\DSK\\A.DSK";
  request.disk_b = "C:\\DSK\\B.DSK";
  request.ignored = {"-video", "-diska A:"};
  // The note on ignored options depends on this; with 0 below, only the disk note is left.
  request.verbose = 1;
  HostMedia media;
  media.disk_a = "/d/a.dsk";
  media.disk_b = "/d/b.dsk";
  const OpenMsxCommand command = BuildOpenMsxCommand(request, media, {}, "/x/tolvex-openmsx.cfg");
  // An ASSERT, because the lines below index both notes.
  ASSERT_EQ(command.notes.size(), 2u);
  // The note names the disks by the request's DOS paths, not the host files, and repeats the
  // config path given as the last argument.
  EXPECT_EQ(
      command.notes[0],
      "disks need an MSX with a disk drive, and C-BIOS_MSX1 has none (C-BIOS runs cartridges only); started "
      "without C:\\DSK\\A.DSK C:\\DSK\\B.DSK. Name a machine with a drive as \"disk_machine NAME\" in "
      "/x/tolvex-openmsx.cfg.");
  EXPECT_EQ(command.notes[1], "openMSX has no counterpart for these options, ignored: -video -diska A:");
  // Silent: the disks, which do not arrive at all, are still told.
  request.verbose = 0;
  EXPECT_EQ(BuildOpenMsxCommand(request, media, {}, "/x/tolvex-openmsx.cfg").notes.size(), 1u);

  EXPECT_TRUE(BuildOpenMsxCommand({}, {}, {}, "cfg").notes.empty());
}

TEST(OpenMsxCommand, CBiosMachines) {
  struct Case {
    const char* machine;
    bool c_bios;
  };
  // The prefix counts in either case and whatever follows it; "C-BIO" and "" are shorter than the
  // prefix and must not match.
  const Case cases[] = {{"C-BIOS_MSX1", true},       {"C-BIOS_MSX2+_JP", true}, {"c-bios_msx2", true},
                        {"Philips_NMS_8250", false}, {"C-BIO", false},          {"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsCBiosMachine(c.machine), c.c_bios) << c.machine;
  }
}

}  // namespace
}  // namespace tolvex

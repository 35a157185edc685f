// From a request and its host files to openMSX's command line.
#include "tools/openmsx_bridge/openmsx_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tolvex {
namespace {

using Args = std::vector<std::string>;

// Joins the arguments with blanks and no quoting, so a failure prints a readable command line. The
// price is that one argument holding a blank looks the same as two arguments; expected values
// should not depend on that difference.
std::string Shown(const Args& args) {
  std::string text;
  for (const auto& arg : args) {
    text += (text.empty() ? "" : " ") + arg;
  }
  return text;
}

TEST(OpenMsxCommand, Arguments) {
  using Request = EmulatorRequest;
  using Media = HostMedia;
  // Each case starts from a default request and default media, and choose changes just the fields
  // it is about. The machines found come last with an empty default, so cases that find none can
  // leave them out.
  struct Case {
    const char* what;
    std::function<void(Request&, Media&)> choose;
    BridgeConfig config;
    Args expected;
    HostMachines found = {};
  };
  BridgeConfig own_machines;
  // The position is the emulator type: 0 for MSX1, 1 for MSX2, 2 for MSX2+. Type 2 therefore
  // starts Panasonic_FS-A1WX below.
  own_machines.machines = {"Philips_VG_8020", "Philips_NMS_8250", "Panasonic_FS-A1WX"};
  BridgeConfig with_disk_machine;
  with_disk_machine.disk_machine = "Sony_HB-F1XD";
  BridgeConfig brazilian;
  // Only the MSX2+ entry changes; the other two keep their C-BIOS defaults.
  brazilian.machines[2] = "C-BIOS_MSX2+_BR";
  const Case cases[] = {
      {"nothing chosen", [](Request&, Media&) {}, {}, {"-machine", "C-BIOS_MSX1"}},
      {"MSX2, one ROM, default mapper",
       [](Request& r, Media& m) {
         r.emulator_type = 1;
         m.roms = {"/r/a.rom"};
       },
       {},
       {"-machine", "C-BIOS_MSX2", "-carta", "/r/a.rom"}},
      // The launcher keeps the mapper with the first ROM's record; the second is openMSX's to detect.
      {"only the first ROM gets the mapper type",
       [](Request& r, Media& m) {
         r.emulator_type = 2;
         // Zero is a real mapper number and differs from no mapper chosen: it must still give
         // -romtype 0, while the case above, which sets none, gives no -romtype at all.
         r.mapper_type = 0;
         m.roms = {"/r/a.rom", "/r/b.rom"};
       },
       {},
       {"-machine", "C-BIOS_MSX2+", "-carta", "/r/a.rom", "-romtype", "0", "-cartb", "/r/b.rom"}},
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
         // The request keeps the DOS path as the user gave it and the media hold the host path;
         // the command line takes the host path.
         r.tape = "C:\\T.CAS";
         m.tape = "/t/t.cas";
       },
       {},
       {"-machine", "C-BIOS_MSX1", "-cassetteplayer", "/t/t.cas"}},
      {"disks go to the disk machine",
       [](Request& r, Media& m) {
         // Type 1 alone would give C-BIOS_MSX2, but a disk in the request makes the configured
         // disk machine replace it.
         r.emulator_type = 1;
         r.disk_a = "C:\\A.DSK";
         r.disk_b = "C:\\B.DSK";
         m.roms = {"/r/a.rom"};
         m.disk_a = "/d/a.dsk";
         m.disk_b = "/d/b.dsk";
       },
       with_disk_machine,
       {"-machine", "Sony_HB-F1XD", "-carta", "/r/a.rom", "-diska", "/d/a.dsk", "-diskb", "/d/b.dsk"}},
      {"no disk, no disk machine",
       [](Request& r, Media&) { r.emulator_type = 1; },
       with_disk_machine,
       {"-machine", "C-BIOS_MSX2"}},
      {"a named machine is trusted with disks",
       [](Request& r, Media& m) {
         r.emulator_type = 1;
         // With only drive B filled there is no -diska, so the disk must not slide into the first
         // drive.
         r.disk_b = "C:\\B.DSK";
         m.disk_b = "/d/b.dsk";
       },
       own_machines,
       {"-machine", "Philips_NMS_8250", "-diskb", "/d/b.dsk"}},
      {"C-BIOS has no drive and none was found: disks left out",
       [](Request& r, Media& m) {
         // Leaving out the disk changes nothing else: the machine stays the one for the type, and
         // the cartridge is still passed.
         r.disk_a = "C:\\A.DSK";
         m.roms = {"/r/a.rom"};
         m.disk_a = "/d/a.dsk";
       },
       {},
       {"-machine", "C-BIOS_MSX1", "-carta", "/r/a.rom"}},
      {"the machine found with a drive gets the disks",
       [](Request& r, Media& m) {
         r.disk_a = "C:\\A.DSK";
         m.disk_a = "/d/a.dsk";
       },
       {},
       {"-machine", "Found_MSX", "-diska", "/d/a.dsk"},
       {"Found_MSX", false, false}},
      {"the config's disk machine comes before one found",
       [](Request& r, Media& m) {
         r.disk_a = "C:\\A.DSK";
         m.disk_a = "/d/a.dsk";
       },
       with_disk_machine,
       {"-machine", "Sony_HB-F1XD", "-diska", "/d/a.dsk"},
       {"Found_MSX", false, false}},
      {"60 Hz is the Japanese C-BIOS",
       [](Request& r, Media&) {
         // The frequency picks the variant of a C-BIOS machine by its name: 60 Hz adds _JP, 50 Hz
         // means the name without a suffix. The nearer of the two wins, so 56 goes to 60 and 10
         // goes to 50.
         r.emulator_type = 1;
         r.interrupt_freq = 60;
       },
       {},
       {"-machine", "C-BIOS_MSX2_JP"}},
      {"56 Hz is nearer to 60",
       [](Request& r, Media&) { r.interrupt_freq = 56; },
       {},
       {"-machine", "C-BIOS_MSX1_JP"}},
      {"200 Hz is nearer to 60",
       [](Request& r, Media&) { r.interrupt_freq = 200; },
       {},
       {"-machine", "C-BIOS_MSX1_JP"}},
      {"below 10 Hz the launcher means the default",
       [](Request& r, Media&) { r.interrupt_freq = 9; },
       {},
       {"-machine", "C-BIOS_MSX1"}},
      {"10 Hz is nearer to 50",
       [](Request& r, Media&) { r.interrupt_freq = 10; },
       {},
       {"-machine", "C-BIOS_MSX1"}},
      {"50 Hz from a Brazilian C-BIOS is the international one",
       [](Request& r, Media&) {
         r.emulator_type = 2;
         r.interrupt_freq = 50;
       },
       brazilian,
       {"-machine", "C-BIOS_MSX2+"}},
      {"60 Hz keeps a Brazilian C-BIOS",
       [](Request& r, Media&) {
         // The _BR name stays as it is at 60 Hz and is not exchanged for _JP.
         r.emulator_type = 2;
         r.interrupt_freq = 60;
       },
       brazilian,
       {"-machine", "C-BIOS_MSX2+_BR"}},
      {"a machine of the user's own keeps its frequency",
       [](Request& r, Media&) { r.interrupt_freq = 60; },
       own_machines,
       {"-machine", "Philips_VG_8020"}},
  };
  for (const Case& c : cases) {
    Request request;
    Media media;
    c.choose(request, media);
    // The path of the config file is there for the text of a note; none of the expected arguments
    // holds it.
    const OpenMsxCommand command =
        BuildOpenMsxCommand(request, media, c.config, "/x/tolvex-openmsx.cfg", c.found);
    EXPECT_EQ(Shown(command.arguments), Shown(c.expected)) << c.what;
  }
}

// The settings go to openMSX as Tcl after the media; with nothing set there is none.
TEST(OpenMsxCommand, SettingsComeAsOneCommand) {
  EmulatorRequest request;
  request.volume = 15;
  HostMedia media;
  media.roms = {"/r/a.rom"};
  const OpenMsxCommand command = BuildOpenMsxCommand(request, media, {}, "cfg");
  // Two arguments each for the machine, the cartridge and the command. The check is fatal because
  // the next lines index up to 5.
  ASSERT_EQ(command.arguments.size(), 6u) << Shown(command.arguments);
  EXPECT_EQ(command.arguments[4], "-command");
  // Volume 15 is the top of the launcher's scale and maps to 100. Only a part of the script is
  // looked for, so other settings may stand beside it.
  EXPECT_NE(command.arguments[5].find("set ::master_volume 100"), std::string::npos) << command.arguments[5];
  EXPECT_EQ(Shown(BuildOpenMsxCommand({}, media, {}, "cfg").arguments),
            "-machine C-BIOS_MSX1 -carta /r/a.rom");
}

// What is left out that the user asked for is a notice, which reaches the launcher's window; what has no
// counterpart at all is a note, told only when the user asked for messages.
TEST(OpenMsxCommand, NoticesForWhatIsLeftOut) {
  struct Case {
    const char* what;
    std::function<void(EmulatorRequest&, HostMedia&)> choose;
    HostMachines found;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {"disks without a machine with a drive",
       [](EmulatorRequest& r, HostMedia& m) {
         r.disk_b = "C:\\B.DSK";
         m.disk_b = "/d/b.dsk";
       },
       {},
       {"Disks left out: no MSX with a disk drive can start here"}},
      {"disks with one found",
       [](EmulatorRequest& r, HostMedia& m) {
         r.disk_b = "C:\\B.DSK";
         m.disk_b = "/d/b.dsk";
       },
       {"Found_MSX", false, false},
       {}},
      {"an FM-PAC without its ROM",
       [](EmulatorRequest& r, HostMedia&) { r.fmpac = 1; },
       {},
       {"FM-PAC left out: openMSX has no FM-PAC ROM here"}},
      {"an FM-PAC with its ROM", [](EmulatorRequest& r, HostMedia&) { r.fmpac = 3; }, {{}, false, true}, {}},
      {"FM sound of the machine's own",
       [](EmulatorRequest& r, HostMedia&) { r.fmpac = 2; },
       {{}, true, false},
       {}},
      {"FM-PAC off", [](EmulatorRequest& r, HostMedia&) { r.fmpac = 0; }, {}, {}},
  };
  for (const Case& c : cases) {
    EmulatorRequest request;
    HostMedia media;
    c.choose(request, media);
    const OpenMsxCommand command = BuildOpenMsxCommand(request, media, {}, "cfg", c.found);
    EXPECT_EQ(command.notices, c.notices) << c.what;
    // The FM-PAC is put in by the Tcl script, which is the last argument, and not by an option of
    // its own. The test for an empty list comes first because back() on one is undefined.
    const bool fmpac_put_in =
        !command.arguments.empty() && command.arguments.back().find("ext fmpac") != std::string::npos;
    // This holds only while each case with the extension present also asks for the FM-PAC; a case
    // with the extension and fmpac 0 would need its own expected value.
    EXPECT_EQ(fmpac_put_in, c.found.fmpac_extension && !c.found.machine_has_fm) << c.what;
  }
}

TEST(OpenMsxCommand, NotesForWhatDoesNotArrive) {
  EmulatorRequest request;
  request.disk_a = "C:\\DSK\\A.DSK";
  request.disk_b = "C:\\DSK\\B.DSK";
  request.ignored = {"-chorus", "-diska A:"};
  request.skipped = {"FMSX.CFG line 9: unknown option -x, ignored"};
  // This is not among the ignored options, yet it adds an entry of its own after them in the
  // second note.
  request.vram_pages = 8;
  request.verbose = 1;
  HostMedia media;
  media.disk_a = "/d/a.dsk";
  media.disk_b = "/d/b.dsk";
  const OpenMsxCommand command = BuildOpenMsxCommand(request, media, {}, "/x/tolvex-openmsx.cfg");
  // The order is fixed: the disks, then the options without a counterpart in one note, then the
  // skipped lines of the option file.
  ASSERT_EQ(command.notes.size(), 3u);
  // The disks are named by the DOS paths of the request, which the user knows, not by the host
  // paths in the media.
  EXPECT_EQ(
      command.notes[0],
      "disks need an MSX with a disk drive, and C-BIOS_MSX1 has none (C-BIOS runs cartridges only); started "
      "without C:\\DSK\\A.DSK C:\\DSK\\B.DSK. Install the system ROMs of one for openMSX, or name one as "
      "\"disk_machine NAME\" in /x/tolvex-openmsx.cfg.");
  EXPECT_EQ(command.notes[1],
            "openMSX has no counterpart for these options, ignored: -chorus -diska A: -vram (16 kB)");
  // A skipped line is passed on word for word.
  EXPECT_EQ(command.notes[2], "FMSX.CFG line 9: unknown option -x, ignored");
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
  // The name is matched by its beginning and without regard to case, so suffixes such as _JP still
  // count. A name shorter than that beginning, or an empty one, is no match.
  const Case cases[] = {{"C-BIOS_MSX1", true},       {"C-BIOS_MSX2+_JP", true}, {"c-bios_msx2", true},
                        {"Philips_NMS_8250", false}, {"C-BIO", false},          {"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsCBiosMachine(c.machine), c.c_bios) << c.machine;
  }
}

}  // namespace
}  // namespace tolvex

// The bridge with the real openMSX, headless: the launcher's choices must arrive, told by openMSX itself.
// A probe script that openMSX loads at start lets the machine run unthrottled until the test cartridge has
// started (20 emulated seconds at most), then writes down the machine, the media in each slot, the
// cartridges' mapper types and the byte the test cartridge leaves in RAM, and quits.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos_view.h"
#include "platform/host/process.h"
#include "tests/tools/openmsx_bridge/bridge_test_files.h"
#include "tools/openmsx_bridge/host_sound.h"

namespace tolvex {
namespace {

using tests::DosText;
using Answers = std::map<std::string, std::string>;

constexpr const char* kProbe = R"(
set throttle off
proc tolvex_answer {} {
  set out [open {ANSWERS} w]
  puts $out "machine [machine_info config_name]"
  foreach media {carta cartb diska diskb cassetteplayer} {
    if {[catch {$media} answer]} { set answer "no such media" }
    puts $out "$media $answer"
  }
  foreach device [machine_info device] {
    set info [machine_info device $device]
    if {[dict exists $info filename] && [string first {MEDIA} [dict get $info filename]] == 0} {
      puts $out "mapper [file tail [dict get $info filename]] [dict get $info mappertype]"
    }
  }
  puts $out "marker [peek 0xC000]"
  close $out
  exit
}
# C-BIOS shows its logo for some seconds first; the test cartridge, once started, spins at 4015h.
proc tolvex_wait {tenths} {
  if {[reg pc] == 0x4015 || $tenths >= 200} {
    tolvex_answer
  } else {
    after time 0.1 [list tolvex_wait [expr {$tenths + 1}]]
  }
}
after time 0.1 {tolvex_wait 1}
after realtime 30 { exit 3 }
)";

// A C-BIOS MSX1 with a floppy controller in slot 3-1, for these tests only: C-BIOS itself has no disk
// ROM that works, so its controller ROM is blank; openMSX still gives the machine its drives.
constexpr const char* kDiskMachine = R"(<?xml version="1.0" ?>
<!DOCTYPE msxconfig SYSTEM 'msxconfig2.dtd'>
<msxconfig>
  <info><manufacturer>Tolvex</manufacturer><code>Disk test</code><release_year>2024</release_year>
    <description>C-BIOS MSX1 with two disk drives, for tests.</description><type>MSX</type></info>
  <CassettePort/>
  <devices>
    <primary slot="0">
      <ROM id="C-BIOS Main ROM"><mem base="0x0000" size="0x8000"/>
        <rom><sha1>61be882d690ac0ba9d6067fcf33f6f40287bf52e</sha1></rom></ROM>
    </primary>
    <primary external="true" slot="1"/>
    <primary external="true" slot="2"/>
    <primary slot="3">
      <secondary slot="0"><RAM id="Main RAM"><mem base="0x0000" size="0x10000"/></RAM></secondary>
      <secondary slot="1">
        <WD2793 id="Test FDC"><connectionstyle>Philips</connectionstyle><mem base="0x4000" size="0x4000"/>
          <rom><filename>roms/blank_fdc.rom</filename></rom><drives>2</drives></WD2793>
      </secondary>
    </primary>
    <PPI id="ppi"><io base="0xA8" num="4"/><sound><volume>16000</volume></sound>
      <keyboard_type>int</keyboard_type><has_keypad>false</has_keypad></PPI>
    <VDP id="VDP"><io base="0x98" num="2"/><version>TMS9929A</version><vram>16</vram></VDP>
    <PSG id="PSG"><type>YM2149</type><io base="0xA0" num="2" type="O"/><io base="0xA2" num="1" type="I"/>
      <sound><volume>21000</volume></sound></PSG>
  </devices>
</msxconfig>
)";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A mapper line is keyed by all but its last word (the file name may hold blanks), the others by their
// first word.
Answers ParseAnswers(const std::string& text) {
  Answers answers;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    const std::size_t split = line.starts_with("mapper ") ? line.rfind(' ') : line.find(' ');
    if (split != std::string::npos) {
      answers[line.substr(0, split)] = line.substr(split + 1);
    }
  }
  return answers;
}

// The launcher's option file with everything at its defaults and nothing chosen.
const std::vector<std::string> kDefaultFile = {
    "-verbose 0", "-msx1",   "-video 0",   "-chipset 0",     "-modeswitch 0", "-fmpac 0",
    "-sound 0",   "-scc 1",  "-volume 15", "-chorus 0",      "-reverb 0",     "-joystick 0",
    "-ram 4",     "-vram 2", "-adjust 0",  "-swapbuttons 0", "-cpuspeed 100",
};

class OpenMsxRunTest : public testing::Test {
 protected:
  void SetUp() override {
    media_ = folder_.path() / "media";
    folder_.Write("media/roms/first.rom", tests::TestCartridge(0xA1));
    folder_.Write("media/roms/Second Cartridge.rom", tests::TestCartridge(0xB2));
    folder_.Write("media/disks/WORK.DSK", std::string(737280, '\0'));
    folder_.Write("media/disks/save.dsk", std::string(737280, '\0'));
    // One ASCII file on tape: block header, file header and name, block header, the text, end marks.
    const std::string block = "\x1F\xA6\xDE\xBA\xCC\x13\x7D\x74";
    folder_.Write("media/tapes/HELLO.CAS", block + std::string(10, '\xEA') + "HELLO " + block +
                                               "10 PRINT 1\r\n" + std::string(256, '\x1A'));
    folder_.Write("home/share/scripts/tolvex_probe.tcl",
                  Replaced(Replaced(kProbe, "ANSWERS", Answer().string()), "MEDIA", media_.string()));
    folder_.Write("home/share/machines/Tolvex_Disk_Test/hardwareconfig.xml", kDiskMachine);
    folder_.Write("home/share/machines/Tolvex_Disk_Test/roms/blank_fdc.rom", std::string(16384, '\xFF'));
  }

  std::filesystem::path Answer() const { return folder_.path() / "answers.txt"; }

  // The DOS path the launcher shows for a host file under D:.
  std::string DosPathOf(const std::string& relative) const {
    DriveTable drives;
    drives.Map('D', media_.string());
    return DosView(drives).DosPathOf((media_ / relative).string()).value_or("(no DOS path)");
  }

  // Runs the bridge the way the launcher does: from the folder holding FMSX.CFG and FMSX-DOS.EXE.
  tests::BridgeRun Launch(const std::vector<std::string>& file, const std::vector<std::string>& roms,
                          std::string_view config) {
    std::filesystem::remove_all(folder_.path() / "emu");
    std::filesystem::remove(Answer());
    const auto exe = tests::InstallBridge(folder_.path() / "emu", config);
    folder_.Write("emu/FMSX.CFG", DosText(file));
    std::vector<std::string> args = {"@FMSX.CFG"};
    args.insert(args.end(), roms.begin(), roms.end());
    return tests::RunIn(folder_.path() / "emu",
                        {{"OPENMSX_HOME", (folder_.path() / "home").string()},
                         {"SDL_VIDEODRIVER", "dummy"},
                         {"SDL_AUDIODRIVER", "dummy"},
                         {"TOLVEX_DRIVES", "D=" + media_.string()}},
                        exe, args);
  }

  void ExpectAnswers(const char* what, const tests::BridgeRun& run, const Answers& expected) {
    ASSERT_EQ(run.code, 0) << what << "\n" << run.err;
    const Answers answers = ParseAnswers(tests::ReadWhole(Answer()));
    for (const auto& [key, value] : expected) {
      const auto found = answers.find(key);
      EXPECT_EQ(found == answers.end() ? "(no answer)" : found->second,
                Replaced(value, "{MEDIA}", media_.string()))
          << what << ": " << key;
    }
  }

  tests::TempFolder folder_;
  std::filesystem::path media_;
};

TEST_F(OpenMsxRunTest, TheLaunchersChoicesArrive) {
  struct Case {
    const char* what;
    std::vector<std::string> file;
    std::vector<std::string> roms;
    const char* config;
    Answers expected;
    const char* err;  // a note the bridge must give
  };
  const std::string second = DosPathOf("roms/Second Cartridge.rom");
  const Case cases[] = {
      {"defaults, one cartridge",
       kDefaultFile,
       {"D:\\ROMS\\FIRST.ROM"},
       "",
       {{"machine", "C-BIOS_MSX1"},
        {"carta", "carta: {MEDIA}/roms/first.rom"},
        {"cartb", "cartb: {} empty"},
        {"cassetteplayer", "cassetteplayer: {} stop"},
        {"marker", "161"}},
       ""},
      {"MSX2, two cartridges by DOS names, Konami5 mapper",
       {"-msx2", "-rom 2"},
       {"D:\\ROMS\\FIRST.ROM", second},
       "",
       {{"machine", "C-BIOS_MSX2"},
        {"cartb", "cartb: {{MEDIA}/roms/Second Cartridge.rom}"},
        {"mapper first.rom", "KonamiSCC"},
        {"mapper Second Cartridge.rom", "KonamiSCC"},
        {"marker", "161"}},
       ""},
      {"MSX2+ and a tape",
       {"-msx2+", "-tape D:\\TAPES\\HELLO.CAS"},
       {},
       "",
       {{"machine", "C-BIOS_MSX2+"},
        {"carta", "carta: {} empty"},
        {"cassetteplayer", "cassetteplayer: {MEDIA}/tapes/HELLO.CAS play"}},
       ""},
      {"the config names the MSX2",
       {"-msx2"},
       {"D:\\ROMS\\FIRST.ROM"},
       "# a Japanese C-BIOS\nmachine1 C-BIOS_MSX2_JP\n",
       {{"machine", "C-BIOS_MSX2_JP"}, {"marker", "161"}},
       ""},
      {"disks on C-BIOS are left out and the cartridge still runs",
       {"-msx1", "-diska D:\\DISKS\\WORK.DSK"},
       {"D:\\ROMS\\FIRST.ROM"},
       "",
       {{"machine", "C-BIOS_MSX1"}, {"diska", "no such media"}, {"marker", "161"}},
       "disks need an MSX with a disk drive"},
      {"disks reach the disk machine",
       {"-msx2", "-diska D:\\DISKS\\WORK.DSK", "-diskb D:\\DISKS\\SAVE.DSK"},
       {"D:\\ROMS\\FIRST.ROM"},
       "disk_machine Tolvex_Disk_Test\n",
       {{"machine", "Tolvex_Disk_Test"},
        {"diska", "diska: {MEDIA}/disks/WORK.DSK"},
        {"diskb", "diskb: {MEDIA}/disks/save.dsk"},
        {"marker", "161"}},
       ""},
  };
  for (const Case& c : cases) {
    const auto run = Launch(c.file, c.roms, c.config);
    ExpectAnswers(c.what, run, c.expected);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.what << "\n" << run.err;
  }
}

// openMSX's own numbers for the megaROM mappers are the launcher's: its answer names the same mapper,
// and the cartridge behind it still starts.
TEST_F(OpenMsxRunTest, MapperTypes) {
  const char* names[] = {"8kB", "16kB", "KonamiSCC", "Konami", "ASCII8", "ASCII16"};
  for (int type = 0; type < 6; ++type) {
    const auto run = Launch({"-msx1", "-rom " + std::to_string(type)}, {"D:\\ROMS\\FIRST.ROM"}, "");
    ExpectAnswers(("-rom " + std::to_string(type)).c_str(), run,
                  {{"mapper first.rom", names[type]}, {"marker", "161"}});
  }
}

// Where there is no sequencer device, openMSX's MIDI probe complains at every start; through the bridge a
// clean run prints nothing of it. (Headless, openMSX still says that it falls back to another renderer.)
TEST_F(OpenMsxRunTest, NothingFromTheMidiProbeWithoutASequencer) {
  if (HostHasSequencer(HostSoundPlaces())) {
    GTEST_SKIP() << "the host has a sequencer device: openMSX's probe finds it";
  }
  const auto run = Launch(kDefaultFile, {"D:\\ROMS\\FIRST.ROM"}, "");
  ExpectAnswers("defaults, one cartridge", run, {{"marker", "161"}});
  for (const char* probe : {"/dev/snd/seq", "sequencer"}) {
    EXPECT_EQ(run.err.find(probe), std::string::npos) << run.err;
  }
  EXPECT_EQ(run.out, "");
}

TEST_F(OpenMsxRunTest, OpenMsxsOwnRefusalReachesTheUser) {
  const auto run = Launch({"-msx1"}, {}, "machine0 No_Such_Machine\n");
  EXPECT_NE(run.code, 0);
  EXPECT_NE(run.err.find("No_Such_Machine"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(Answer()));
}

}  // namespace
}  // namespace tolvex

int main(int argc, char** argv) {
  if (tolvex::FindOnPath("openmsx").empty()) {
    std::cout << "openMSX is not installed (no openmsx on PATH): skipped\n";
    return 77;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

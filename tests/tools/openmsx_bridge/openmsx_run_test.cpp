// The bridge with the real openMSX, headless: the launcher's choices must arrive, told by openMSX itself.
// A probe script that openMSX loads at start lets the machine run unthrottled until the test cartridge has
// started (20 emulated seconds at most), then writes down the machine, the media in each slot, the
// cartridges' mapper types and the byte the test cartridge leaves in RAM, and quits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos_view.h"
#include "platform/host/process.h"
#include "tests/archive_files.h"
#include "tests/tools/openmsx_bridge/bridge_test_files.h"
#include "tools/openmsx_bridge/host_sound.h"

namespace tolvex {
namespace {

using tests::DosText;
using Answers = std::map<std::string, std::string>;

constexpr const char* kProbe = R"(
set throttle off
proc tolvex_answer {frames_before} {
  set out [open {ANSWERS} w]
  puts $out "hz [expr {round(([machine_info VDP_frame_count] - $frames_before) / 2.0)}]"
  puts $out "machine [machine_info config_name]"
  foreach media {carta cartb diska diskb cassetteplayer} {
    if {[catch {$media} answer]} { set answer "no such media" }
    puts $out "$media $answer"
  }
  set most 0
  foreach device [machine_info device] {
    set info [machine_info device $device]
    if {[dict exists $info filename] && [string first {MEDIA} [dict get $info filename]] == 0} {
      puts $out "mapper [file tail [dict get $info filename]] [dict get $info mappertype]"
    }
    if {[dict get $info type] in {RAM MemoryMapper PanasonicRAM} && ![catch {debug size $device} size] &&
        $size > $most} {
      set most $size
    }
  }
  puts $out "ram $most"
  foreach setting {mute master_volume z80_freq_locked maxframeskip minframeskip frequency scale_factor
                   printerlogfilename keyjoystick1.triga keyjoystick1.trigb save_settings_on_exit} {
    puts $out "$setting [set ::$setting]"
  }
  puts $out "z80 [machine_info z80_freq]"
  puts $out "z80_freq [set ::z80_freq]"
  puts $out "sounddevices [lsort [machine_info sounddevice]]"
  foreach device [machine_info sounddevice] {
    puts $out "${device}_volume [set ::${device}_volume]"
    puts $out "${device}_balance [set ::${device}_balance]"
  }
  foreach port {joyporta joyportb printerport} {
    if {[catch {plug $port} answer]} { set answer "no such port" }
    puts $out "$port $answer"
  }
  puts $out "recording [record status]"
  set held 0
  foreach fd [glob -nocomplain /proc/[pid]/fd/*] {
    if {![catch {file readlink $fd} target] && [string match */notices.txt $target]} { set held 1 }
  }
  puts $out "notice_fd_held $held"
  puts $out "marker [peek 0xC000]"
  close $out
  # A byte for the printer: its data on port 91h, then the strobe on 90h.
  catch {
    debug write ioports 0x91 0x54
    debug write ioports 0x90 0
    debug write ioports 0x90 1
  }
  exit
}
# C-BIOS shows its logo for some seconds first; the test cartridge, once started, spins at 4015h. Two
# emulated seconds more count the frames.
proc tolvex_wait {tenths} {
  if {[reg pc] == 0x4015 || $tenths >= 200} {
    after time 2 [list tolvex_answer [machine_info VDP_frame_count]]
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

// What a run's openMSX finds in its user folder besides the probe.
struct Home {
  bool disk_machine = true;  // the test's own MSX with a drive
  bool fmpac_rom = false;    // a stand-in for the FM-PAC's ROM
};

struct Launch {
  std::vector<std::string> file;  // FMSX.CFG
  std::vector<std::string> roms;
  std::string config = "";  // tolvex-openmsx.cfg
  Home home = {};
};

struct OpenMsxRun {
  tests::BridgeRun bridge;
  Answers answers;
  std::string notices;               // what reached the launcher's notice descriptor
  std::filesystem::path emu_folder;  // where the bridge ran, and printer and sound log files land
};

// Every run has a scratch home, cache and folder of its own: openMSX writes into its user folder, and the
// bridge keeps its cache, so runs side by side share only the media.
class OpenMsxRunTest : public testing::Test {
 protected:
  static constexpr int kRunsAtOnce = 6;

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
    // The same images zipped and gzipped, as the launcher passes them on.
    tests::WriteZip(media_ / "roms/first.zip", {{"first.rom", tests::TestCartridge(0xA1)}});
    folder_.Write("media/roms/second.rom.gz", tests::GzipBytes(tests::TestCartridge(0xB2), "second.rom"));
    tests::WriteZip(media_ / "disks/work.zip", {{"WORK.DSK", std::string(737280, '\0')}});
    folder_.Write("media/tapes/hello.cas.gz",
                  tests::GzipBytes(tests::ReadWhole(media_ / "tapes/HELLO.CAS"), std::nullopt));
  }

  // The DOS path the launcher shows for a host file under D:.
  std::string DosPathOf(const std::string& relative) const {
    DriveTable drives;
    drives.Map('D', media_.string());
    return DosView(drives).DosPathOf((media_ / relative).string()).value_or("(no DOS path)");
  }

  std::filesystem::path Prepare(std::size_t number, const Launch& launch) const {
    const std::filesystem::path root = folder_.path() / ("run" + std::to_string(number));
    const std::string relative = root.filename().string();
    folder_.Write(
        relative + "/home/share/scripts/tolvex_probe.tcl",
        Replaced(Replaced(kProbe, "ANSWERS", (root / "answers.txt").string()), "MEDIA", media_.string()));
    if (launch.home.disk_machine) {
      folder_.Write(relative + "/home/share/machines/Tolvex_Disk_Test/hardwareconfig.xml", kDiskMachine);
      folder_.Write(relative + "/home/share/machines/Tolvex_Disk_Test/roms/blank_fdc.rom",
                    std::string(16384, '\xFF'));
    }
    if (launch.home.fmpac_rom) {
      // openMSX's FM-PAC names its ROM by SHA-1 and by a file name beside its description; a copy of
      // that description here finds a blank ROM of the test's.
      std::filesystem::create_directories(root / "home/share/extensions");
      std::filesystem::copy_file("/usr/share/openmsx/extensions/fmpac.xml",
                                 root / "home/share/extensions/fmpac.xml");
      folder_.Write(relative + "/home/share/extensions/fmpac.rom", std::string(65536, '\xFF'));
    }
    std::filesystem::create_directories(root / "user");
    tests::InstallBridge(root / "emu", launch.config);
    folder_.Write(relative + "/emu/FMSX.CFG", DosText(launch.file));
    return root;
  }

  // Runs the bridge the way the launcher does: from the folder holding FMSX.CFG and FMSX-DOS.EXE, with
  // a notice descriptor.
  OpenMsxRun LaunchIn(const std::filesystem::path& root, const Launch& launch) const {
    std::vector<std::string> args = {"@FMSX.CFG"};
    args.insert(args.end(), launch.roms.begin(), launch.roms.end());
    OpenMsxRun run;
    run.emu_folder = root / "emu";
    run.bridge = tests::RunIn(root / "emu",
                              {{"HOME", (root / "user").string()},
                               {"OPENMSX_HOME", (root / "home").string()},
                               {"XDG_CACHE_HOME", (root / "cache").string()},
                               {"SDL_VIDEODRIVER", "dummy"},
                               {"SDL_AUDIODRIVER", "dummy"},
                               {"TOLVEX_NOTICE_FD", "3"},
                               {"TOLVEX_DRIVES", "D=" + media_.string()}},
                              root / "emu/FMSX-DOS.EXE", args, 60, root / "notices.txt");
    run.answers = ParseAnswers(tests::ReadWhole(root / "answers.txt"));
    run.notices = tests::ReadWhole(root / "notices.txt");
    return run;
  }

  std::vector<OpenMsxRun> LaunchAll(const std::vector<Launch>& launches) {
    std::vector<std::filesystem::path> roots;
    for (std::size_t k = 0; k < launches.size(); ++k) {
      roots.push_back(Prepare(next_run_++, launches[k]));
    }
    std::vector<OpenMsxRun> runs(launches.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kRunsAtOnce; ++w) {
      workers.emplace_back([&] {
        for (std::size_t k = next++; k < launches.size(); k = next++) {
          runs[k] = LaunchIn(roots[k], launches[k]);
        }
      });
    }
    for (std::thread& worker : workers) {
      worker.join();
    }
    return runs;
  }

  OpenMsxRun LaunchOne(const Launch& launch) { return LaunchAll({launch}).front(); }

  void ExpectAnswers(const std::string& what, const OpenMsxRun& run, const Answers& expected) const {
    ASSERT_EQ(run.bridge.code, 0) << what << "\n" << run.bridge.err;
    for (const auto& [key, value] : expected) {
      const auto found = run.answers.find(key);
      EXPECT_EQ(found == run.answers.end() ? "(no answer)" : found->second,
                Replaced(value, "{MEDIA}", media_.string()))
          << what << ": " << key;
    }
  }

  tests::TempFolder folder_;
  std::filesystem::path media_;
  std::size_t next_run_ = 0;
};

TEST_F(OpenMsxRunTest, TheLaunchersChoicesArrive) {
  struct Case {
    const char* what;
    Launch launch;
    Answers expected;
    const char* err;  // a note the bridge must give
  };
  const std::string second = DosPathOf("roms/Second Cartridge.rom");
  const std::vector<Case> cases = {
      {"defaults, one cartridge",
       {kDefaultFile, {"D:\\ROMS\\FIRST.ROM"}},
       {{"machine", "C-BIOS_MSX1"},
        {"carta", "carta: {MEDIA}/roms/first.rom"},
        {"cartb", "cartb: {} empty"},
        {"cassetteplayer", "cassetteplayer: {} stop"},
        {"marker", "161"}},
       ""},
      {"MSX2, two cartridges by DOS names, the Konami5 mapper for the first",
       {{"-msx2", "-rom 2"}, {"D:\\ROMS\\FIRST.ROM", second}},
       {{"machine", "C-BIOS_MSX2"},
        {"cartb", "cartb: {{MEDIA}/roms/Second Cartridge.rom}"},
        {"mapper first.rom", "KonamiSCC"},
        {"mapper Second Cartridge.rom", "Mirrored"},
        {"marker", "161"}},
       ""},
      {"MSX2+ and a tape",
       {{"-msx2+", "-tape D:\\TAPES\\HELLO.CAS"}, {}},
       {{"machine", "C-BIOS_MSX2+"},
        {"carta", "carta: {} empty"},
        {"cassetteplayer", "cassetteplayer: {MEDIA}/tapes/HELLO.CAS play"}},
       ""},
      {"the config names the MSX2",
       {{"-msx2"}, {"D:\\ROMS\\FIRST.ROM"}, "# a Japanese C-BIOS\nmachine1 C-BIOS_MSX2_JP\n"},
       {{"machine", "C-BIOS_MSX2_JP"}, {"marker", "161"}},
       ""},
      {"disks reach the config's disk machine",
       {{"-msx2", "-diska D:\\DISKS\\WORK.DSK", "-diskb D:\\DISKS\\SAVE.DSK"},
        {"D:\\ROMS\\FIRST.ROM"},
        "disk_machine Tolvex_Disk_Test\n"},
       {{"machine", "Tolvex_Disk_Test"},
        {"diska", "diska: {MEDIA}/disks/WORK.DSK"},
        {"diskb", "diskb: {MEDIA}/disks/save.dsk"},
        {"marker", "161"}},
       ""},
  };
  std::vector<Launch> launches;
  for (const Case& c : cases) {
    launches.push_back(c.launch);
  }
  const std::vector<OpenMsxRun> runs = LaunchAll(launches);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    ExpectAnswers(cases[k].what, runs[k], cases[k].expected);
    EXPECT_NE(runs[k].bridge.err.find(cases[k].err), std::string::npos) << cases[k].what << "\n"
                                                                        << runs[k].bridge.err;
  }
}

// openMSX reads zipped and gzipped images itself: the bridge passes them on as they are, and the zipped
// cartridge starts.
TEST_F(OpenMsxRunTest, ZippedAndGzippedImagesArrive) {
  struct Case {
    const char* what;
    Launch launch;
    Answers expected;
  };
  const std::vector<Case> cases = {
      {"a zipped and a gzipped cartridge",
       {{"-msx1", "-rom 2"}, {"D:\\ROMS\\FIRST.ZIP", DosPathOf("roms/second.rom.gz")}},
       {{"carta", "carta: {MEDIA}/roms/first.zip"},
        {"cartb", "cartb: {MEDIA}/roms/second.rom.gz"},
        {"mapper first.zip", "KonamiSCC"},
        {"marker", "161"}}},
      {"a zipped disk and a gzipped tape",
       {{"-msx2", "-diska D:\\DISKS\\WORK.ZIP", "-tape " + DosPathOf("tapes/hello.cas.gz")},
        {"D:\\ROMS\\FIRST.ZIP"},
        "disk_machine Tolvex_Disk_Test\n"},
       {{"machine", "Tolvex_Disk_Test"},
        // openMSX writes nothing back into an archive.
        {"diska", "diska: {MEDIA}/disks/work.zip readonly"},
        {"cassetteplayer", "cassetteplayer: {MEDIA}/tapes/hello.cas.gz play"},
        {"marker", "161"}}},
  };
  std::vector<Launch> launches;
  for (const Case& c : cases) {
    launches.push_back(c.launch);
  }
  const std::vector<OpenMsxRun> runs = LaunchAll(launches);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    ExpectAnswers(cases[k].what, runs[k], cases[k].expected);
  }
}

// Each option the launcher writes, with openMSX telling its own state. The SCC cartridge is there for the
// options that act on its sound chip.
TEST_F(OpenMsxRunTest, EachOptionTakesEffect) {
  struct Case {
    std::vector<std::string> lines;  // after "-msx1"
    Answers expected;
    std::vector<std::string> roms = {"D:\\ROMS\\FIRST.ROM"};
  };
  const std::vector<std::string> scc_cartridge = {"-rom 2"};
  const std::vector<Case> cases = {
      {{"-sound 0"}, {{"mute", "true"}}},
      {{"-sound 3"}, {{"mute", "false"}}},
      {{"-sound 255"}, {{"mute", "false"}}},
      {{"-volume 0"}, {{"master_volume", "0"}}},
      {{"-volume 8"}, {{"master_volume", "53"}}},
      {{"-volume 15"}, {{"master_volume", "100"}}},
      {{"-rom 2", "-scc 0"}, {{"SCC_volume", "0"}, {"PSG_volume", "75"}}},
      {{"-rom 2", "-scc 1"}, {{"SCC_volume", "75"}}},
      {{"-cpuspeed 100"}, {{"z80", "3579545"}, {"z80_freq_locked", "true"}}},
      {{"-cpuspeed 50"}, {{"z80", "1789773"}, {"z80_freq_locked", "false"}}},
      {{"-cpuspeed 500"}, {{"z80", "17897725"}}},
      {{"-cpuspeed 0"}, {{"z80_freq", "1000000"}}},  // openMSX's slowest
      {{"-ifreq 50"}, {{"machine", "C-BIOS_MSX1"}, {"hz", "50"}}},
      {{"-ifreq 60"}, {{"machine", "C-BIOS_MSX1_JP"}, {"hz", "60"}}},
      {{"-ifreq 200"}, {{"machine", "C-BIOS_MSX1_JP"}, {"hz", "60"}}},
      {{"-uperiod 1"}, {{"maxframeskip", "0"}, {"minframeskip", "0"}}},
      {{"-uperiod 4"}, {{"maxframeskip", "3"}, {"minframeskip", "3"}}},
      {{"-rom 2", "-stereo 40"}, {{"PSG_balance", "-40"}, {"SCC_balance", "40"}, {"keyclick_balance", "0"}}},
      {{"-soundquality 0"}, {{"frequency", "11025"}}},
      {{"-soundquality 5"}, {{"frequency", "48000"}}},
      {{"-ram 4"}, {{"ram", "65536"}}},
      {{"-ram 5"}, {{"ram", "524288"}}},
      {{"-ram 16"}, {{"ram", "524288"}}},
      {{"-joystick 0"}, {{"joyporta", "joyporta: "}, {"joyportb", "joyportb: "}}},
      {{"-joystick 1"}, {{"joyporta", "joyporta: keyjoystick1"}, {"keyjoystick1.triga", "SPACE"}}},
      {{"-joystick 2", "-swapbuttons 1"},
       {{"joyportb", "joyportb: keyjoystick1"},
        {"keyjoystick1.triga", "M"},
        {"keyjoystick1.trigb", "SPACE"}}},
      {{"-video 0"}, {{"scale_factor", "1"}}},
      {{"-video 2"}, {{"scale_factor", "2"}}},
      {{"-fmpac 1"}, {{"sounddevices", "PSG cassetteplayer keyclick"}}},
      // Nothing a line of the option file holds stops the run; openMSX keeps its own value.
      {{"-volume 99", "-bogus 1", "mumble", "-rom 9"},
       {{"master_volume", "75"}, {"mapper first.rom", "Mirrored"}}},
      // The run's settings are not saved over the user's own.
      {{"-volume 3"}, {{"save_settings_on_exit", "false"}}},
  };
  std::vector<Launch> launches;
  for (const Case& c : cases) {
    std::vector<std::string> file = {"-msx1"};
    file.insert(file.end(), c.lines.begin(), c.lines.end());
    launches.push_back({file, c.roms});
  }
  const auto started = std::chrono::steady_clock::now();
  const std::vector<OpenMsxRun> runs = LaunchAll(launches);
  std::cout << cases.size() << " runs of openMSX, " << kRunsAtOnce << " at once: "
            << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     started)
                   .count()
            << " ms\n";
  for (std::size_t k = 0; k < cases.size(); ++k) {
    std::string what;
    for (const std::string& line : cases[k].lines) {
      what += (what.empty() ? "" : ", ") + line;
    }
    ExpectAnswers(what, runs[k], cases[k].expected);
    EXPECT_EQ(runs[k].answers.at("marker"), "161") << what;
  }
}

// The printer's output and the sound log go into files of the names the user typed, which no character
// of theirs turns into commands for openMSX.
TEST_F(OpenMsxRunTest, PrinterAndSoundLogFilesWhateverTheirNames) {
  struct Case {
    std::string printer, sound_log;
  };
  const Case cases[] = {{"PRN.TXT", "SOUND.LOG"}, {"p]$ {;x.txt", "s[$x]{;.l"}, {"a\"}b'.prn", "tune.wav"}};
  std::vector<Launch> launches;
  for (const Case& c : cases) {
    launches.push_back(
        {{"-msx1", "-printer " + c.printer, "-logsnd " + c.sound_log}, {"D:\\ROMS\\FIRST.ROM"}});
  }
  const std::vector<OpenMsxRun> runs = LaunchAll(launches);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    const std::filesystem::path printer = runs[k].emu_folder / c.printer,
                                log = runs[k].emu_folder / c.sound_log;
    ExpectAnswers(c.printer, runs[k],
                  {{"printerport", "printerport: logger"},
                   {"printerlogfilename", printer.string()},
                   {"recording", "status recording"}});
    EXPECT_NE(tests::ReadWhole(printer).find('T'), std::string::npos) << c.printer;
    EXPECT_EQ(tests::ReadWhole(log).substr(0, 4), "RIFF") << c.sound_log;
    EXPECT_FALSE(std::filesystem::exists(log.string() + ".wav")) << c.sound_log;
  }
}

// With disks inserted and no disk machine named, the bridge finds one of its own among the machines
// openMSX can start here; where there is none, the disks are left out and the launcher is told.
TEST_F(OpenMsxRunTest, DisksFindAMachineWithADrive) {
  const std::vector<std::string> file = {"-msx2", "-diska D:\\DISKS\\WORK.DSK"};
  const std::vector<OpenMsxRun> runs =
      LaunchAll({{file, {"D:\\ROMS\\FIRST.ROM"}}, {file, {"D:\\ROMS\\FIRST.ROM"}, "", {false, false}}});
  ExpectAnswers("a machine with a drive installed", runs[0],
                {{"machine", "Tolvex_Disk_Test"},
                 {"diska", "diska: {MEDIA}/disks/WORK.DSK"},
                 {"marker", "161"},
                 {"notice_fd_held", "0"}});
  EXPECT_EQ(runs[0].notices, "");
  ExpectAnswers(
      "none installed", runs[1],
      {{"machine", "C-BIOS_MSX2"}, {"diska", "no such media"}, {"marker", "161"}, {"notice_fd_held", "0"}});
  EXPECT_EQ(runs[1].notices, "Disks left out: no MSX with a disk drive can start here\n");
  EXPECT_NE(
      runs[1].bridge.err.find("tolvex-openmsx: Disks left out: no MSX with a disk drive can start here\n"),
      std::string::npos)
      << runs[1].bridge.err;
}

// The FM-PAC is openMSX's own cartridge where its ROM is installed; an MSX2+ has FM sound of its own.
TEST_F(OpenMsxRunTest, FmPac) {
  const std::vector<OpenMsxRun> runs =
      LaunchAll({{{"-msx1", "-fmpac 1"}, {"D:\\ROMS\\FIRST.ROM"}},
                 {{"-msx1", "-fmpac 3"}, {"D:\\ROMS\\FIRST.ROM"}, "", {true, true}},
                 {{"-msx2+", "-fmpac 2"}, {"D:\\ROMS\\FIRST.ROM"}}});
  ExpectAnswers("no FM-PAC ROM", runs[0], {{"sounddevices", "PSG cassetteplayer keyclick"}});
  EXPECT_EQ(runs[0].notices, "FM-PAC left out: openMSX has no FM-PAC ROM here\n");
  ExpectAnswers("its ROM installed", runs[1],
                {{"sounddevices", "PSG {Panasoft SW-M004 FMPAC} cassetteplayer keyclick"}});
  EXPECT_EQ(runs[1].notices, "");
  ExpectAnswers("an MSX2+", runs[2], {{"machine", "C-BIOS_MSX2+"}});
  EXPECT_NE(runs[2].answers.at("sounddevices").find("MSX-MUSIC"), std::string::npos)
      << runs[2].answers.at("sounddevices");
  EXPECT_EQ(runs[2].notices, "");
}

// openMSX's own numbers for the megaROM mappers are the launcher's: its answer names the same mapper,
// and the cartridge behind it still starts.
TEST_F(OpenMsxRunTest, MapperTypes) {
  const char* names[] = {"8kB", "16kB", "KonamiSCC", "Konami", "ASCII8", "ASCII16"};
  std::vector<Launch> launches;
  for (int type = 0; type < 6; ++type) {
    launches.push_back({{"-msx1", "-rom " + std::to_string(type)}, {"D:\\ROMS\\FIRST.ROM"}});
  }
  const std::vector<OpenMsxRun> runs = LaunchAll(launches);
  for (int type = 0; type < 6; ++type) {
    ExpectAnswers("-rom " + std::to_string(type), runs[type],
                  {{"mapper first.rom", names[type]}, {"marker", "161"}});
  }
}

// Where there is no sequencer device, openMSX's MIDI probe complains at every start; through the bridge a
// clean run prints nothing of it. (Headless, openMSX still says that it falls back to another renderer.)
TEST_F(OpenMsxRunTest, NothingFromTheMidiProbeWithoutASequencer) {
  if (HostHasSequencer(HostSoundPlaces())) {
    GTEST_SKIP() << "the host has a sequencer device: openMSX's probe finds it";
  }
  const OpenMsxRun run = LaunchOne({kDefaultFile, {"D:\\ROMS\\FIRST.ROM"}});
  ExpectAnswers("defaults, one cartridge", run, {{"marker", "161"}});
  for (const char* probe : {"/dev/snd/seq", "sequencer"}) {
    EXPECT_EQ(run.bridge.err.find(probe), std::string::npos) << run.bridge.err;
  }
  EXPECT_EQ(run.bridge.out, "");
}

TEST_F(OpenMsxRunTest, OpenMsxsOwnRefusalReachesTheUser) {
  const OpenMsxRun run = LaunchOne({{"-msx1"}, {}, "machine0 No_Such_Machine\n"});
  EXPECT_NE(run.bridge.code, 0);
  EXPECT_NE(run.bridge.err.find("No_Such_Machine"), std::string::npos) << run.bridge.err;
  EXPECT_TRUE(run.answers.empty());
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

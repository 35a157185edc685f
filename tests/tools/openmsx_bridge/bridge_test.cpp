// The bridge from the emulator's command line to openMSX's: DOS paths through the inherited drive table,
// the option file found the DOS way, and the executable's messages and exit codes.
#include "tools/openmsx_bridge/bridge.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/openmsx_bridge/bridge_test_files.h"
#include "tools/openmsx_bridge/host_sound.h"

namespace tolvex {
namespace {

using tests::DosText;
using tests::InFolder;
using tests::TempFolder;

std::string Shown(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& arg : args) {
    text += (text.empty() ? "" : " ") + arg;
  }
  return text;
}

// D: holds the media; the launcher stands in a folder of its own, off every drive, as a test's might.
class BridgePlanTest : public testing::Test {
 protected:
  void SetUp() override {
    media_ = folder_.path() / "media";
    launcher_ = folder_.path() / "launcher";
    // The names on disk are partly in lower or mixed case while the tests ask for them in upper
    // case, so finding them shows that case does not matter.
    folder_.Write("media/roms/first.rom", tests::TestCartridge(1));
    folder_.Write("media/roms/Space Invaders Deluxe.rom", tests::TestCartridge(2));
    folder_.Write("media/disks/WORK.DSK", std::string(737280, '\0'));
    folder_.Write("media/tapes/hello.cas", "tape");
    folder_.Write("media/cfg/Other.Cfg", DosText({"-msx2+"}));
    std::filesystem::create_directories(launcher_);
  }

  Outcome<OpenMsxCommand> Plan(const std::vector<std::string>& file, const std::vector<std::string>& args,
                               std::optional<std::string> drives = std::nullopt,
                               std::string_view config = "") {
    folder_.Write("launcher/fmsx.cfg", DosText(file));
    folder_.Write("launcher/tolvex-openmsx.cfg", config);
    InFolder in(launcher_);
    BridgeInputs inputs{
        args, drives.value_or("D=" + media_.string()), (launcher_ / "tolvex-openmsx.cfg").string(), {}, {},
        {}};
    return PlanBridgeRun(inputs);
  }

  std::string Host(std::string_view relative) const { return (media_ / relative).string(); }

  // Owns everything on disk: the two paths below point into it, and its destructor removes them.
  TempFolder folder_;
  std::filesystem::path media_, launcher_;
};

TEST_F(BridgePlanTest, DosPathsReachTheHostFilesTheLauncherSaw) {
  DriveTable drives;
  drives.Map('D', media_.string());
  const auto alias = DosView(drives).DosPathOf(Host("roms/Space Invaders Deluxe.rom"));
  ASSERT_TRUE(alias);
  ASSERT_EQ(alias->find(' '), std::string::npos) << *alias;

  const auto plan = Plan({"-verbose 0", "-msx2", "-rom 4", "-tape D:\\TAPES\\HELLO.CAS", "-diskb A:"},
                         {"@FMSX.CFG", "D:\\ROMS\\FIRST.ROM", *alias});
  ASSERT_TRUE(plan) << plan.error;
  EXPECT_EQ(Shown(plan.value->arguments),
            Shown({"-machine", "C-BIOS_MSX2", "-carta", Host("roms/first.rom"), "-romtype", "4", "-cartb",
                   Host("roms/Space Invaders Deluxe.rom"), "-cassetteplayer", Host("tapes/hello.cas")}));
  EXPECT_TRUE(plan.value->notes.empty()) << Shown(plan.value->notes);
}

TEST_F(BridgePlanTest, OptionFileByDosPathAndConfigBesideTheProgram) {
  // Other.Cfg asks for -msx2+, yet with an image in drive A the machine is the one from
  // disk_machine.
  const auto plan = Plan({}, {"@D:\\CFG\\OTHER.CFG", "-diska", "d:\\disks\\work.dsk"}, std::nullopt,
                         "disk_machine Test_Disk_MSX\n");
  ASSERT_TRUE(plan) << plan.error;
  EXPECT_EQ(Shown(plan.value->arguments),
            Shown({"-machine", "Test_Disk_MSX", "-diska", Host("disks/WORK.DSK")}));
}

TEST_F(BridgePlanTest, WithoutAnInheritedTableCIsTheHostsRoot) {
  // A folder whose name is already a DOS name: aliases of the host's shared /tmp would change while other
  // programs make and remove folders there.
  std::string folder = "/tmp/tbXXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  std::filesystem::create_directories(folder + "/roms");
  std::ofstream(folder + "/roms/first.rom") << "rom";
  DriveTable root;
  root.Map('C', "/");
  const auto rom = DosView(root).DosPathOf(folder + "/roms/first.rom");
  ASSERT_TRUE(rom);
  BridgeInputs inputs{{*rom}, std::nullopt, (launcher_ / "none.cfg").string(), {}, {}, {}};
  const auto plan = PlanBridgeRun(inputs);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(plan) << plan.error;
  EXPECT_EQ(Shown(plan.value->arguments),
            Shown({"-machine", "C-BIOS_MSX1", "-carta", folder + "/roms/first.rom"}));
}

TEST_F(BridgePlanTest, ErrorsNameWhatIsWrong) {
  struct Case {
    std::vector<std::string> file;
    std::vector<std::string> args;
    std::optional<std::string> drives;
    const char* config;
    std::string error;  // how the message starts
  };
  const std::string drives_shown = " (drives: D=" + media_.string() + ")";
  const Case cases[] = {
      {{},
       {"@FMSX.CFG", "D:\\ROMS\\NONE.ROM"},
       {},
       "",
       "first ROM image D:\\ROMS\\NONE.ROM: file not found" + drives_shown},
      {{}, {"D:\\ROMS\\FIRST.ROM", "D:\\NONE.ROM"}, {}, "", "second ROM image D:\\NONE.ROM: file not found"},
      {{"-diska D:\\DISKS\\GONE.DSK"},
       {"@FMSX.CFG"},
       {},
       "",
       "disk image A D:\\DISKS\\GONE.DSK: file not found"},
      {{"-diskb D:\\DISKS"}, {"@FMSX.CFG"}, {}, "", "disk image B D:\\DISKS is a folder, not an image"},
      {{"-tape D:\\TAPES\\NONE.CAS"},
       {"@FMSX.CFG"},
       {},
       "",
       "tape image D:\\TAPES\\NONE.CAS: file not found"},
      // Given a table, the bridge keeps to it: no C: of its own on the host's root.
      {{}, {"C:\\" + Host("roms/first.rom").substr(1)}, {}, "", "first ROM image C:\\"},
      // An entry that is no drive leaves no drive behind, and the message shows which drives there were.
      {{},
       {"D:\\ROMS\\FIRST.ROM"},
       "D:/x;Q=",
       "",
       "first ROM image D:\\ROMS\\FIRST.ROM: file not found (drives: )"},
      {{},
       {"@FMSX.CFG"},
       {},
       "machine4 X\n",
       (launcher_ / "tolvex-openmsx.cfg").string() + " line 1: unknown"},
      {{}, {"@NOPE.CFG"}, {}, "", "cannot read the option file NOPE.CFG"},
      {{}, {"@D:\\CFG"}, {}, "", "cannot read the option file D:\\CFG"},
      {{},
       {"@D:\\DISKS\\WORK.DSK\\X.CFG"},
       {},
       "",
       "cannot read the option file D:\\DISKS\\WORK.DSK\\X.CFG: "},
  };
  for (const Case& c : cases) {
    const auto plan = Plan(c.file, c.args, c.drives, c.config);
    EXPECT_FALSE(plan) << Shown(c.args) << " / " << Shown(c.file);
    EXPECT_EQ(plan.error.rfind(c.error, 0), 0u)
        << Shown(c.args) << " / " << Shown(c.file) << ": " << plan.error;
  }
}

// The printer's and the sound log's files may not exist yet: a bare name is one of the current folder,
// whatever its case there; a DOS path leads to the folder it names.
TEST_F(BridgePlanTest, FilesTheRunWritesGoWhereTheLauncherMeansThem) {
  folder_.Write("launcher/sound.log", "old");
  std::filesystem::create_directories(media_ / "out");
  struct Case {
    std::string line;
    std::optional<std::string> sound_log;  // the host file
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {"-logsnd NEW.LOG", (launcher_ / "NEW.LOG").string(), {}},
      {"-logsnd SOUND.LOG", (launcher_ / "sound.log").string(), {}},
      {"-logsnd D:\\OUT\\TUNE.LOG", Host("out/TUNE.LOG"), {}},
      {"-logsnd d:\\out\\", {}, {"Sound log left out: d:\\out\\ is a folder"}},
      {"-logsnd D:\\OUT\\", {}, {"Sound log left out: D:\\OUT\\ is a folder"}},
      {"-logsnd D:\\NONE\\TUNE.LOG", {}, {"Sound log left out: no folder for D:\\NONE\\TUNE.LOG"}},
      {"-logsnd Q:\\TUNE.LOG", {}, {"Sound log left out: no folder for Q:\\TUNE.LOG"}},
  };
  for (const Case& c : cases) {
    const auto plan = Plan({c.line}, {"@FMSX.CFG"});
    ASSERT_TRUE(plan) << c.line << ": " << plan.error;
    EXPECT_EQ(plan.value->sound_log, c.sound_log) << c.line;
    EXPECT_EQ(plan.value->notices, c.notices) << c.line;
  }
  const auto printer = Plan({"-printer D:\\OUT\\PRN.TXT"}, {"@FMSX.CFG"});
  ASSERT_TRUE(printer) << printer.error;
  EXPECT_NE(Shown(printer.value->arguments).find("set ::printerlogfilename " + Host("out/PRN.TXT")),
            std::string::npos)
      << Shown(printer.value->arguments);
}

TEST(ReadDosTextLines, LineEndsAndEndOfFile) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"-msx1\r\n-msx2\r\n", {"-msx1", "-msx2"}},
      {"-msx1\n-msx2", {"-msx1", "-msx2"}},
      {"-msx1\r-msx2\r\r\n", {"-msx1", "-msx2", ""}},
      {"-msx1\r\n\x1a-fast\r\n", {"-msx1"}},
      {"-msx1\x1a", {"-msx1"}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const auto path = folder.Write("lines.txt", c.text);
    const auto lines = ReadDosTextLines(path.string());
    ASSERT_TRUE(lines) << lines.error;
    EXPECT_EQ(*lines.value, c.lines) << testing::PrintToString(c.text);
  }
  EXPECT_FALSE(ReadDosTextLines((folder.path() / "none.txt").string()));
}

// The executable with a stand-in for openMSX on PATH that notes its arguments and ends with a code of its
// own: what the bridge passes on, what it says, and which exit code the launcher's run ends with.
class BridgeProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("media/roms/GAME.ROM", tests::TestCartridge(1));
    folder_.Write("bin/openmsx",
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$ARGS_FILE\"\n"
                  "printf '%s' \"${SDL_AUDIODRIVER-unset}\" >\"$ARGS_FILE.audio\"\n"
                  "/bin/ls -l /proc/$$/fd >\"$ARGS_FILE.fds\"\nexit 5\n");
    std::filesystem::permissions(folder_.path() / "bin/openmsx", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(folder_.path() / "empty");
    exe_ = tests::InstallBridge(folder_.path() / "emu", "machine0 Stand_In_MSX\n");
  }
  // With `file` none, FMSX.CFG is left as the test made it.
  tests::BridgeRun Run(
      const std::vector<std::string>& args, const std::string& path_folder,
      const std::optional<std::vector<std::string>>& file = std::vector<std::string>{"-msx1", "-chorus 0"},
      const std::map<std::string, std::string>& more_environment = {},
      const std::filesystem::path& notices = {}) {
    if (file) {
      folder_.Write("emu/FMSX.CFG", DosText(*file));
    }
    std::map<std::string, std::string> environment = {
        {"PATH", (folder_.path() / path_folder).string()},
        {"HOME", (folder_.path() / "home").string()},
        {"TOLVEX_DRIVES", "E=" + (folder_.path() / "media").string()},
        {"ARGS_FILE", (folder_.path() / "args.txt").string()}};
    environment.insert(more_environment.begin(), more_environment.end());
    return tests::RunIn(folder_.path() / "emu", environment, exe_, args, 20, notices);
  }

  TempFolder folder_;
  std::filesystem::path exe_;
};

TEST_F(BridgeProgramTest, PassesTheCommandOnAndEndsWithOpenMsxsCode) {
  const auto run = Run({"@FMSX.CFG", "E:\\ROMS\\GAME.ROM"}, "bin");
  EXPECT_EQ(run.code, 5) << run.err;
  EXPECT_EQ(tests::ReadWhole(folder_.path() / "args.txt"),
            "-machine\nStand_In_MSX\n-carta\n" + (folder_.path() / "media/roms/GAME.ROM").string() + "\n");
  EXPECT_EQ(run.err, "");
}

// A clean run prints nothing; what openMSX leaves undone is told when the user asked for messages.
TEST_F(BridgeProgramTest, TheIgnoredOptionsAreToldOnlyWhenVerbose) {
  struct Case {
    std::vector<std::string> file;
    std::string err;
  };
  const Case cases[] = {
      {{"-verbose 0", "-msx1", "-chorus 0"}, ""},
      {{"-msx1", "-chorus 0", "-bogus 1"}, ""},
      {{"-verbose 4", "-msx1", "-chorus 0", "-bogus 1", "-volume 77"},
       "tolvex-openmsx: openMSX has no counterpart for these options, ignored: -verbose -chorus\n"
       "tolvex-openmsx: FMSX.CFG line 4: unknown option -bogus, ignored\n"
       "tolvex-openmsx: FMSX.CFG line 5: -volume 77 is not 0 to 15, ignored\n"},
      // Whatever the file holds is shown as text, never as control bytes for the terminal.
      {{"-verbose 1", "-\x1b]0;title\x07"},
       "tolvex-openmsx: openMSX has no counterpart for these options, ignored: -verbose\n"
       "tolvex-openmsx: FMSX.CFG line 2: unknown option -\\x1b]0;title\\x07, ignored\n"},
  };
  for (const Case& c : cases) {
    const auto run = Run({"@FMSX.CFG"}, "bin", c.file);
    EXPECT_EQ(run.code, 5) << run.err;
    EXPECT_EQ(run.err, c.err) << Shown(c.file);
  }
}

// A sound server of the session, or the user's own choice of audio device, is left to openMSX.
TEST_F(BridgeProgramTest, AudioDeviceLeftAloneWhereThereIsSound) {
  folder_.Write("runtime/pulse/native", "");
  struct Case {
    std::map<std::string, std::string> environment;
    std::string audio;
  };
  const Case cases[] = {
      {{{"XDG_RUNTIME_DIR", (folder_.path() / "runtime").string()}}, "unset"},
      {{{"XDG_RUNTIME_DIR", (folder_.path() / "empty").string()}, {"SDL_AUDIODRIVER", "alsa"}}, "alsa"},
  };
  for (const Case& c : cases) {
    const auto run = Run({"@FMSX.CFG"}, "bin", std::vector<std::string>{"-msx1"}, c.environment);
    EXPECT_EQ(run.code, 5) << run.err;
    EXPECT_EQ(tests::ReadWhole(folder_.path() / "args.txt.audio"), c.audio);
  }
}

// openMSX's MIDI probe complains on every start where there is no sequencer device to find; those two
// lines are dropped there, and every other byte of its standard error comes through as it was.
TEST_F(BridgeProgramTest, TheMissingSequencerLinesAreDroppedWhereThereIsNone) {
  const std::string alsa =
      "ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed: No such file or directory\n";
  const std::string openmsx = "error: Could not open sequencer: No such file or directory\n";
  // Near misses that must survive: another message of the ALSA library, the sequencer error with a
  // word before it, an empty line, and a last line that no line end completes.
  const std::string others[] = {
      "openMSX starting\n",
      "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n",
      "note: " + openmsx,
      "\n",
      "a last line without its end",
  };
  // The two unwanted lines come once as a pair and once apart with kept lines between them, so
  // neither may depend on the other to be dropped.
  const std::string err =
      others[0] + alsa + openmsx + others[1] + others[2] + alsa + others[3] + openmsx + others[4];
  // printf '%s' adds no line end, so the last line reaches the bridge unfinished. The line on
  // standard output shows that this stream is left as it is.
  folder_.Write("noisy/openmsx",
                "#!/bin/sh\necho 'on standard output'\nprintf '%s' " + tests::Quoted(err) + " >&2\nexit 5\n");
  std::filesystem::permissions(folder_.path() / "noisy/openmsx", std::filesystem::perms::owner_all);
  const auto run = Run({"@FMSX.CFG"}, "noisy");
  EXPECT_EQ(run.code, 5);
  EXPECT_EQ(run.out, "on standard output\n");
  std::string expected;
  for (const std::string& line : others) {
    expected += line;
  }
  if (HostHasSequencer(HostSoundPlaces())) {
    expected = err;  // there the lines tell of a real fault
  }
  EXPECT_EQ(run.err, expected);
}

TEST_F(BridgeProgramTest, FailuresAreClearAndNonzero) {
  struct Case {
    std::vector<std::string> args;
    const char* path_folder;
    int code;
    std::string err;
  };
  // 127 is also what a shell returns for a command it cannot find; the two requests that are wrong
  // in themselves end with 2.
  const Case cases[] = {
      {{"@FMSX.CFG"},
       "empty",
       127,
       "tolvex-openmsx: openMSX is not installed (no openmsx on PATH); install the Debian packages openmsx "
       "and "
       "cbios\n"},
      {{"@FMSX.CFG", "-joy", "1"}, "bin", 2, "tolvex-openmsx: command line: unknown option -joy\n"},
      {{"@FMSX.CFG", "E:\\ROMS\\LOST.ROM"},
       "bin",
       2,
       "tolvex-openmsx: first ROM image E:\\ROMS\\LOST.ROM: file not found (drives: E=" +
           (folder_.path() / "media").string() + ")\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(folder_.path() / "args.txt");
    const auto run = Run(c.args, c.path_folder);
    EXPECT_EQ(run.code, c.code) << Shown(c.args);
    EXPECT_EQ(run.err, c.err) << Shown(c.args);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "args.txt"))
        << Shown(c.args) << ": openMSX was started";
  }
}

}  // namespace
}  // namespace tolvex

namespace tolvex {
namespace {

// An option file that is no regular file is refused at once: a FIFO in its place would otherwise hold the
// bridge until some program wrote to it, and a device might never end.
TEST_F(BridgeProgramTest, OptionFilesThatAreNoFilesAreRefusedAtOnce) {
  struct Case {
    const char* what;
    const char* name;  // in the folder of FMSX.CFG and the bridge
    std::function<void(const std::filesystem::path&)> make;
    std::string err;  // how the message ends
  };
  const auto fifo = [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); };
  const Case cases[] = {
      {"a FIFO as FMSX.CFG", "FMSX.CFG", fifo, "cannot read the option file FMSX.CFG: not a regular file\n"},
      {"a FIFO as the bridge's config", "tolvex-openmsx.cfg", fifo,
       "tolvex-openmsx.cfg: not a regular file\n"},
      {"a device as FMSX.CFG", "FMSX.CFG",
       [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); },
       "cannot read the option file FMSX.CFG: not a regular file\n"},
      {"a folder as FMSX.CFG", "FMSX.CFG",
       [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
       "cannot read the option file FMSX.CFG: a folder, not a file\n"},
  };
  for (const Case& c : cases) {
    const auto place = folder_.path() / "emu" / c.name;
    std::filesystem::remove_all(place);
    std::filesystem::remove_all(folder_.path() / "emu/FMSX.CFG");
    folder_.Write("emu/FMSX.CFG", DosText({"-msx1"}));
    std::filesystem::remove(place);
    c.make(place);
    const auto started = std::chrono::steady_clock::now();
    const auto run = Run({"@FMSX.CFG"}, "bin", std::nullopt);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(5)) << c.what << ": waited on it";
    EXPECT_EQ(run.code, kBridgeBadRequest) << c.what;
    EXPECT_TRUE(run.err.starts_with("tolvex-openmsx: ") && run.err.ends_with(c.err))
        << c.what << ": " << run.err;
    std::filesystem::remove_all(place);
  }
}

// What is left out reaches the launcher's descriptor as well as standard error, and openMSX never has
// the descriptor.
TEST_F(BridgeProgramTest, NoticesReachTheLaunchersDescriptorNotOpenMsx) {
  folder_.Write("media/disks/WORK.DSK", std::string(737280, '\0'));
  const auto notices = folder_.path() / "notices.txt";
  const auto run = Run({"@FMSX.CFG"}, "bin", std::vector<std::string>{"-msx2", "-diska E:\\DISKS\\WORK.DSK"},
                       {{"TOLVEX_NOTICE_FD", "3"},
                        {"OPENMSX_HOME", (folder_.path() / "openmsx").string()},
                        {"OPENMSX_SYSTEM_DATA", (folder_.path() / "openmsx-system").string()}},
                       notices);
  EXPECT_EQ(run.code, 5) << run.err;
  EXPECT_EQ(tests::ReadWhole(notices), "Disks left out: no MSX with a disk drive can start here\n");
  EXPECT_TRUE(
      run.err.starts_with("tolvex-openmsx: Disks left out: no MSX with a disk drive can start here\n"))
      << run.err;
  const std::string fds = tests::ReadWhole(folder_.path() / "args.txt.fds");
  EXPECT_NE(fds, "");
  EXPECT_EQ(fds.find("notices.txt"), std::string::npos) << fds;

  // A variable naming no open descriptor writes nowhere and stops nothing.
  const auto without =
      Run({"@FMSX.CFG"}, "bin", std::vector<std::string>{"-msx2", "-diska E:\\DISKS\\WORK.DSK"},
          {{"TOLVEX_NOTICE_FD", "9"}});
  EXPECT_EQ(without.code, 5) << without.err;
}

}  // namespace
}  // namespace tolvex

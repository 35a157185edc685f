// The launcher among hostile configuration files and ROM databases: huge, binary, a directory where a file
// should be, unreadable, symbolic links in a loop, lines of a megabyte. Each case runs the real launcher
// through tolvex-replay: it must start, show what it can, end by its own exit, and lose nothing it did not
// have to.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "model/configuration_reader.h"
#include "model/configuration_writer.h"
#include "model/file_choices.h"
#include "tests/reliability/hostile_run.h"
#include "tools/monkey/monkey_random.h"

namespace tolvex::tests {
namespace {

constexpr std::uintmax_t kHugeBytes = 100ull * 1024 * 1024;
// Big, but within the 64 MB the launcher reads of a ROM database.
constexpr std::uintmax_t kBigRomDatabaseBytes = 60ull * 1024 * 1024;
constexpr std::size_t kMegabyte = 1024 * 1024;
// A line of a million bytes leaves a configuration file within the 1 MB it may hold.
constexpr std::size_t kMillion = 1000 * 1000;

std::string Record(const std::string& name, const std::string& title, const std::string& info = "Notes") {
  return name + "\r\n6\r\n1\r\n" + title + "\r\nSomebody\r\n" + info + "\r\n";
}

// Every byte value but Ctrl-Z, which would end a text file at once and leave the rest unread.
std::string RandomBytes(uint64_t seed, std::size_t size) {
  MonkeyRandom random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    do {
      c = static_cast<char>(random.Below(256));
    } while (c == '\x1a');
  }
  return bytes;
}

// The files the launcher wrote read back to settings that write the very same files again.
void ExpectConfigurationFixedPoint(const HostileFolder& folder) {
  const fs::path again = folder.Root() / "again";
  fs::create_directories(again);
  LauncherSettings read;
  read.RomPath = read.DiskPath = read.TapePath = "C:\\";
  {
    InFolder here(folder.Run());
    DriveTable drives;
    drives.Map('C', folder.Run().string());
    DosView dos(std::move(drives));
    ReadConfiguration(read, dos);
  }
  {
    InFolder here(again);
    DriveTable drives;
    drives.Map('C', again.string());
    DosView dos(std::move(drives));
    for (const FileChoiceDeclaration& choice : FileChoices()) {
      read.*choice.field = kNoFile;
    }
    WriteConfiguration(read, dos);
  }
  for (const char* name : {"FMSX.CFG", "tolvex.cfg"}) {
    const std::string written = folder.Read(name);
    std::ifstream in(again / name, std::ios::binary);
    const std::string rewritten(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(written == rewritten) << name << " does not read back to itself";
  }
}

struct HostileCase {
  std::string name;
  std::function<void(const HostileFolder&)> make;
  std::string script;
  std::function<void(const HostileFolder&, const HostileRun&)> check;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

// The ROM folder the cases choose from: C:\ROMS\ lists C:, (.), (..), GAME.ROM, OTHER.ROM.
void RomFolder(const HostileFolder& f) {
  f.Write("ROMS/GAME.ROM", std::string(16384, 'G'));
  f.Write("ROMS/OTHER.ROM", std::string(8192, 'O'));
  f.Write("tolvex.cfg", "rpath C:\\ROMS\\\r\n");
}
constexpr int kGameRow = 3;
constexpr int kOtherRow = 4;

const std::vector<HostileCase>& Cases() {
  static const std::vector<HostileCase> cases = {
      {"HugeOptionFile",
       [](const HostileFolder& f) {
         f.WriteSparse("FMSX.CFG", "-video 1\r\n-joy2 1\r\n", kHugeBytes, "\r\n-msx2\r\n");
       },
       std::string(kExitYes) + kOk,
       [](const HostileFolder& f, const HostileRun& run) {
         // Far beyond any real option file: not read, told at the save, and left as it is.
         EXPECT_EQ(run.Captions(48, 105, 30).front(), "Video: 320x200");
         EXPECT_TRUE(run.Logged("Can't save FMSX.CFG: file too big"));
         EXPECT_EQ(fs::file_size(f.Run() / "FMSX.CFG"), kHugeBytes + 9);
         EXPECT_TRUE(f.Read("tolvex.cfg").starts_with("rpath C:\\"));
       }},
      {"HugeDirectoryFile",
       [](const HostileFolder& f) {
         RomFolder(f);
         f.WriteSparse("tolvex.cfg", "rpath C:\\ROMS\\\r\n", kHugeBytes, "\r\ndpath C:\\DISKS\\\r\n");
       },
       std::string(kOpenFirstRom) + "key Escape\nwait 300\n" + kExitYes + kOk,
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_EQ(run.TextsAt(189, 378).front(), "C:\\*.ROM");
         EXPECT_TRUE(run.Logged("Can't save tolvex.cfg: file too big"));
         EXPECT_EQ(fs::file_size(f.Run() / "tolvex.cfg"), kHugeBytes + 19);
       }},
      {"HugeRomDatabase",
       [](const HostileFolder& f) {
         RomFolder(f);
         f.WriteSparse("ROMS.CFG",
                       Record("GAME.ROM", "The Game") + "HUGE.ROM\r\n6\r\n2\r\nHuge\r\nNobody\r\n",
                       kBigRomDatabaseBytes, "\r\n" + Record("OTHER.ROM", "Other Game"));
       },
       std::string(kOpenSecondRom) + DoubleClickRow(kOtherRow) + kSaveRomInfo + kExitYes,
       [](const HostileFolder& f, const HostileRun& run) {
         // The record behind the huge line is found, and the save keeps every record, the huge line cut to
         // its field's 26 bytes as every long line is.
         EXPECT_TRUE(run.Logged("Other Game"));
         EXPECT_EQ(f.Read("ROMS.CFG"),
                   Record("GAME.ROM", "The Game") + "HUGE.ROM\r\n6\r\n2\r\nHuge\r\nNobody\r\n" +
                       std::string(26, '\0') + "\r\n" + Record("OTHER.ROM", "Other Game"));
       }},
      {"BinaryOptionFile", [](const HostileFolder& f) { f.Write("FMSX.CFG", RandomBytes(1, 65536)); },
       kExitYes, [](const HostileFolder& f, const HostileRun&) { ExpectConfigurationFixedPoint(f); }},
      {"BinaryDirectoryFile",
       [](const HostileFolder& f) {
         RomFolder(f);
         f.Write("tolvex.cfg", RandomBytes(2, 65536));
       },
       std::string(kOpenFirstRom) + "key Escape\nwait 300\nclick 400 127\nwait 600\nkey Escape\nwait 300\n" +
           kExitYes,
       [](const HostileFolder& f, const HostileRun&) { ExpectConfigurationFixedPoint(f); }},
      {"BinaryRomDatabase",
       [](const HostileFolder& f) {
         RomFolder(f);
         f.Write("ROMS.CFG", RandomBytes(3, 65536));
       },
       std::string(kOpenFirstRom) + DoubleClickRow(kGameRow) + kSaveRomInfo + kOk + kExitYes,
       [](const HostileFolder& f, const HostileRun& run) {
         // Its first record has no number where the types stand, so nothing behind it can be read: the
         // database is left as it is rather than replaced by what could be made out of it, and the user
         // is told where it breaks off.
         EXPECT_TRUE(f.Read("ROMS.CFG") == RandomBytes(3, 65536));
         EXPECT_TRUE(run.Logged("Can't save ROMS.CFG: line 2 is damaged"));
       }},
      {"OptionFileIsADirectory", [](const HostileFolder& f) { f.Write("FMSX.CFG/KEEP.TXT", "keep"); },
       std::string(kExitYes) + kOk,
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_EQ(run.Captions(48, 105, 30).front(), "Video: 320x200");
         EXPECT_TRUE(run.Logged("Can't save FMSX.CFG: not a file"));
         EXPECT_EQ(f.Read("FMSX.CFG/KEEP.TXT"), "keep");
         EXPECT_EQ(f.Read("tolvex.cfg"), "rpath C:\\\r\ndpath C:\\\r\ntpath C:\\\r\n");
       }},
      {"DirectoryFileIsADirectory", [](const HostileFolder& f) { f.Write("tolvex.cfg/KEEP.TXT", "keep"); },
       std::string(kExitYes) + kOk,
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_TRUE(run.Logged("Can't save tolvex.cfg: not a file"));
         EXPECT_EQ(f.Read("tolvex.cfg/KEEP.TXT"), "keep");
         EXPECT_TRUE(f.Read("FMSX.CFG").starts_with("-verbose 0\r\n-msx1\r\n"));
       }},
      {"RomDatabaseIsADirectory",
       [](const HostileFolder& f) {
         RomFolder(f);
         f.WriteStandInEmulator();
         f.Write("ROMS.CFG/KEEP.TXT", "keep");
       },
       std::string(kOpenFirstRom) + DoubleClickRow(kGameRow) + kSaveRomInfo + kOk + kLaunch + kOk + kExitYes,
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_TRUE(run.Logged("Can't save ROMS.CFG: not a file"));
         EXPECT_EQ(f.Read("ROMS.CFG/KEEP.TXT"), "keep");
         EXPECT_EQ(f.Read("ARGS.TXT"), "@FMSX.CFG\nC:\\ROMS\\GAME.ROM\n");
       }},
      // Root reads a file of mode 000 all the same; a link to the process's own memory, whose first page
      // is never mapped, fails every read with an I/O error for anyone.
      {"UnreadableFiles",
       [](const HostileFolder& f) {
         f.Write("ROMS/GAME.ROM", "G");
         for (const char* name : {"FMSX.CFG", "tolvex.cfg", "ROMS.CFG"}) {
           fs::create_symlink("/proc/self/mem", f.Run() / name);
         }
       },
       std::string(kOpenFirstRom) + "click 250 153\nclick 250 153\nwait 600\n" + DoubleClickRow(kGameRow) +
           kSaveRomInfo + kOk + kExitYes + kOk,
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_EQ(run.Captions(48, 105, 30).front(), "Video: 320x200");
         EXPECT_EQ(run.Captions(305, 90, 32).back(), "First rom-file:GAME.ROM");
         // No file that could not be read is replaced: the database not by one of a single record, the
         // configuration files not by the defaults their reading broke off for. The links stay.
         EXPECT_TRUE(run.Logged("Can't save ROMS.CFG: unreadable"));
         EXPECT_TRUE(run.Logged("Can't save FMSX.CFG, tolvex.cfg: unreadable"));
         for (const char* name : {"FMSX.CFG", "tolvex.cfg", "ROMS.CFG"}) {
           EXPECT_EQ(fs::read_symlink(f.Run() / name), "/proc/self/mem") << name;
         }
       }},
      {"SymbolicLinksInALoop",
       [](const HostileFolder& f) {
         RomFolder(f);
         fs::create_symlink("FMSX.CFG", f.Run() / "FMSX.CFG");
         fs::create_symlink("ROMS.LNK", f.Run() / "ROMS.CFG");
         fs::create_symlink("ROMS.CFG", f.Run() / "ROMS.LNK");
       },
       std::string(kOpenFirstRom) + DoubleClickRow(kGameRow) + kSaveRomInfo + kOk + kExitYes + kOk,
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_EQ(run.Captions(48, 105, 30).front(), "Video: 320x200");
         // A link that leads nowhere has no file to update; it stays as the user left it.
         EXPECT_TRUE(run.Logged("Can't save ROMS.CFG: broken link"));
         EXPECT_TRUE(run.Logged("Can't save FMSX.CFG: broken link"));
         EXPECT_EQ(fs::read_symlink(f.Run() / "ROMS.CFG"), "ROMS.LNK");
         EXPECT_EQ(fs::read_symlink(f.Run() / "ROMS.LNK"), "ROMS.CFG");
         EXPECT_EQ(fs::read_symlink(f.Run() / "FMSX.CFG"), "FMSX.CFG");
       }},
      {"MegabyteLines",
       [](const HostileFolder& f) {
         RomFolder(f);
         f.Write("FMSX.CFG", "-" + std::string(kMillion, 'x') + "\r\n-video 2\r\n");
         f.Write("tolvex.cfg", "rpath C:\\ROMS\\\r\ndpath " + std::string(kMillion, 'd') + "\r\n");
         f.Write("ROMS.CFG",
                 Record("GAME.ROM", std::string(kMegabyte, 'T')) + Record("OTHER.ROM", "Other Game"));
       },
       std::string(kOpenSecondRom) + DoubleClickRow(kOtherRow) + kSaveRomInfo +
           "click 400 127\nwait 600\nkey Escape\nwait 300\n" + kExitYes,
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_EQ(run.Captions(48, 105, 30).front(), "Video: 640x480");
         EXPECT_TRUE(run.Logged("Other Game"));
         EXPECT_TRUE(f.Read("FMSX.CFG").ends_with("\r\n-" + std::string(19, 'x') + "\r\n"));
         EXPECT_EQ(f.Read("tolvex.cfg"),
                   "rpath C:\\ROMS\\\r\ndpath " + std::string(249, 'D') + "\r\ntpath C:\\\r\n");
         EXPECT_EQ(f.Read("ROMS.CFG"),
                   Record("GAME.ROM", std::string(30, 'T')) + Record("OTHER.ROM", "Other Game"));
       }},
  };
  return cases;
}

class HostileFilesTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFilesTest, TheLauncherStartsShowsWhatItCanAndLosesNothingItNeedNot) {
  const HostileCase& c = GetParam();
  HostileFolder folder;
  c.make(folder);
  const HostileRun run = folder.Replay(c.script);
  ASSERT_TRUE(run.EndedByItsOwnExit()) << "exit " << run.code << "\n" << run.out << run.err;
  EXPECT_TRUE(run.Logged("Exit Tolvex V4.1"));
  EXPECT_TRUE(folder.LeftTemporaries().empty());
  c.check(folder, run);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFilesTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tolvex::tests

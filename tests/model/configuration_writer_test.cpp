/*
 * Checks the text that LauncherSettings become in the two configuration files. Two tests go
 * through WriteConfiguration and look at the contents and names of the files in a temporary
 * folder; the others call FormatOptionFile or FormatDirectoryFile and need no folder. One test
 * fixes the order of the option lines, so the table of single cases only asks whether a line is
 * there or not. SplitCrLf cuts the option text into lines for these comparisons.
 */
#include "model/configuration_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "settings_description.h"
#include "temp_directory.h"

namespace tolvex {
namespace {

// Moves start past each CR LF, so "a\r\nb\r\n" gives a and b and leaves start at 6, the size of
// the text. An unfinished last line is reported as a failure but not returned. The check has to be
// an EXPECT, since ASSERT cannot be used in a function that returns a value.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

// Compared as one string, so the order counts too. Settings at a value that needs no line, such as
// those of -soundquality, -stereo, -rom, -ifreq and -uperiod, do not appear, and neither do files
// that were not chosen.
const std::string kDefaultOptionFile =
    CrLfLines({"-verbose 0", "-msx1", "-video 0", "-chipset 0", "-modeswitch 0", "-fmpac 0", "-sound 0",
               "-scc 1", "-volume 15", "-chorus 0", "-reverb 0", "-joystick 0", "-ram 4", "-vram 2",
               "-adjust 0", "-swapbuttons 0", "-cpuspeed 100"});

class WriteConfigurationTest : public TempDirectoryTest {};

TEST_F(WriteConfigurationTest, DefaultsGiveExactlyTheSeventeenLinesAndTheThreeDirectories) {
  WriteConfiguration(StartingSettings(), dos());
  EXPECT_EQ(ReadHostFile("FMSX.CFG"), kDefaultOptionFile);
  EXPECT_EQ(ReadHostFile("tolvex.cfg"), CrLfLines({"rpath C:\\EMU\\", "dpath C:\\EMU\\", "tpath C:\\EMU\\"}));
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"FMSX.CFG", "tolvex.cfg"}));
}

TEST_F(WriteConfigurationTest, ReplacesOldFilesAndKeepsTheirHostCase) {
  WriteHostFile("fmsx.cfg", "old contents that are longer than the new file will be, by quite a bit\r\n");
  WriteHostFile("TOLVEX.CFG", "rpath X\r\n");
  WriteConfiguration(StartingSettings(), dos());
  EXPECT_EQ(ReadHostFile("fmsx.cfg"), kDefaultOptionFile);
  EXPECT_EQ(ReadHostFile("TOLVEX.CFG"), CrLfLines({"rpath C:\\EMU\\", "dpath C:\\EMU\\", "tpath C:\\EMU\\"}));
  // HostNames() sorts by character code, so the upper-case name comes first here. On a
  // case-sensitive host, a writer that created FMSX.CFG instead of reusing fmsx.cfg would leave an
  // additional name in this list.
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"TOLVEX.CFG", "fmsx.cfg"}));
}

// Each setting that can go without a line gets a value that needs one, so the optional lines all
// appear and their places can be checked.
TEST(FormatOptionFile, EveryLineInItsPlace) {
  LauncherSettings s = StartingSettings();
  s.Verbose = 16;
  s.EmulatorType = 1;
  s.VideoMode = 3;
  s.Chipset = 1;
  s.ModeSwitches = 1;
  s.FmPac = 3;
  s.SoundDevice = 5;
  s.Scc = 0;
  s.Volume = 7;
  s.Chorus = 100;
  s.Reverb = 99;
  s.Joystick = 2;
  // The offsets are added back in the file: 12 + 4 gives -ram 16 and 6 + 2 gives -vram 8.
  // SoundQuality goes the other way, 6 - 1 = 5, because its own 0 means that no line is written.
  s.RamPages = 12;
  s.VramPages = 6;
  s.SoundQuality = 6;
  s.Stereo = 100;
  s.ScreenAdjust = 3;
  s.SwapButtons = 1;
  s.MegaromType = 0;
  s.InterruptFreq = 200;
  s.CpuSpeed = 500;
  s.UpdatePeriod = 10;
  // Disk and tape images are written behind their directory, but B: is a drive and stands alone.
  // The printer file and the sound log get no directory.
  s.DiskPath = "C:\\DSK\\";
  s.DiskAFile = "GAME.DSK";
  s.DiskBFile = "B:";
  s.TapePath = "C:\\CAS\\";
  s.TapeFile = "TAPE.CAS";
  s.PrinterFile = "PRN.TXT";
  s.SoundLogFile = "SOUND.LOG";
  s.ExtraOptions[0] = "-first";
  s.ExtraOptions[1] = "-Second 2";
  s.ExtraOptions[2] = "-third";
  s.ExtraOptionCount = 3;
  EXPECT_EQ(SplitCrLf(FormatOptionFile(s)), (std::vector<std::string>{"-verbose 16",
                                                                      "-msx2",
                                                                      "-video 3",
                                                                      "-chipset 1",
                                                                      "-modeswitch 1",
                                                                      "-fmpac 3",
                                                                      "-sound 5",
                                                                      "-scc 0",
                                                                      "-volume 7",
                                                                      "-chorus 100",
                                                                      "-reverb 99",
                                                                      "-joystick 2",
                                                                      "-ram 16",
                                                                      "-vram 8",
                                                                      "-soundquality 5",
                                                                      "-stereo 100",
                                                                      "-adjust 3",
                                                                      "-swapbuttons 1",
                                                                      "-rom 0",
                                                                      "-ifreq 200",
                                                                      "-cpuspeed 500",
                                                                      "-uperiod 10",
                                                                      "-diska C:\\DSK\\GAME.DSK",
                                                                      "-diskb B:",
                                                                      "-tape C:\\CAS\\TAPE.CAS",
                                                                      "-printer PRN.TXT",
                                                                      "-logsnd SOUND.LOG",
                                                                      "-first",
                                                                      "-Second 2",
                                                                      "-third"}));
}

// One change to the starting settings and its effect on the option file. Lines that neither list
// names go unchecked, so a case can leave a list empty.
struct LineCase {
  const char* what;
  std::function<void(LauncherSettings&)> change;
  std::vector<std::string> present;  // lines the file must hold
  std::vector<std::string> absent;   // options that must have no line
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.what;
}

class OptionLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(OptionLineTest, WritesOrLeavesOutTheLine) {
  const LineCase& c = GetParam();
  LauncherSettings s = StartingSettings();
  c.change(s);
  const std::vector<std::string> lines = SplitCrLf(FormatOptionFile(s));
  for (const std::string& line : c.present) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "missing " << line;
  }
  for (const std::string& option : c.absent) {
    for (const std::string& line : lines) {
      // The added blank keeps options that begin alike apart: "-msx2" counts as absent although
      // "-msx2+" is there. The plain comparison catches options that take no value.
      EXPECT_FALSE(line == option || line.starts_with(option + " ")) << "unexpected " << line;
    }
  }
}

// Several cases stand on both sides of a condition: SoundQuality 0 has no line and 1 has one,
// InterruptFreq 9 has none and 10 has one, MegaromType 5 has one and 6 has none. RamPages must be
// added up in more than a byte, as 254 + 4 = 258 would otherwise wrap to 2.
INSTANTIATE_TEST_SUITE_P(
    Conditions, OptionLineTest,
    testing::Values(
        LineCase{"EmulatorType 2", [](auto& s) { s.EmulatorType = 2; }, {"-msx2+"}, {"-msx1", "-msx2"}},
        LineCase{"EmulatorType 255", [](auto& s) { s.EmulatorType = 255; }, {"-msx2+"}, {"-msx1", "-msx2"}},
        LineCase{"Chipset 2 is autodetect", [](auto& s) { s.Chipset = 2; }, {"-chipset 255"}, {}},
        LineCase{"SoundDevice 6 is autodetect", [](auto& s) { s.SoundDevice = 6; }, {"-sound 255"}, {}},
        LineCase{"Scc any nonzero", [](auto& s) { s.Scc = 7; }, {"-scc 1"}, {}},
        LineCase{"SwapButtons any nonzero", [](auto& s) { s.SwapButtons = 2; }, {"-swapbuttons 1"}, {}},
        LineCase{
            "RamPages past its range is not wrapped", [](auto& s) { s.RamPages = 254; }, {"-ram 258"}, {}},
        LineCase{"SoundQuality 0", [](auto& s) { s.SoundQuality = 0; }, {}, {"-soundquality"}},
        LineCase{"SoundQuality 1", [](auto& s) { s.SoundQuality = 1; }, {"-soundquality 0"}, {}},
        LineCase{"Stereo 0", [](auto& s) { s.Stereo = 0; }, {}, {"-stereo"}},
        LineCase{"Stereo 1", [](auto& s) { s.Stereo = 1; }, {"-stereo 1"}, {}},
        LineCase{"MegaromType 6", [](auto& s) { s.MegaromType = 6; }, {}, {"-rom"}},
        LineCase{"MegaromType 5", [](auto& s) { s.MegaromType = 5; }, {"-rom 5"}, {}},
        LineCase{"InterruptFreq 9", [](auto& s) { s.InterruptFreq = 9; }, {}, {"-ifreq"}},
        LineCase{"InterruptFreq 10", [](auto& s) { s.InterruptFreq = 10; }, {"-ifreq 10"}, {}},
        LineCase{"UpdatePeriod 0", [](auto& s) { s.UpdatePeriod = 0; }, {}, {"-uperiod"}},
        LineCase{"UpdatePeriod 1", [](auto& s) { s.UpdatePeriod = 1; }, {"-uperiod 1"}, {}},
        LineCase{"no file chosen", [](auto&) {}, {}, {"-diska", "-diskb", "-tape", "-printer", "-logsnd"}},
        LineCase{"real drive A in A", [](auto& s) { s.DiskAFile = "A:"; }, {"-diska A:"}, {}},
        LineCase{"real drive B in A", [](auto& s) { s.DiskAFile = "B:"; }, {"-diska B:"}, {}},
        LineCase{"real drive A in B", [](auto& s) { s.DiskBFile = "A:"; }, {"-diskb A:"}, {}},
        LineCase{"drive letter in lower case is a file name",
                 [](auto& s) {
                   // Unlike the upper-case A: and B: above, this is treated as an image name and
                   // joined to the directory.
                   s.DiskPath = "C:\\DSK\\";
                   s.DiskAFile = "a:";
                 },
                 {"-diska C:\\DSK\\a:"},
                 {}},
        LineCase{"disk image joins the disk directory",
                 [](auto& s) {
                   s.DiskPath = "C:\\DSK\\";
                   s.DiskBFile = "GAME.DSK";
                 },
                 {"-diskb C:\\DSK\\GAME.DSK"},
                 {}},
        LineCase{"images picked in other directories keep them",
                 [](auto& s) {
                   // Disk A and the tape have a directory of their own, which goes before DiskPath
                   // and TapePath. Disk B is given none here and falls back to DiskPath.
                   s.DiskPath = "C:\\NOW\\";
                   s.TapePath = "C:\\NOW\\";
                   s.DiskAFile = "A.DSK";
                   s.DiskADirectory = "C:\\OLD\\";
                   s.DiskBFile = "B.DSK";
                   s.TapeFile = "T.CAS";
                   s.TapeDirectory = "D:\\TAPES\\";
                 },
                 {"-diska C:\\OLD\\A.DSK", "-diskb C:\\NOW\\B.DSK", "-tape D:\\TAPES\\T.CAS"},
                 {}},
        LineCase{"none is case-sensitive", [](auto& s) { s.TapeFile = "NONE"; }, {"-tape C:\\EMU\\NONE"}, {}},
        LineCase{"printer file has no directory",
                 [](auto& s) { s.PrinterFile = "PRN.TXT"; },
                 {"-printer PRN.TXT"},
                 {}},
        LineCase{
            "sound log has no directory", [](auto& s) { s.SoundLogFile = "S.LOG"; }, {"-logsnd S.LOG"}, {}}));

TEST(FormatOptionFile, CutsALongLineAt255) {
  LauncherSettings s = StartingSettings();
  s.DiskPath = std::string(250, 'D');
  s.DiskAFile = "GAME.DSK";
  const std::vector<std::string> lines = SplitCrLf(FormatOptionFile(s));
  // The option and its blank take 7 characters, so 255 - 7 = 248 of the letters fit and the file
  // name is lost entirely. The CR LF is not counted in the 255.
  const std::string expected = ("-diska " + std::string(250, 'D') + "GAME.DSK").substr(0, 255);
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
}

// Lower case is kept, since the upper-casing is done on reading. An empty path still gets its key
// and blank, and a path of 255 letters loses 6 to the key, leaving 249.
TEST(FormatDirectoryFile, WritesTheDirectoriesAsStored) {
  LauncherSettings s;
  s.RomPath = "c:\\Roms\\";
  s.DiskPath = "";
  s.TapePath = std::string(255, 'T');
  EXPECT_EQ(FormatDirectoryFile(s),
            CrLfLines({"rpath c:\\Roms\\", "dpath ", ("tpath " + std::string(255, 'T')).substr(0, 255)}));
}

}  // namespace
}  // namespace tolvex

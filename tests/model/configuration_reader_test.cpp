/*
 * Tests how the option file FMSX.CFG and the directory file tolvex.cfg are read into
 * LauncherSettings. The first two parameterised suites pair file bytes with a Change: the bytes go
 * into a fresh folder, ReadConfiguration reads them through dos(), and the result is compared with
 * StartingSettings() after that Change. Separate tests cover what survives when an option is
 * absent, the limit on unknown lines and a read that breaks off. The round-trip suite starts from
 * settings instead, which WriteConfiguration writes and a second object reads back.
 */
#include "model/configuration_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/configuration_writer.h"
#include "model/file_choices.h"
#include "platform/dos/text_files.h"
#include "settings_description.h"
#include "temp_directory.h"

namespace tolvex {
namespace {

using Change = std::function<void(LauncherSettings&)>;

// One option file and its expected effect. The Change names only what differs from the starting
// settings, so an empty lambda says that the file must alter nothing.
struct ReadCase {
  const char* what;
  std::string option_file;  // the bytes of FMSX.CFG
  Change expected;          // applied to the starting settings with their defaults
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in its
// messages instead of dumping the object.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.what;
}

class OptionFileTest : public TempDirectoryTest, public testing::WithParamInterface<ReadCase> {};

// No tolvex.cfg is written here, so the directories are expected to stay as StartingSettings() has
// them.
TEST_P(OptionFileTest, ReadsTheSettings) {
  const ReadCase& c = GetParam();
  WriteHostFile("FMSX.CFG", c.option_file);
  LauncherSettings settings = StartingSettings();
  ReadConfiguration(settings, dos());
  LauncherSettings expected = StartingSettings();
  c.expected(expected);
  EXPECT_PRED_FORMAT2(SameSettings, settings, expected);
}

// Appends after the lines already there, the order in which the reader keeps unknown options. The
// count isn't checked against kExtraOptionLimit, so callers must pass only as many lines as still
// fit.
void Extra(LauncherSettings& s, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    s.ExtraOptions[s.ExtraOptionCount++] = line;
  }
}

// The MSX number is stored less one in a byte: -MSX3 gives 2 and -MSX0 gives 0 - 1, which wraps to
// 255. A trailing blank makes -msx2+ an unknown option. For -scc anything but 0 is on, while for
// -swapbuttons only 1 is on; those cases first set the opposite value, so a line that was ignored
// could not pass for one that was read.
INSTANTIATE_TEST_SUITE_P(
    Lines, OptionFileTest,
    testing::Values(
        ReadCase{"empty file", "", [](auto&) {}},
        ReadCase{"msx2+ in mixed case", "-mSx2+\r\n", [](auto& s) { s.EmulatorType = 2; }},
        ReadCase{"MSX1", "-MSX1\r\n", [](auto& s) { s.EmulatorType = 0; }},
        ReadCase{"MSX3", "-MSX3\r\n", [](auto& s) { s.EmulatorType = 2; }},
        ReadCase{"MSX0 wraps", "-MSX0\r\n", [](auto& s) { s.EmulatorType = 255; }},
        ReadCase{"msx2+ with a trailing blank", "-msx2+ \r\n", [](auto& s) { Extra(s, {"-msx2+ "}); }},
        ReadCase{"RAM 2 wraps", "-RAM 2\r\n", [](auto& s) { s.RamPages = 254; }},
        ReadCase{"ram and vram", "-ram 16\r\n-vram 8\r\n",
                 [](auto& s) {
                   // RamPages is the number in the file less 4 and VramPages less 2, so 16 gives
                   // 12 and 8 gives 6. The "RAM 2 wraps" case is 2 - 4 = -2, which a byte holds as
                   // 254.
                   s.RamPages = 12;
                   s.VramPages = 6;
                 }},
        ReadCase{"SCC 7 is on", "-scc 0\r\n-SCC 7\r\n", [](auto& s) { s.Scc = 1; }},
        ReadCase{"SCC 0 is off", "-scc 0\r\n", [](auto& s) { s.Scc = 0; }},
        ReadCase{"SWAPBUTTONS 2 is off", "-swapbuttons 1\r\n-SWAPBUTTONS 2\r\n",
                 [](auto& s) { s.SwapButtons = 0; }},
        ReadCase{"swapbuttons 1 is on", "-swapbuttons 1\r\n", [](auto& s) { s.SwapButtons = 1; }},
        ReadCase{"autodetect comes back", "-chipset 255\r\n-sound 255\r\n",
                 [](auto& s) {
                   // The file's 255 is not stored as it is: it becomes 2 for the chipset and 6 for
                   // the sound device.
                   s.Chipset = 2;
                   s.SoundDevice = 6;
                 }},
        ReadCase{"sound quality is one up", "-soundquality 0\r\n", [](auto& s) { s.SoundQuality = 1; }},
        ReadCase{"16-bit settings take the whole value", "-cpuspeed 500\r\n-stereo 300\r\n-adjust 500\r\n",
                 [](auto& s) {
                   // All three values exceed 255, so storing any of them in a byte would show: 300
                   // would come back as 44. The volume case below does lose its high bits, 500
                   // becoming 244.
                   s.CpuSpeed = 500;
                   s.Stereo = 300;
                   s.ScreenAdjust = 500;
                 }},
        ReadCase{"bytes take the low eight bits", "-volume 500\r\n", [](auto& s) { s.Volume = 500 & 255; }},
        ReadCase{"every other option",
                 "-verbose 4\r\n-video 2\r\n-modeswitch 1\r\n-fmpac 3\r\n-chorus 9\r\n-reverb 8\r\n"
                 "-joystick 2\r\n-rom 5\r\n-ifreq 60\r\n-uperiod 3\r\n",
                 [](auto& s) {
                   // These options are stored just as written, without the offset that -ram, -vram
                   // and -soundquality have.
                   s.Verbose = 4;
                   s.VideoMode = 2;
                   s.ModeSwitches = 1;
                   s.FmPac = 3;
                   s.Chorus = 9;
                   s.Reverb = 8;
                   s.Joystick = 2;
                   s.MegaromType = 5;
                   s.InterruptFreq = 60;
                   s.UpdatePeriod = 3;
                 }},
        ReadCase{"file choices are understood but not taken",
                 "-diska C:\\X.DSK\r\n-DiskB B:\r\n-tape C:\\T.CAS\r\n-printer PRN.TXT\r\n-logsnd S.LOG\r\n"
                 "-PRINTX\r\n-LOGSNX\r\n",
                 [](auto&) {}},
        ReadCase{"tape needs its blank", "-tape\r\n", [](auto& s) { Extra(s, {"-tape"}); }},
        ReadCase{"numbers as the writer writes them only",
                 "-volume 015\r\n-volume 16 \r\n-volume -1\r\n-volume +3\r\n-volume 501\r\n-volume  3\r\n"
                 "-volume\r\n-volume \r\n-msx 1\r\n",
                 [](auto& s) {
                   // A leading zero, a sign, a second blank, a trailing blank or a missing number
                   // makes the whole line unknown rather than a setting. So does 501, although 500
                   // is accepted in the volume case above. The lines are kept as text and Volume
                   // stays at its default.
                   Extra(s, {"-volume 015", "-volume 16 ", "-volume -1", "-volume +3", "-volume 501",
                             "-volume  3", "-volume", "-volume ", "-msx 1"});
                 }},
        ReadCase{"unknown options are kept as read, cut to 20",
                 "-Joy 2\r\n-a-rather-long-unknown-option 12\r\n-\xe9t\xe9\r\n",
                 [](auto& s) {
                   // The limit of 20 counts the dash: "-a-rather-long-unkno" is what remains of
                   // the second line. Letter case and bytes above 127 are kept as they are.
                   Extra(s, {"-Joy 2", "-a-rather-long-unkno", "-\xe9t\xe9"});
                 }},
        ReadCase{"lines not starting with a dash are dropped", "volume 3\r\n -volume 3\r\n\r\n#-x\r\n",
                 [](auto&) {}},
        ReadCase{"the later line wins", "-volume 3\r\n-video 1\r\n-volume 9\r\n",
                 [](auto& s) {
                   // Repeating an option replaces its value without disturbing the options in
                   // between.
                   s.Volume = 9;
                   s.VideoMode = 1;
                 }},
        ReadCase{"line feeds alone end lines", "-volume 3\n-video 1\n-Foo\n",
                 [](auto& s) {
                   // The unknown line shows that no line-end character stays attached to the kept
                   // text.
                   s.Volume = 3;
                   s.VideoMode = 1;
                   Extra(s, {"-Foo"});
                 }},
        ReadCase{"a CR alone ends a line", "-volume 3\r-video 1\r\r\n-reverb 2\n\r-chorus 4",
                 [](auto& s) {
                   // CR, LF and both pairs of them end a line here. The empty lines that some of
                   // these mixtures leave have no leading dash and so have no effect.
                   s.Volume = 3;
                   s.VideoMode = 1;
                   s.Reverb = 2;
                   s.Chorus = 4;
                 }},
        ReadCase{"no line end on the last line", "-volume 3\r\n-video 2",
                 [](auto& s) {
                   s.Volume = 3;
                   s.VideoMode = 2;
                 }},
        ReadCase{"Ctrl-Z ends the file", "-volume 3\r\n-video 2\x1a\r\n-reverb 5\r\n",
                 [](auto& s) {
                   // The text before the Ctrl-Z byte, 0x1A, still counts as a line, so -video 2 is
                   // taken, but the -reverb line after it is never reached.
                   s.Volume = 3;
                   s.VideoMode = 2;
                 }},
        ReadCase{"a long line is cut and the rest skipped",
                 "-x" + std::string(253, 'y') + "-volume 7\r\n-video 1\r\n", [](auto& s) {
                   // "-x" and 253 letters fill the 255 characters that are read of a line. The
                   // "-volume 7" behind them must be dropped, not read as a line of its own, and
                   // the next real line must still be found.
                   s.VideoMode = 1;
                   Extra(s, {"-x" + std::string(18, 'y')});
                 }}));

class ReadConfigurationTest : public TempDirectoryTest {};

TEST_F(ReadConfigurationTest, MissingFilesGiveTheDefaultsAndKeepTheDirectories) {
  LauncherSettings settings = StartingSettings();
  // The values changed here must all return to their defaults although there is no file to read,
  // and the old extra line must go as well.
  settings.Volume = 3;
  settings.MegaromType = 0;
  settings.ExtraOptions[0] = "-old";
  settings.ExtraOptionCount = 1;
  ReadConfiguration(settings, dos());
  EXPECT_PRED_FORMAT2(SameSettings, settings, StartingSettings());
}

TEST_F(ReadConfigurationTest, KeepsWhatTheDefaultsDoNotReset) {
  WriteHostFile("FMSX.CFG", "-volume 3\r\n");
  LauncherSettings settings = StartingSettings();
  // Joystick and SoundQuality are not among the values reset before reading. A file that doesn't
  // mention them therefore leaves the caller's values in place.
  settings.Joystick = 1;
  settings.SoundQuality = 3;
  ReadConfiguration(settings, dos());
  EXPECT_EQ(settings.Joystick, 1);
  EXPECT_EQ(settings.SoundQuality, 3);
  EXPECT_EQ(settings.Volume, 3);
}

// Where each chosen image was picked is not kept in the files, and reading them leaves it as it was.
TEST_F(ReadConfigurationTest, KeepsWhereTheChosenImagesWerePicked) {
  WriteHostFile("FMSX.CFG", "-volume 3\r\n-diska C:\\OTHER\\GAME.DSK\r\n");
  WriteHostFile("tolvex.cfg", "rpath C:\\R\\\r\ndpath C:\\D\\\r\ntpath C:\\T\\\r\n");
  LauncherSettings settings = StartingSettings();
  settings.FirstRomDirectory = "C:\\ONE\\";
  settings.SecondRomDirectory = "C:\\TWO\\";
  settings.DiskADirectory = "C:\\OTHER\\";
  settings.DiskBDirectory = "C:\\B\\";
  settings.TapeDirectory = "C:\\CAS\\";
  // The copy is taken after the picked directories are set, so they are part of what must survive.
  // Only the volume and the three paths from tolvex.cfg may change; the -diska line must not touch
  // DiskADirectory.
  LauncherSettings expected = settings;
  expected.Volume = 3;
  expected.RomPath = "C:\\R\\";
  expected.DiskPath = "C:\\D\\";
  expected.TapePath = "C:\\T\\";
  ReadConfiguration(settings, dos());
  EXPECT_PRED_FORMAT2(SameSettings, settings, expected);
}

TEST_F(ReadConfigurationTest, OldExtraLinesGoBeforeReading) {
  WriteHostFile("FMSX.CFG", "-new\r\n");
  LauncherSettings settings = StartingSettings();
  // Two old lines against one new one tell clearing from appending or overwriting: the count must
  // be 1, not 3 or 2.
  Extra(settings, {"-old1", "-old2"});
  ReadConfiguration(settings, dos());
  ASSERT_EQ(settings.ExtraOptionCount, 1);
  EXPECT_EQ(settings.ExtraOptions[0], "-new");
}

TEST_F(ReadConfigurationTest, KeepsTheFirstHundredUnknownLinesInOrder) {
  std::string file;
  for (int i = 0; i < 150; ++i) {
    file += "-unknown" + std::to_string(i) + "\r\n";
  }
  file += "-volume 4\r\n";
  WriteHostFile("FMSX.CFG", file);
  LauncherSettings settings = StartingSettings();
  ReadConfiguration(settings, dos());
  // The count must be right before the loop compares entries, so a mismatch ends the test here.
  ASSERT_EQ(settings.ExtraOptionCount, kExtraOptionLimit);
  for (std::size_t i = 0; i < kExtraOptionLimit; ++i) {
    EXPECT_EQ(settings.ExtraOptions[i], "-unknown" + std::to_string(i));
  }
  EXPECT_EQ(settings.Volume, 4) << "lines after the full table are still read";

  // Writing the settings back shows that the full table goes out in order, at the end of the file,
  // and that nothing beyond entry 99 was kept.
  WriteConfiguration(settings, dos());
  const std::string written = ReadHostFile("FMSX.CFG");
  EXPECT_TRUE(written.ends_with("-unknown98\r\n-unknown99\r\n")) << written;
}

// Gives its lines, then fails as a disk read would: the file then reads as ended.
class BreakingReader : public TextFileReader {
 public:
  explicit BreakingReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool ReadLine(std::string& line, std::size_t max_length) override {
    // The failure is raised only by a call made after the last line. A caller that stopped as soon
    // as AtEnd() was true would never set failed_ and would see an ordinary end of file.
    if (AtEnd()) {
      failed_ = true;
      return false;
    }
    // The line is cut to max_length and the rest is lost, because next_ has already moved on to
    // the following line.
    line = lines_[next_++].substr(0, max_length);
    return true;
  }
  bool AtEnd() override { return failed_ || next_ == lines_.size(); }
  bool Failed() const override { return failed_; }
  bool Oversized() const override { return false; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  bool failed_ = false;
};

TEST(ReadOptionFile, AReadErrorDropsTheValuesButNotWhatTheDefaultsLeaveAlone) {
  BreakingReader file({"-volume 3", "-msx2", "-joystick 2", "-swapbuttons 1", "-adjust 3", "-soundquality 2",
                       "-chipset 255", "-unknown"});
  LauncherSettings settings = StartingSettings();
  // The settings are filled line by line until the reader fails. After that, values such as the
  // volume, the MSX type and the chipset must be back at their defaults.
  ReadOptionFile(settings, &file);
  LauncherSettings expected = StartingSettings();
  // These four settings have no default to go back to, so what was read before the failure stays.
  // SoundQuality is 3 because the file's 2 is stored one higher. The unknown line is kept as well.
  expected.Joystick = 2;
  expected.SwapButtons = 1;
  expected.ScreenAdjust = 3;
  expected.SoundQuality = 3;
  Extra(expected, {"-unknown"});
  EXPECT_PRED_FORMAT2(SameSettings, settings, expected);
}

// The counterpart of ReadCase for the bytes of tolvex.cfg.
struct DirectoryCase {
  const char* what;
  std::string directory_file;
  Change expected;
};

void PrintTo(const DirectoryCase& c, std::ostream* os) {
  *os << c.what;
}

class DirectoryFileTest : public TempDirectoryTest, public testing::WithParamInterface<DirectoryCase> {};

// FMSX.CFG is absent here, so the options must equal the defaults and only the paths can differ.
TEST_P(DirectoryFileTest, ReadsTheDirectories) {
  const DirectoryCase& c = GetParam();
  WriteHostFile("tolvex.cfg", c.directory_file);
  LauncherSettings settings = StartingSettings();
  ReadConfiguration(settings, dos());
  LauncherSettings expected = StartingSettings();
  c.expected(expected);
  EXPECT_PRED_FORMAT2(SameSettings, settings, expected);
}

// A line is told by its first letter alone, in either case, and its path starts at the seventh
// character, as after "rpath ". So "Rxxxxxc:\odd\" sets RomPath to "C:\ODD\", while "dpath" by
// itself is too short to hold a path and gives an empty one. A line that starts with a blank or
// another letter is ignored.
INSTANTIATE_TEST_SUITE_P(
    Lines, DirectoryFileTest,
    testing::Values(
        DirectoryCase{"upper-cased", "rpath c:\\roms\\\r\n", [](auto& s) { s.RomPath = "C:\\ROMS\\"; }},
        DirectoryCase{"key word alone", "dpath\r\n", [](auto& s) { s.DiskPath = ""; }},
        DirectoryCase{"all three", "rpath C:\\R\\\r\ndpath C:\\D\\\r\ntpath C:\\T\\\r\n",
                      [](auto& s) {
                        // Each letter sets its own path, and the closing backslash is part of the
                        // text kept.
                        s.RomPath = "C:\\R\\";
                        s.DiskPath = "C:\\D\\";
                        s.TapePath = "C:\\T\\";
                      }},
        DirectoryCase{"other lines ignored", "\r\nxpath C:\\X\\\r\n path C:\\Y\\\r\n", [](auto&) {}},
        DirectoryCase{"the last line of a letter wins", "tpath C:\\A\\\r\ntpath C:\\B\\\r\n",
                      [](auto& s) { s.TapePath = "C:\\B\\"; }},
        DirectoryCase{"only the first letter counts", "Rxxxxxc:\\odd\\\r\n",
                      [](auto& s) { s.RomPath = "C:\\ODD\\"; }},
        DirectoryCase{"line feeds alone", "rpath c:\\r\\\ndpath c:\\d\\\n",
                      [](auto& s) {
                        s.RomPath = "C:\\R\\";
                        s.DiskPath = "C:\\D\\";
                      }},
        DirectoryCase{"a long line keeps its first 255 characters",
                      "rpath " + std::string(300, 'a') + "\r\ndpath d\r\n", [](auto& s) {
                        // Of the 255 characters kept, the key word and its blank take 6, which
                        // leaves 249 for the path. The rest of the line is skipped, so the dpath
                        // line is still recognised.
                        s.RomPath = std::string(249, 'A');
                        s.DiskPath = "D";
                      }}));

// One change to the starting settings that has to survive being written and read.
struct RoundTripCase {
  const char* what;
  Change change;
  // Describes the settings that don't come back as they were written, such as a path in lower case
  // that returns in upper case. The default changes nothing, so most cases leave it out.
  Change read_back_differs = [](auto&) {};  // what reading back does not restore, if anything
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << c.what;
}

class RoundTripTest : public TempDirectoryTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, WrittenSettingsReadBack) {
  const RoundTripCase& c = GetParam();
  LauncherSettings written = StartingSettings();
  c.change(written);
  WriteConfiguration(written, dos());

  LauncherSettings read = StartingSettings();
  // Paths that no case writes are put in first, so the test passes only if all three are really
  // read from the file.
  read.RomPath = read.DiskPath = read.TapePath = "C:\\ELSEWHERE\\";
  ReadConfiguration(read, dos());

  LauncherSettings expected = written;
  // The file choices are never read back: a new run starts with none chosen.
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    // The field is a pointer to a member, so the loop clears each declared file choice without
    // naming it.
    expected.*choice.field = kNoFile;
  }
  // Applied last, so that a case can override anything set up before it.
  c.read_back_differs(expected);
  EXPECT_PRED_FORMAT2(SameSettings, read, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RoundTripTest,
    testing::Values(RoundTripCase{"defaults", [](auto&) {}},
                    RoundTripCase{"autodetect chipset and sound",
                                  [](auto& s) {
                                    // These are the values that the reader makes out of 255, so
                                    // the writer has to turn them into a form that leads back to 2
                                    // and 6.
                                    s.Chipset = 2;
                                    s.SoundDevice = 6;
                                  }},
                    RoundTripCase{"other chipset and sound",
                                  [](auto& s) {
                                    // The values just below the autodetect ones must be kept apart
                                    // from them.
                                    s.Chipset = 1;
                                    s.SoundDevice = 5;
                                  }},
                    RoundTripCase{"sound quality 1", [](auto& s) { s.SoundQuality = 1; }},
                    RoundTripCase{"sound quality 6", [](auto& s) { s.SoundQuality = 6; }},
                    RoundTripCase{"pages at their maximum",
                                  [](auto& s) {
                                    // With the reader's offsets of 4 and 2, these come back from
                                    // -ram 16 and -vram 8.
                                    s.RamPages = 12;
                                    s.VramPages = 6;
                                  }},
                    RoundTripCase{"pages out of range", [](auto& s) { s.RamPages = 254; }},
                    RoundTripCase{"interrupt frequency 9 is the default",
                                  [](auto& s) { s.InterruptFreq = 9; }, [](auto& s) { s.InterruptFreq = 0; }},
                    RoundTripCase{"interrupt frequency 10", [](auto& s) { s.InterruptFreq = 10; }},
                    RoundTripCase{"interrupt frequency 200", [](auto& s) { s.InterruptFreq = 200; }},
                    RoundTripCase{"MSX2", [](auto& s) { s.EmulatorType = 1; }},
                    RoundTripCase{"MSX2+", [](auto& s) { s.EmulatorType = 2; }},
                    RoundTripCase{"stereo 100", [](auto& s) { s.Stereo = 100; }},
                    RoundTripCase{"megarom 0", [](auto& s) { s.MegaromType = 0; }},
                    RoundTripCase{"megarom 5", [](auto& s) { s.MegaromType = 5; }},
                    RoundTripCase{"update period 10", [](auto& s) { s.UpdatePeriod = 10; }},
                    RoundTripCase{"every slider at its top",
                                  [](auto& s) {
                                    // The interrupt frequency has cases of its own above: 9 comes
                                    // back as 0, while 10 and 200 come back unchanged.
                                    s.Volume = 15;
                                    s.Reverb = 100;
                                    s.Chorus = 100;
                                    // 500 is also the largest number the reader accepts; one more
                                    // would turn the line into an unknown option.
                                    s.CpuSpeed = 500;
                                    s.VideoMode = 3;
                                    s.FmPac = 3;
                                    s.Verbose = 16;
                                    s.Joystick = 2;
                                    s.SwapButtons = 1;
                                    s.Scc = 0;
                                    s.ModeSwitches = 1;
                                    s.ScreenAdjust = 3;
                                  }},
                    RoundTripCase{"every slider at the bottom",
                                  [](auto& s) {
                                    // Zero has to come back as a real value and must not be
                                    // mistaken for an option that is missing.
                                    s.Volume = 0;
                                    s.CpuSpeed = 0;
                                  }},
                    RoundTripCase{"file choices are written but not taken back",
                                  [](auto& s) {
                                    // The loop in the test expects these to read back as kNoFile.
                                    // Their lines must also not end up among the extra options,
                                    // since the expected list of those is empty.
                                    s.DiskAFile = "A:";
                                    s.DiskBFile = "GAME.DSK";
                                    s.TapeFile = "T.CAS";
                                    s.PrinterFile = "PRN.TXT";
                                    s.SoundLogFile = "S.LOG";
                                  }},
                    RoundTripCase{"extra lines in order",
                                  [](auto& s) {
                                    // The leading zero keeps "-volume 015" an unknown line, so it
                                    // must come back as text and leave Volume alone. Capitals and
                                    // several blanks must survive too.
                                    Extra(s, {"-volume 015", "-Unknown", "-x 1 2 3"});
                                  }},
                    RoundTripCase{"directories",
                                  [](auto& s) {
                                    // The blank in "C:\A B\" shows that a path runs to the end of
                                    // its line and not just to the next blank.
                                    s.RomPath = "C:\\ROMS\\";
                                    s.DiskPath = "D:\\";
                                    s.TapePath = "C:\\A B\\";
                                  }},
                    RoundTripCase{"directories in lower case come back upper-cased",
                                  [](auto& s) { s.RomPath = "c:\\roms\\"; },
                                  [](auto& s) { s.RomPath = "C:\\ROMS\\"; }}));

}  // namespace
}  // namespace tolvex

// The launcher as a person uses it: each case runs one or two scripts of this folder through
// tolvex-replay and checks the files, the text log and the screenshots the run leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/file_replace.h"
#include "tests/scripts/scenario.h"

namespace tolvex {
namespace {

using tests::ButtonPlace;
using tests::CaptionsOf;
using tests::Logged;
using tests::PixelOf;
using tests::Scenario;
using tests::ScenarioRun;
using tests::ScriptsFolder;
using tests::TextsAt;

// Each case builds a fresh Scenario, puts any starting files in its folder before the run, has the
// launcher play a script, and then compares what is left with literal values and with files under
// the expected folder. Button captions are looked up by the button's corner and width, slider
// values by the text cell they are drawn in, and erased or restored areas by pixels. The text log
// gives the order of drawing, while the screenshots give what is visible at one moment, so several
// cases check both. Where a case runs two scripts, the second starts from the files the first left
// in the same folder.
constexpr char kVersionLines[] = "Tolvex V4.1 by Quillemot\nSuccessfully jumped out\n";

// Reads in binary, so the carriage returns in the configuration files take part in the comparison.
// A path that cannot be opened comes back as empty text.
std::string Expected(const std::string& path) {
  return tests::ReadWhole(ScriptsFolder() / "expected" / path);
}

// Window 0's text cell (column, row) has its glyph at (45 + 8 column, 90 + 9 row); the cell starts a row
// higher.
constexpr int CellX(int column) {
  return 45 + 8 * column;
}
constexpr int CellY(int row) {
  return 90 + 9 * row;
}

// Tells whether one whole text cell, 8 pixels wide and 9 high, has a single colour. Cell (10, 11)
// has its glyph at (125, 189), so x runs from 125 to 132 and y from 188 to 196, the extra row
// being the one above the glyph. Called with colour 0 it finds a blank cell, and one pixel of a
// glyph in another colour is enough to make it false.
bool CellAll(const PalettePicture& shot, int column, int row, uint8_t colour) {
  for (int y = CellY(row) - 1; y < CellY(row) + 8; ++y) {
    for (int x = CellX(column); x < CellX(column) + 8; ++x) {
      if (PixelOf(shot, x, y) != colour) {
        return false;
      }
    }
  }
  return true;
}

// With an empty folder the launcher has no settings to read, so this case fixes the built-in
// defaults: the two files it writes, the picture and the texts. Other cases compare against the
// same default_screen files.
TEST(Scenario, DefaultScreenWithNoFiles) {
  Scenario scenario;
  const ScenarioRun run = scenario.Run("default_screen");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, kVersionLines);
  EXPECT_EQ(scenario.Read("FMSX.CFG"), Expected("default_screen/FMSX.CFG"));
  EXPECT_EQ(scenario.Read("tolvex.cfg"), Expected("default_screen/tolvex.cfg"));

  const PalettePicture shot = scenario.Shot("default.png");
  // PixelOf throws when a pixel lies outside the picture, so the case stops here if the size is
  // wrong rather than fail on the probes.
  ASSERT_EQ(shot.indices.size(), 640u * 480u);
  // Probes at the layout's coordinates keep a wrong golden picture from passing.
  struct Probe {
    const char* what;
    int x, y;
    uint8_t colour;
  };
  // Several probes sit on neighbouring pixels, so a shift by one pixel shows. Button 9 starts at x
  // 305 and is 32 characters wide, which puts its right edge at 305 + 8 * 32 + 9 = 570: the lit
  // top edge ends at 569 and the corner at 570 has another colour. The slider's thumb covers 283
  // to 293, with the track showing on both sides at 282 and 294.
  const Probe probes[] = {
      {"logo left of window 0", 38, 125, 13}, {"window 0 outline", 39, 125, 0},
      {"window 0 lit edge", 40, 125, 1},      {"window 0 title strip", 43, 75, 10},
      {"window 0 shadow edge", 577, 200, 6},  {"button 9 top left", 305, 324, 1},
      {"button 9 top edge end", 569, 324, 1}, {"button 9 top right corner", 570, 324, 4},
      {"button 9 bottom right", 570, 338, 6}, {"button 9 bottom left corner", 305, 338, 4},
      {"slider 0 track", 282, 192, 0},        {"slider 0 thumb start", 283, 192, 1},
      {"slider 0 thumb end", 293, 192, 1},    {"slider 0 track end", 294, 192, 0},
      {"logo tile row 0", 36 + 15, 0, 14},    {"logo tile row 6, last line", 322 + 1, 479, 8},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(PixelOf(shot, p.x, p.y), p.colour) << p.what;
  }
  // The working palette, widened from six bits: the logo's lightest shade and the panels' face.
  EXPECT_EQ(shot.palette.at(14), (Rgb8{40 << 2 | 40 >> 4, 30 << 2 | 30 >> 4, 47 << 2 | 47 >> 4}));
  // Widening repeats the top two of the six bits at the bottom, so 35 becomes 140 + 2 = 142 and 30
  // becomes 120 + 1 = 121. A plain shift by two would give 140 and 120 and fail here.
  EXPECT_EQ(shot.palette.at(4), (Rgb8{35 << 2 | 35 >> 4, 30 << 2 | 30 >> 4, 35 << 2 | 35 >> 4}));
  // Compares size, palette and every pixel. A failed assertion inside the helper returns from the
  // helper alone, so the text checks below still run.
  tests::ExpectGolden(scenario, "default.png", "default_screen");

  for (const char* caption : {"Emulator type: MSX1",
                              "Video: 320x200",
                              "Chipset: VESA",
                              "No VGA mode switches",
                              "Sound: No sound",
                              "Megaromtype: Default",
                              "Joystick emulation: Off",
                              "Swap buttons: Noswap",
                              "Scc: On",
                              "FMPac: Off",
                              "Verbose: Silent",
                              "Emulate VDP scr.adj: Off",
                              "First rom-file:None",
                              "Second rom-file:None",
                              "Disk A image :None",
                              "Disk B image :None",
                              "MSX TapeImage: None",
                              "Printer file: None",
                              "Sound Log: None",
                              "Launch FMSX",
                              "Exit Tolvex V4.1",
                              "Name: Unknown",
                              "MSX Emulator MS-DOS Launchpad 4.1 by Quillemot"}) {
    // The whole text must match, spaces included, but its place and colour do not matter here.
    EXPECT_TRUE(Logged(run.log, caption)) << caption;
  }
  struct Value {
    int column, row;
    const char* text;
  };
  // The last text drawn in a cell is the value on show. "100" starts at column 43 and fills 43 to
  // 45, which is why its "%" is looked up separately at column 46.
  for (const Value& v :
       {Value{10, 11, "15"}, Value{43, 11, "Default"}, Value{43, 13, "100"}, Value{46, 13, "%"},
        Value{43, 15, "Default"}, Value{10, 19, "--"}, Value{48, 17, "4"}, Value{48, 19, "2"}}) {
    EXPECT_EQ(TextsAt(run.log, CellX(v.column), CellY(v.row)).back(), v.text) << v.text;
  }
}

// The script runs out while the launcher is still going, which shows as exit code 3 and "script
// ended" in place of the version lines.
TEST(Scenario, ExitAnsweredNoWritesTheFilesAndGoesOn) {
  Scenario scenario;
  const ScenarioRun run = scenario.Run("exit_no");
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.out, "script ended\n");
  // These are the default files although the video button goes on to 320x240: what is on disk is
  // the state at the time of the question, not the later choice.
  EXPECT_EQ(scenario.Read("FMSX.CFG"), Expected("default_screen/FMSX.CFG"));
  EXPECT_EQ(scenario.Read("tolvex.cfg"), Expected("default_screen/tolvex.cfg"));
  EXPECT_TRUE(Logged(run.log, "Sure to kuit?"));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{48, 105, 30}),
            (std::vector<std::string>{"Video: 320x200", "Video: 320x240"}));
}

// A list begins with the caption drawn at start-up and gains one entry for each change, since
// CaptionsOf drops a caption equal to the one before it. Every list returns to its first caption,
// so each cycle is seen to wrap. The video button, for example, has four values and changes six
// times, so it ends at 6 mod 4 = 2, 640x480. The file comparison at the end then covers the values
// the buttons stopped on.
TEST(Scenario, ChoiceButtonsCycleAndTheLastValuesAreWritten) {
  Scenario scenario;
  const ScenarioRun run = scenario.Run("cycle_choices");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, kVersionLines);
  struct Case {
    ButtonPlace button;
    std::vector<std::string> captions;
  };
  const Case cases[] = {
      {{48, 90, 30},
       {"Emulator type: MSX1", "Emulator type: MSX2", "Emulator type: MSX2+", "Emulator type: MSX1",
        "Emulator type: MSX2"}},
      {{48, 105, 30},
       {"Video: 320x200", "Video: 320x240", "Video: 640x480", "Video: 256x212", "Video: 320x200",
        "Video: 320x240", "Video: 640x480"}},
      {{48, 120, 30},
       {"Chipset: VESA", "Chipset: S3", "Chipset: Autodetect", "Chipset: VESA", "Chipset: S3",
        "Chipset: Autodetect"}},
      {{48, 135, 30},
       {"No VGA mode switches", "Allow VGA mode switches", "No VGA mode switches",
        "Allow VGA mode switches"}},
      {{48, 150, 30},
       {"Sound: No sound", "Sound: Internal speaker", "Sound: Adlib", "Sound: Sound Blaster",
        "Sound: Gravis Ultrasound", "Sound: SB AWE32", "Sound: Autodetect", "Sound: No sound",
        "Sound: Internal speaker", "Sound: Adlib", "Sound: Sound Blaster", "Sound: Gravis Ultrasound",
        "Sound: SB AWE32", "Sound: Autodetect"}},
      {{48, 165, 24},
       {"Megaromtype: Default", "Megaromtype: Konami 8kB", "Megaromtype: Konami 16kB",
        "Megaromtype: Konami5 8kB", "Megaromtype: Konami4 8kB", "Megaromtype: ASCII 8kB",
        "Megaromtype: ASCII 16kB", "Megaromtype: Default", "Megaromtype: Konami 8kB",
        "Megaromtype: Konami 16kB", "Megaromtype: Konami5 8kB", "Megaromtype: Konami4 8kB"}},
      {{305, 305, 32},
       {"Verbose: Silent", "Verbose: Startup messages", "Verbose: V9938 ops", "Verbose: Disk",
        "Verbose: Memory", "Verbose: Illegal Z80 ops", "Verbose: Silent", "Verbose: Startup messages",
        "Verbose: V9938 ops", "Verbose: Disk", "Verbose: Memory", "Verbose: Illegal Z80 ops"}},
      {{48, 275, 8}, {"Scc: On", "Scc: Off", "Scc: On", "Scc: Off"}},
      {{128, 275, 20},
       {"FMPac: Off", "FMPac: OPL2", "FMPac: MPU401", "FMPac: MPU401 & OPL2", "FMPac: Off", "FMPac: OPL2",
        "FMPac: MPU401", "FMPac: MPU401 & OPL2"}},
      {{305, 275, 32},
       {"Joystick emulation: Off", "Joystick emulation: Port 1", "Joystick emulation: Port 2",
        "Joystick emulation: Off", "Joystick emulation: Port 1", "Joystick emulation: Port 2"}},
      {{305, 290, 32},
       {"Swap buttons: Noswap", "Swap buttons: Swap", "Swap buttons: Noswap", "Swap buttons: Swap"}},
      {{48, 305, 30},
       {"Emulate VDP scr.adj: Off", "Emulate VDP scr.adj: Horiz", "Emulate VDP scr.adj: Vertic",
        "Emulate VDP scr.adj: Fully", "Emulate VDP scr.adj: Off", "Emulate VDP scr.adj: Horiz",
        "Emulate VDP scr.adj: Vertic", "Emulate VDP scr.adj: Fully"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaptionsOf(run.log, c.button), c.captions) << c.captions.front();
  }
  EXPECT_EQ(scenario.Read("FMSX.CFG"), Expected("cycle_choices/FMSX.CFG"));
}

// TextsAt keeps repeats, unlike CaptionsOf, so a value drawn twice in a row would show up as an
// extra entry and fail. Some ends are words or signs rather than numbers, such as "Default" for
// the interrupt frequency and "--" for the sound quality.
TEST(Scenario, SlidersReachBothEndsAndStepByOne) {
  Scenario scenario;
  const ScenarioRun run = scenario.Run("sliders");
  EXPECT_EQ(run.code, 0) << run.err;
  struct Case {
    const char* what;
    int column, row;
    std::vector<std::string> texts;  // after the start-up's own
  };
  const Case cases[] = {
      {"volume", 10, 11, {"9", "15", "0", "1"}},
      {"reverb", 10, 13, {"100", "0", "1"}},
      {"chorus", 10, 15, {"100", "0", "1"}},
      {"interrupt frequency", 43, 11, {"200", "Default", "11", "10", "Default", "10"}},
      {"cpu speed", 43, 13, {"50", "500", "0", "1"}},
      {"update period", 43, 15, {"10", "Default", "1"}},
      {"stereo", 10, 17, {"100", "0", "1"}},
      {"sound quality", 10, 19, {"5", "--", "0"}},
      {"RAM pages", 48, 17, {"16", "4", "5"}},
      {"VRAM pages", 48, 19, {"8", "2", "3"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts = TextsAt(run.log, CellX(c.column), CellY(c.row));
    // Erasing the first element needs one to be there, so a cell that never got a text ends the
    // case here.
    ASSERT_FALSE(texts.empty()) << c.what;
    texts.erase(texts.begin());
    EXPECT_EQ(texts, c.texts) << c.what;
  }
  // The old second digit is gone when 15 becomes 9; 50 leaves a blank cell before "%", 500 runs into it.
  const PalettePicture volume9 = scenario.Shot("volume9.png");
  // The log records what was drawn and not what was wiped, so leftover digits can only be seen in
  // the picture. "9" fills column 10, and column 11, where the 5 of "15" stood, must be blank.
  EXPECT_FALSE(CellAll(volume9, 10, 11, 0));
  EXPECT_TRUE(CellAll(volume9, 11, 11, 0));
  const PalettePicture cpu50 = scenario.Shot("cpu50.png");
  EXPECT_FALSE(CellAll(cpu50, 44, 13, 0));
  EXPECT_TRUE(CellAll(cpu50, 45, 13, 0));
  EXPECT_FALSE(CellAll(cpu50, 46, 13, 0));
  const PalettePicture cpu500 = scenario.Shot("cpu500.png");
  // "500" fills columns 43 to 45 and "%" stays at 46, so column 45, blank for "50", is now in use
  // and 47 is the first blank one.
  EXPECT_FALSE(CellAll(cpu500, 45, 13, 0));
  EXPECT_FALSE(CellAll(cpu500, 46, 13, 0));
  EXPECT_TRUE(CellAll(cpu500, 47, 13, 0));
  EXPECT_EQ(scenario.Read("FMSX.CFG"), Expected("sliders/FMSX.CFG"));
}

TEST(Scenario, DrivesTypedTextsAndClicksWithoutAnAction) {
  Scenario scenario;
  // The database has to be in place before the run, as the launcher reads it from its own folder.
  // The expected result at the end is a different file, because saving changes the long title.
  scenario.Write("ROMS.CFG", Expected("drives_and_texts/ROMS.CFG.start"));
  const ScenarioRun run = scenario.Run("drives_and_texts");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 120, 27}),
            (std::vector<std::string>{"Disk A image :None", "Disk A image :A:", "Disk A image :B:"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 135, 27}),
            (std::vector<std::string>{"Disk B image :None", "Disk B image :A:", "Disk B image :B:"}));

  // Window 1's lines are drawn at (44, 362 + y); window 2's at (316, 362 + y). Typing stops at each
  // field's width. The emulator type button re-read the record at the end: the typed texts are gone.
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{44, 380, 31}),
            (std::vector<std::string>{"Name: Unknown", "Vampire Killer of the Castle D", "Name: Unknown"}));
  EXPECT_EQ(
      CaptionsOf(run.log, ButtonPlace{44, 395, 31}),
      (std::vector<std::string>{"Publisher: Unknown", "Publisher:Konami Industry", "Publisher: Unknown"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{44, 410, 31}),
            (std::vector<std::string>{"Info: Unknown", "Info:Action platform game, 1986", "Info: Unknown"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{316, 380, 31}),
            (std::vector<std::string>{"Name: Unknown", "Second title"}));
  // The name dialog at (70, 350) shows its initial text at (75, 368): the typed name after the megarom
  // type button; after the emulator type button an empty one, so Escape blanks the cursor at column 0.
  const std::vector<std::string> offered = TextsAt(run.log, 75, 368);
  // Searching backwards finds the last time the typed name was offered, and everything before that
  // point in reverse order was drawn later. At least one later text must exist, or the check that
  // they are all single blanks would pass on nothing.
  const auto last_offer = std::find(offered.rbegin(), offered.rend(), "Vampire Killer of the Castle D");
  ASSERT_NE(last_offer, offered.rend());
  EXPECT_NE(last_offer, offered.rbegin());
  EXPECT_TRUE(std::all_of(offered.rbegin(), last_offer, [](const std::string& t) { return t == " "; }));
  int name_dialogs = 0;
  for (const tests::LogLine& line : run.log) {
    // The comparison adds one for each match. Asking for colour 1 as well leaves out the same
    // title drawn in any other colour, so the total is the number of times the dialog opened.
    name_dialogs += line.text == "The full name of the ROM" && line.colour == 1;
  }
  EXPECT_EQ(name_dialogs, 4);

  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 165, 32}),
            (std::vector<std::string>{"Printer file: None", "Printer file: PRN.TXT"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{48, 290, 30}),
            (std::vector<std::string>{"Sound Log: None", "Sound Log: SND.LOG", "Sound Log: None"}));

  // Save rewrote the database (its long title is now cut to 30) and added no record.
  EXPECT_EQ(scenario.Read("ROMS.CFG"), Expected("drives_and_texts/ROMS.CFG"));
  for (const auto& entry : std::filesystem::directory_iterator(scenario.Folder())) {
    const std::string name = entry.path().filename().string();
    // The lock file is the one name starting with a dot that may stay. Any other means that a file
    // was written under a temporary name and neither renamed nor removed.
    EXPECT_TRUE(!name.starts_with(".") || name == kLockFileName) << "a temporary left behind: " << name;
  }
  EXPECT_EQ(scenario.Read("FMSX.CFG"), Expected("drives_and_texts/FMSX.CFG"));

  // Number 6 has no action: the click at (0, 0) only redraws its empty record there, in the screen's
  // top-left corner.
  const PalettePicture before = scenario.Shot("before_nothing.png");
  const PalettePicture after = scenario.Shot("after_nothing.png");
  ASSERT_EQ(before.indices.size(), after.indices.size());
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Leaves out just the four pixels from (0, 0) to (1, 1), where the empty record is drawn.
      // The assertion ends the case at the first difference, which avoids a failure message for
      // each of the other 307,196 pixels.
      if (x > 1 || y > 1) {
        ASSERT_EQ(PixelOf(before, x, y), PixelOf(after, x, y)) << x << ", " << y;
      }
    }
  }
}

// Both runs share one folder, so the second start reads the FMSX.CFG that the first run wrote.
// That file is checked after each run against its own expected text, while tolvex.cfg must come
// through both runs unchanged.
TEST(Scenario, ARestartBringsBackSettingsDirectoriesAndExtraLines) {
  Scenario scenario;
  scenario.Write("FMSX.CFG", Expected("restart/FMSX.CFG.start"));
  scenario.Write("tolvex.cfg", Expected("restart/tolvex.cfg.start"));
  const ScenarioRun first = scenario.Run("restart_first");
  EXPECT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(scenario.Read("FMSX.CFG"), Expected("restart/FMSX.CFG.first"));
  EXPECT_EQ(scenario.Read("tolvex.cfg"), Expected("restart/tolvex.cfg.start"));

  const ScenarioRun second = scenario.Run("restart_second");
  EXPECT_EQ(second.code, 0) << second.err;
  for (const char* caption : {"Video: 320x240", "FMPac: OPL2", "Emulator type: MSX2+",
                              "Joystick emulation: Port 1", "Disk A image :None"}) {
    // Run returns only the lines added by that run, so a caption left in the shared log by the
    // first run cannot satisfy this.
    EXPECT_TRUE(Logged(second.log, caption)) << caption;
  }
  // The first text in the cell is what start-up drew from the file, before any action of the
  // script could change it.
  EXPECT_EQ(TextsAt(second.log, CellX(10), CellY(11)).front(), "9");
  EXPECT_EQ(TextsAt(second.log, CellX(10), CellY(19)).front(), "3");
  EXPECT_EQ(scenario.Read("FMSX.CFG"), Expected("restart/FMSX.CFG"));
  EXPECT_EQ(scenario.Read("tolvex.cfg"), Expected("restart/tolvex.cfg.start"));
}

TEST(Scenario, LaunchRunsTheEmulatorAndRebuildsTheScreen) {
  Scenario scenario;
  scenario.Write("FMSX-DOS.EXE",
                 "#!/bin/sh\n"
                 "printf '%s\\n' \"$@\" > ARGS.TXT\n"
                 "cp FMSX.CFG SEEN.CFG\n");
  // Writing the file does not make it executable, and without the added permission the launch
  // itself would fail.
  std::filesystem::permissions(scenario.Folder() / "FMSX-DOS.EXE", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  const ScenarioRun run = scenario.Run("launch");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(scenario.Read("ARGS.TXT"), "@FMSX.CFG\n");
  const std::string seen = scenario.Read("SEEN.CFG");
  // Including the line end makes this match the value 1 and not a longer number beginning with 1.
  EXPECT_NE(seen.find("-video 1\r\n"), std::string::npos);
  // The emulator saw the same settings that are on disk at the end, so they were complete before
  // it started.
  EXPECT_EQ(seen, scenario.Read("FMSX.CFG"));
  EXPECT_FALSE(Logged(run.log, "Low on memory. Can't run FMSX-DOS"));
  const PalettePicture before = scenario.Shot("before.png");
  const PalettePicture after = scenario.Shot("after.png");
  EXPECT_TRUE(before.indices == after.indices);
  // The pixels are palette numbers, so equal indices alone would not show that the colours came
  // back too.
  EXPECT_TRUE(before.palette == after.palette);
}

// No FMSX-DOS.EXE is put in the folder, so the start fails, yet the launcher carries on and still
// ends with exit code 0.
TEST(Scenario, LaunchWithoutTheEmulatorSaysSo) {
  Scenario scenario;
  const ScenarioRun run = scenario.Run("launch_missing");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(Logged(run.log, "Low on memory. Can't run FMSX-DOS"));
  EXPECT_TRUE(Logged(run.log, "Ok"));
  // The files are written before the attempt.
  EXPECT_EQ(scenario.Read("FMSX.CFG"), Expected("default_screen/FMSX.CFG"));
  const PalettePicture before = scenario.Shot("before.png");
  const PalettePicture message = scenario.Shot("message.png");
  const PalettePicture after = scenario.Shot("after.png");
  // The box must be visible in the middle picture. Otherwise the next check, that the screen is as
  // it was, would say nothing about the box being removed.
  EXPECT_FALSE(before.indices == message.indices);
  EXPECT_TRUE(before.indices == after.indices);
  EXPECT_TRUE(before.palette == after.palette);
}

}  // namespace
}  // namespace tolvex

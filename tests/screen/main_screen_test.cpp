/*
 * Checks the main screen of a started launcher from several sides: the button, slider and window
 * tables, single pixels, the recorded texts with their places and order, and the palettes. Each
 * test gets a launcher that has already been started, so tables and raster are filled before its
 * body runs. That start ends by emptying the record of texts, and a test that looks at texts
 * therefore calls DrawMainScreen again first. Expected places are written as plain numbers or come
 * from the fixture's cell formulas, so they do not move along with the drawing code.
 */
#include "screen/main_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/buttons.h"
#include "screen/layout.h"
#include "screen/palette.h"
#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

using tests::LauncherTest;

// No file is written to drive C: before the start, so the values expected below, such as volume
// 15, CPU speed 100 and None for the ROM files, are those of a launcher without saved settings.
class MainScreenTest : public LauncherTest {
 protected:
  // The base class has installed the text observer by now, so Start can draw at once. A file that
  // a test wanted read at the start would have to be written before this call.
  MainScreenTest() { Start(); }
  uint8_t Pixel(int x, int y) const { return machine.Screen().GetPixel(x, y); }
};

// Numbers 0 to 32 with 6 left out make 32 buttons. For number 6 the caption is checked as well as
// the flag, which also catches a button that was defined there and then switched off.
TEST_F(MainScreenTest, DefinesEveryButtonButSix) {
  for (int n = 0; n <= 32; ++n) {
    const Button& button = gui.ButtonTable[n];
    if (n == 6) {
      EXPECT_FALSE(button.active);
      EXPECT_TRUE(button.caption.empty());
    } else {
      EXPECT_TRUE(button.active) << "button " << n;
      EXPECT_FALSE(button.caption.empty()) << "button " << n;
    }
  }
  // The first number past each range must be inactive, so a button or slider added at the end
  // fails here until the ranges are changed with it.
  EXPECT_FALSE(gui.ButtonTable[33].active);
  for (int n = 0; n < 10; ++n) {
    EXPECT_TRUE(gui.SliderTable[n].active) << "slider " << n;
  }
  EXPECT_FALSE(gui.SliderTable[10].active);
}

// The titles are compared in full, so a title cut to a fixed length fails; the one of window 0 has
// 46 characters.
TEST_F(MainScreenTest, WindowsKeepTheirWholeTitles) {
  EXPECT_EQ(gui.WindowTable[0].title, "MSX Emulator MS-DOS Launchpad 4.1 by Quillemot");
  EXPECT_EQ(gui.WindowTable[1].title, "First ROM-file");
  EXPECT_EQ(gui.WindowTable[2].title, "Second ROM-file");
  EXPECT_EQ(gui.ButtonTable[10].caption, "Exit Tolvex V4.1");
  // Escape and Enter belong to one button each, and a button without a key holds kNoHotkey.
  EXPECT_EQ(gui.ButtonTable[kExitButton].hotkey, kCharEscape);
  EXPECT_EQ(gui.ButtonTable[kLaunchButton].hotkey, kCharEnter);
  EXPECT_EQ(gui.ButtonTable[kEmulatorTypeButton].hotkey, kNoHotkey);
}

// Probes at the layout's own coordinates, so that a picture drawn a few pixels off cannot pass.
TEST_F(MainScreenTest, ControlsStandAtTheirPlaces) {
  struct Case {
    const char* what;
    int x, y;
    uint8_t colour;
  };
  const Case cases[] = {
      // Window 0: its outline at x 39 hides the logo tile beneath, which shows just left of it.
      {"logo left of window 0", 38, 125, 13},
      {"window 0 outline", 39, 125, 0},
      {"window 0 lit edge", 40, 125, 1},
      {"window 0 title strip", 43, 75, 10},
      {"window 0 shadow edge", 577, 200, 6},
      {"window 0 bottom outline", 300, 346, 0},
      // Button 9 spans x 305-570, y 324-338; its lit edges stop one short of the corners.
      {"button 9 top left", 305, 324, 1},
      {"button 9 top edge end", 569, 324, 1},
      {"button 9 top right corner", 570, 324, 4},
      {"button 9 right edge", 570, 325, 6},
      {"button 9 bottom right", 570, 338, 6},
      {"button 9 bottom left corner", 305, 338, 4},
      {"button 9 left edge", 305, 337, 1},
      // Slider 0's first value after MakeSlider draws the longer thumb, at 283-293.
      {"slider 0 track before thumb", 282, 192, 0},
      {"slider 0 thumb start", 283, 192, 1},
      {"slider 0 thumb end", 293, 192, 1},
      {"slider 0 track after thumb", 294, 192, 0},
      {"slider 0 thumb top", 288, 189, 1},
      {"slider 0 track above thumb", 288, 188, 0},
      // The logo where no window covers it.
      {"left tile row 0", 36 + 15, 0, 14},
      {"right tile row 0", 322 + 15, 0, 14},
      {"right tile row 6 on the last line", 322 + 1, 479, 8},
  };
  // EXPECT lets the loop go on after a miss, so one run lists every probe that is off.
  for (const Case& c : cases) {
    EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.what << " at " << c.x << ", " << c.y;
  }
}

TEST_F(MainScreenTest, LabelsAndValueTextsStandInWindowZero) {
  // The texts of the first drawing were cleared by Start; without this second drawing TextAt would
  // find nothing.
  DrawMainScreen(launcher);
  struct Case {
    int column, row;
    const char* text;
  };
  // Columns and rows are text cells of window 0: column 2, row 11 is the pixel (45 + 16, 90 + 99),
  // which is (61, 189). A text is found only by the exact place where it starts, so the percent
  // sign at column 46 has an entry of its own beside the 100 at column 43.
  const Case cases[] = {
      {2, 11, "Volume:"}, {34, 19, "VRAM pages:"}, {10, 11, "15"}, {43, 11, "Default"},  {43, 13, "100"},
      {46, 13, "%"},      {43, 15, "Default"},     {10, 19, "--"}, {48, 17, "4"},        {48, 19, "2"},
      {10, 13, "0"},      {10, 15, "0"},           {10, 17, "0"},  {34, 11, "IFreq  :"},
  };
  // TextAt searches from the newest text back, so a blank field drawn earlier at the same place
  // does not hide the value.
  for (const Case& c : cases) {
    EXPECT_EQ(TextAt(tests::MainCellX(c.column), tests::MainCellY(c.row)), c.text)
        << "column " << c.column << ", row " << c.row;
  }
}

// Everything is drawn in its order: the windows, the option buttons by their displays, the drive and exit
// buttons, the labels, the value texts (chorus before reverb) on their blank fields; the texts in
// LightColour show it.
TEST_F(MainScreenTest, DrawsInItsOrder) {
  DrawMainScreen(launcher);
  std::vector<std::string> lit;
  // The filter keeps the drawing order, so the list below can be compared entry by entry; texts in
  // other colours are left out.
  for (const tests::DrawnText& t : texts) {
    if (t.colour == 1) {
      lit.push_back(t.text);
    }
  }
  // The blank fields are wider than what they have to clear: four cells against the three digits
  // of 100, nine against the seven letters of Default.
  const std::string left(4, ' '), right(9, ' ');
  // In the last part each value follows its own blank field. The percent sign has no field of its
  // own: it comes straight after the CPU speed, as part of the same value.
  const std::vector<std::string> expected = {"MSX Emulator MS-DOS Launchpad 4.1 by Quillemot",
                                             "First ROM-file",
                                             "Second ROM-file",
                                             "Emulator type: MSX1",
                                             "Video: 320x200",
                                             "Chipset: VESA",
                                             "No VGA mode switches",
                                             "Sound: No sound",
                                             "Megaromtype: Default",
                                             "Save",
                                             "First rom-file:None",
                                             "Second rom-file:None",
                                             "Disk A image :None",
                                             "Disk B image :None",
                                             "MSX TapeImage: None",
                                             "Printer file: None",
                                             "Launch FMSX",
                                             "Verbose: Silent",
                                             "Scc: On",
                                             "FMPac: Off",
                                             "Joystick emulation: Off",
                                             "Swap buttons: Noswap",
                                             "Launch FMSX",
                                             "Emulate VDP scr.adj: Off",
                                             "Sound Log: None",
                                             "File:",
                                             "Name: Unknown",
                                             "Publisher: Unknown",
                                             "Info: Unknown",
                                             "File:",
                                             "Name: Unknown",
                                             "Publisher: Unknown",
                                             "Info: Unknown",
                                             "A",
                                             "B",
                                             "A",
                                             "B",
                                             "Exit Tolvex V4.1",
                                             "Volume:",
                                             "Reverb:",
                                             "Chorus:",
                                             "Stereo:",
                                             "SB Qlt:",
                                             "IFreq  :",
                                             "Cpu    :",
                                             "Uperiod:",
                                             "RAM pages:",
                                             "VRAM pages:",
                                             left,
                                             "15",
                                             left,
                                             "0",
                                             left,
                                             "0",
                                             right,
                                             "Default",
                                             right,
                                             "100",
                                             "%",
                                             right,
                                             "Default",
                                             left,
                                             "0",
                                             left,
                                             "--",
                                             left,
                                             "4",
                                             left,
                                             "2"};
  // The whole list is compared, so a text that is missing, added, repeated or moved fails, even
  // where every single text is right.
  EXPECT_EQ(lit, expected);
}

// Every element is defined again in place: the second drawing changes neither picture nor tables.
TEST_F(MainScreenTest, DrawingTwiceGivesTheSameScreen) {
  // Values other than the defaults are used because a second drawing that fell back to the
  // defaults would otherwise look the same.
  settings.FirstRomFile = "GAME.ROM";
  settings.CpuSpeed = 50;
  RebuildScreen(launcher);
  // The pixels are copied out, since the raster is drawn on again before they are compared; 640 *
  // 480 is the full screen.
  const std::vector<uint8_t> first(machine.Screen().Pixels(), machine.Screen().Pixels() + 640 * 480);
  const auto buttons = gui.ButtonTable;
  const auto windows = gui.WindowTable;
  std::vector<Slider> sliders(gui.SliderTable.begin(), gui.SliderTable.end());

  DrawMainScreen(launcher);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), machine.Screen().Pixels()));
  // The loop runs over the whole table and not just the buttons in use, so a second drawing that
  // filled a further slot is noticed too.
  for (int n = 0; n < kButtonCount; ++n) {
    const Button& a = buttons[n];
    const Button& b = gui.ButtonTable[n];
    EXPECT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.caption == b.caption &&
                a.active == b.active && a.window == b.window && a.hotkey == b.hotkey)
        << "button " << n;
  }
  for (int n = 0; n < kWindowCount; ++n) {
    EXPECT_EQ(windows[n].title, gui.WindowTable[n].title) << "window " << n;
    EXPECT_EQ(windows[n].x, gui.WindowTable[n].x) << "window " << n;
  }
  // The thumb's place and length are held apart from the value, so they are compared as well:
  // equal values alone would not show a thumb that had moved.
  for (int n = 0; n < kSliderCount; ++n) {
    const Slider& a = sliders[n];
    const Slider& b = gui.SliderTable[n];
    EXPECT_TRUE(a.value == b.value && a.thumb_x == b.thumb_x && a.thumb_length == b.thumb_length &&
                a.active == b.active)
        << "slider " << n;
  }
}

TEST_F(MainScreenTest, NothingShowsUnderTheDarkPalette) {
  // When all sixteen indices show one colour, no pixel can be told from its neighbour, whatever
  // index it holds.
  SetDarkPalette(gui);
  for (uint8_t i = 0; i < 16; ++i) {
    // The parentheses around Rgb6 are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(machine.Colours().Shown(i), (Rgb6{0, 0, 10})) << "index " << int(i);
  }
  SetWorkingPalette(gui);
  for (uint8_t i = 0; i < 16; ++i) {
    EXPECT_EQ(machine.Colours().Shown(i), kWorkingPalette[i]) << "index " << int(i);
  }
  // The logo's seven shades follow one rule: 8 + k is (10 + 5k, 5k, 17 + 5k).
  for (int k = 0; k < 7; ++k) {
    // Index 8, the bottom tiles, gives (10, 0, 17) and index 14, the top tiles, gives (40, 30,
    // 47), so the logo grows lighter from the bottom of the screen to the top.
    const Rgb6 shade = machine.Colours().Shown(static_cast<uint8_t>(8 + k));
    // The sums are int, and braces do not allow narrowing a value that is not constant, hence the
    // casts.
    EXPECT_EQ(shade, (Rgb6{static_cast<uint8_t>(10 + 5 * k), static_cast<uint8_t>(5 * k),
                           static_cast<uint8_t>(17 + 5 * k)}))
        << "k " << k;
  }
}

}  // namespace
}  // namespace tolvex

/*
 * Checks what the window calls put on a 640 by 480 screen, pixel by pixel, and what they report
 * about the pointer. A typical case starts its own StartedGui, opens a window at (kX, kY) and
 * compares probe points, given as offsets from that corner, with the colours expected there. Where
 * the screen is first filled with a background, pixels that must be left alone can be told from
 * painted ones. OpenWindow has to come before the calls that take a window number, because they
 * work from the table entry it fills.
 */
#include "gui/windows.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gui/input.h"
#include "tests/gui/colour_probes.h"
#include "tests/gui/started_gui.h"
#include "tests/gui/text_probe.h"

namespace tolvex {
namespace {

// A window of 10 columns and 3 rows: W = 80, H = 27.
constexpr int kX = 100, kY = 50, kW = 80, kH = 27;

// What a titled and an untitled frame have in common: the borders, the sunken text area.
const std::vector<Probe> kCommonProbes = {
    {kW + 10, kH + 22, Dark, "outline, bottom right"},
    {-1, kH + 22, Dark, "outline, bottom left"},
    {-1, kH + 23, Background, "below the outline"},
    {kW + 11, kH + 22, Background, "right of the outline"},
    {0, kH + 20, Light, "light left edge, last pixel"},
    {0, kH + 21, Background, "gap under the light left edge"},
    {1, kH + 21, Shadow, "shadow bottom edge, first pixel"},
    {kW + 9, kH + 21, Shadow, "shadow corner"},
    {kW + 9, 20, Shadow, "shadow right edge"},
    {1, 30, Face, "left border"},
    {2, 30, Face, "left border"},
    {kW + 7, 30, Face, "right border"},
    {kW + 8, 30, Face, "right border"},
    {20, kH + 19, Face, "bottom border"},
    {20, kH + 20, Face, "bottom border"},
    {3, 15, Shadow, "text area's shadow corner"},
    {3, kH + 17, Shadow, "text area's shadow left, last pixel"},
    {kW + 5, 15, Shadow, "text area's shadow top, last pixel"},
    {kW + 6, 16, Light, "text area's light right, first pixel"},
    {kW + 6, kH + 18, Light, "text area's light corner"},
    {4, kH + 18, Light, "text area's light bottom, last pixel"},
    {3, kH + 18, Face, "left of the light bottom"},
    {4, 16, Area, "text area, top left"},
    {kW + 5, kH + 17, Area, "text area, bottom right"},
};

// The outline runs from x - 1 to x + W + 10 and from y to y + H + 22, here columns 99 to 190 and
// rows 50 to 99. Where a light and a shadow edge would meet, the pixel belongs to neither: it is
// face at the top right (W + 9, 1) but still background at the bottom left (0, H + 21).
TEST(DrawWindowFrame, Titled) {
  StartedGui t;
  FillScreen(t.gui, kBackground);
  OpenWindow(t.gui, 1, 10, 3, kX, kY, "Title", kAreaColour);
  ExpectProbes(t, kX, kY, kCommonProbes);
  ExpectProbes(t, kX, kY,
               {
                   {-1, 0, Dark, "outline, top left"},
                   {kW + 10, 0, Dark, "outline, top right"},
                   {-1, -1, Background, "above the outline"},
                   {-2, 0, Background, "left of the outline"},
                   {0, 1, Light, "light top edge, first pixel"},
                   {kW + 8, 1, Light, "light top edge, last pixel"},
                   {kW + 9, 1, Face, "title bar corner, under neither edge"},
                   {kW + 9, 2, Shadow, "shadow right edge, first pixel"},
                   {0, 12, Light, "light left edge through the title bar"},
                   {3, 3, Face, "title strip (same colour as the face)"},
                   {kW + 6, 13, Face, "title strip, bottom right"},
               });
  // The title starts 8 pixels right of the corner and 5 below it, so its light copy begins at
  // (108, 55) and the dark one at (109, 56).
  ExpectShadowedText(t.machine.Screen(), "Title", kX + 8, kY + 5, t.gui.colours.LightColour,
                     t.gui.colours.DarkColour, t.gui.colours.FaceColour);
  // OpenWindow leaves LightColour as the current colour. Text written next takes it, since
  // WindowText draws in whatever colour is current.
  EXPECT_EQ(t.machine.Screen().Color(), t.gui.colours.LightColour);
}

// With the toolkit's colours the strip and the face look alike, so the strip's bounds can only be
// probed under the launcher's. It covers x + 3 to x + W + 6 and y + 3 to y + 13, which is 84 by 11
// pixels.
TEST(DrawWindowFrame, TitleStripInItsOwnColour) {
  StartedGui t(Scheme::Launcher);
  FillScreen(t.gui, kBackground);
  OpenWindow(t.gui, 1, 10, 3, kX, kY, "", kAreaColour);
  // The first window ends with its outline in row 99 and this one starts at row 150, so neither
  // paints over the other's probes.
  OpenWindow(t.gui, 2, 10, 3, kX, kY + 100, "T", kAreaColour);
  ExpectProbes(t, kX, kY + 100,
               {
                   {3, 3, Title, "strip, top left"},
                   {kW + 6, 13, Title, "strip, bottom right"},
                   {2, 3, Face, "left of the strip"},
                   {kW + 7, 13, Face, "right of the strip"},
                   {3, 14, Face, "below the strip"},
               });
  // An untitled window has no strip at all.
  ExpectProbes(t, kX, kY, {{3, 13, Face, "no strip without a title"}});
}

// Without a title only the top moves: the outline starts at y + 11 instead of y, while the bottom
// and the text area keep their offsets. That is why kCommonProbes holds for both kinds of frame,
// and why a row of text lands on the same pixels in either.
TEST(DrawWindowFrame, UntitledStartsElevenPixelsLower) {
  StartedGui t;
  FillScreen(t.gui, kBackground);
  OpenWindow(t.gui, 2, 10, 3, kX, kY, "", kAreaColour);
  ExpectProbes(t, kX, kY, kCommonProbes);
  ExpectProbes(t, kX, kY,
               {
                   {-1, 11, Dark, "outline, top left"},
                   {kW + 10, 11, Dark, "outline, top right"},
                   {-1, 10, Background, "above the outline"},
                   {20, 5, Background, "where a title bar would be"},
                   {-1, 12, Dark, "outline, left"},
                   {0, 12, Light, "light top edge, first pixel"},
                   {kW + 8, 12, Light, "light top edge, last pixel"},
                   {kW + 9, 12, Face, "top face corner"},
                   {kW + 9, 13, Shadow, "shadow right edge, first pixel"},
                   {20, 13, Face, "top face"},
                   {20, 15, Shadow, "text area's shadow top"},
               });
}

// A title keeps at most columns - 1 characters and at most 80: 10 columns keep 9, 1 column keeps
// none, and 100 columns would allow 99 but stop at 80. Zero columns is the exception, where all 12
// characters are stored.
TEST(OpenWindow, TitleFitsInOneColumnLessThanTheArea) {
  struct Case {
    uint16_t columns;
    std::string title;
    std::string stored;
  };
  const Case cases[] = {
      {10, "ABCDEFGHIJKL", "ABCDEFGHI"},
      {10, "ABCDEFGHI", "ABCDEFGHI"},
      {1, "AB", ""},
      {0, "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
      {100, std::string(90, 'x'), std::string(80, 'x')},
  };
  for (const Case& c : cases) {
    StartedGui t;
    // Only the stored title is looked at, so it does not matter that 100 columns from x = 20 need
    // 800 pixels and run past the right edge of the screen.
    OpenWindow(t.gui, 4, c.columns, 2, 20, 30, c.title, 0);
    EXPECT_EQ(t.gui.WindowTable[4].title, c.stored) << c.columns << " columns, \"" << c.title << "\"";
  }
}

TEST(OpenWindow, ShowsOnlyTheCutTitle) {
  StartedGui t;
  OpenWindow(t.gui, 4, 10, 2, kX, kY, "ABCDEFGHIJKL", 0);
  // The tenth letter would have its cell at x 180 to 187 and y 55 to 62. Its pixels are tested
  // only against the light colour, because the shadow of the ninth letter lies one pixel to the
  // right and may reach into column 180.
  const TextPixels tenth("J", kX + 8 + 8 * 9, kY + 5);
  for (int y = kY + 5; y < kY + 13; ++y) {
    for (int x = kX + 8 + 8 * 9; x < kX + 8 + 8 * 10; ++x) {
      if (tenth.Covers(x, y)) {
        EXPECT_NE(t.Pixel(x, y), t.gui.colours.LightColour) << "(" << x << ", " << y << ")";
      }
    }
  }
  ExpectShadowedText(t.machine.Screen(), "ABCDEFGHI", kX + 8, kY + 5, t.gui.colours.LightColour,
                     t.gui.colours.DarkColour, t.gui.colours.FaceColour);
}

// The frame paints the text area from (x + 4, y + 16) to (x + W + 5, y + H + 17). ClearWindow
// starts one row lower and ends one column sooner, here (104, 67) to (184, 94).
TEST(ClearWindow, FillsOneRowLowerAndOneColumnNarrowerThanTheFrame) {
  StartedGui t;
  OpenWindow(t.gui, 1, 10, 3, kX, kY, "T", kAreaColour);
  Raster& screen = t.machine.Screen();
  // Colour 14 covers the whole text area first. Without it the kept row and column would show the
  // area colour before and after, and could not be told from cleared ones.
  screen.SetFillStyle(kSolidFill, 14);
  screen.Bar(kX + 4, kY + 16, kX + kW + 5, kY + kH + 17);
  ClearWindow(t.gui, 1);
  ExpectProbes(t, kX, kY,
               {
                   {4, 17, Area, "cleared, top left"},
                   {kW + 4, kH + 17, Area, "cleared, bottom right"},
               });
  EXPECT_EQ(t.Pixel(kX + 4, kY + 16), 14) << "the row above is kept";
  EXPECT_EQ(t.Pixel(kX + kW + 5, kY + 20), 14) << "the column to the right is kept";
  EXPECT_EQ(screen.Color(), t.gui.colours.LightColour);
}

TEST(WindowText, BackgroundPaintsTheCellsBeforeTheText) {
  struct Case {
    int16_t background;
    uint8_t expected_cell;
  };
  // Minus one means no background, so the cells keep the area colour. 0 is a colour like the
  // others and is painted, so it cannot stand for "none".
  const Case cases[] = {{-1, kAreaColour}, {0, 0}, {12, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE("background " + std::to_string(c.background));
    StartedGui t;
    OpenWindow(t.gui, 1, 20, 4, kX, kY, "T", kAreaColour);
    // This has to follow OpenWindow, which would set the current colour back to LightColour.
    t.machine.Screen().SetColor(15);
    WindowText(t.gui, 1, 2, 1, "ab", c.background);
    // A cell is 8 by 9 pixels and the first one starts at (x + 5, y + 17). Column 2 of row 1
    // therefore begins at (121, 76), and two characters fill x 121 to 136 and y 76 to 84.
    const int cell_x = kX + 8 * 2 + 5, cell_y = kY + 9 + 17;
    EXPECT_EQ(t.Pixel(cell_x + 15, cell_y), c.expected_cell) << "top right of the two cells";
    EXPECT_EQ(t.Pixel(cell_x, cell_y + 8), c.expected_cell) << "bottom left of the two cells";
    EXPECT_EQ(t.Pixel(cell_x + 16, cell_y), kAreaColour) << "right of the cells";
    EXPECT_EQ(t.Pixel(cell_x - 1, cell_y), kAreaColour) << "left of the cells";
    EXPECT_EQ(t.Pixel(cell_x, cell_y + 9), kAreaColour) << "below the cells";
    // Glyphs sit one pixel below the top of their cell, so row 76 is background alone and the text
    // takes rows 77 to 84.
    const TextPixels text("ab", cell_x, cell_y + 1);
    for (int y = cell_y; y <= cell_y + 8; ++y) {
      for (int x = cell_x; x < cell_x + 16; ++x) {
        EXPECT_EQ(t.Pixel(x, y), text.Covers(x, y) ? 15 : c.expected_cell) << "(" << x << ", " << y << ")";
      }
    }
  }
}

TEST(WindowText, EmptyTextDrawsNothingNotEvenTheBackground) {
  StartedGui t;
  OpenWindow(t.gui, 1, 20, 4, kX, kY, "T", kAreaColour);
  // The whole screen is compared, not just the first cell, so a stray pixel outside the window
  // counts as well.
  const Image before = t.machine.Screen().GetImage(0, 0, 639, 479);
  WindowText(t.gui, 1, 0, 0, "", 0);
  EXPECT_EQ(t.machine.Screen().GetImage(0, 0, 639, 479).pixels, before.pixels);
}

TEST(WindowNumber, WritesTheShortestDecimal) {
  struct Case {
    int32_t value;
    const char* text;
  };
  // INT32_MIN has no positive counterpart in 32 bits, so its digits cannot be had by simply
  // negating it. Its text is also the longest at 11 characters; from column 3 it ends in column
  // 13, well inside the 40 columns.
  const Case cases[] = {
      {-5, "-5"}, {0, "0"}, {700, "700"}, {INT32_MIN, "-2147483648"}, {INT32_MAX, "2147483647"}};
  for (const Case& c : cases) {
    // Two machines draw the same thing, one from the number and one from its text. Equal images
    // then mean the same digits, place and background, without any cell position being worked out
    // here.
    StartedGui by_number, by_text;
    for (StartedGui* t : {&by_number, &by_text}) {
      OpenWindow(t->gui, 0, 40, 3, 10, 10, "", kAreaColour);
      t->machine.Screen().SetColor(15);
    }
    WindowNumber(by_number.gui, 0, 3, 1, c.value, 2);
    WindowText(by_text.gui, 0, 3, 1, c.text, 2);
    EXPECT_EQ(by_number.machine.Screen().GetImage(0, 0, 639, 479).pixels,
              by_text.machine.Screen().GetImage(0, 0, 639, 479).pixels)
        << c.value;
  }
  // Agreement with WindowText does not show how many cells are painted, so that is checked once
  // directly. "-5" from column 3 fills x 39 to 54, and x 55 must keep the area colour. The probes
  // lie in the row above the glyphs, where no character can cover them.
  StartedGui t;
  OpenWindow(t.gui, 0, 40, 3, 10, 10, "", kAreaColour);
  WindowNumber(t.gui, 0, 3, 1, -5, 2);
  const int cell_x = 10 + 8 * 3 + 5, cell_y = 10 + 9 + 17;
  EXPECT_EQ(t.Pixel(cell_x + 15, cell_y), 2) << "two cells painted";
  EXPECT_EQ(t.Pixel(cell_x + 16, cell_y), kAreaColour) << "and no third";
}

// In a titled window the row changes between y + 24 and y + 25 and again between y + 33 and y +
// 34, nine pixels apart. Without a title everything comes two pixels later: the accepted range y +
// 20 to y + 41 becomes y + 22 to y + 43. Outside the range the result is -1, as it is for a
// pointer left of x + 4 or right of x + W + 4.
TEST(WindowRowAtPointer, RowsByTheCellsMiddle) {
  struct Case {
    bool titled;
    int dx, dy;
    int16_t row;
  };
  // 10 columns, 3 rows: W = 80, H = 27.
  const Case cases[] = {
      {true, 4, 19, -1},        {true, 4, 20, 0},      {true, 40, 24, 0},      {true, 40, 25, 1},
      {true, 40, 33, 1},        {true, 40, 34, 2},     {true, 40, kH + 14, 2}, {true, 40, kH + 15, -1},
      {true, 3, 25, -1},        {true, kW + 4, 25, 1}, {true, kW + 5, 25, -1}, {false, 40, 21, -1},
      {false, 40, 22, 0},       {false, 40, 26, 0},    {false, 40, 27, 1},     {false, 40, kH + 16, 2},
      {false, 40, kH + 17, -1},
  };
  for (const Case& c : cases) {
    StartedGui t;
    OpenWindow(t.gui, 6, 10, 3, kX, kY, c.titled ? "T" : "", 0);
    // The pointer is placed by writing its screen coordinates straight into the Gui; the function
    // takes the window's corner into account itself.
    t.gui.MouseX = static_cast<uint16_t>(kX + c.dx);
    t.gui.MouseY = static_cast<uint16_t>(kY + c.dy);
    EXPECT_EQ(WindowRowAtPointer(t.gui, 6), c.row)
        << (c.titled ? "titled" : "untitled") << " window, pointer at x+" << c.dx << ", y+" << c.dy;
  }
}

// The column is the distance from x + 4 divided by 8: x + 11 is still 0, x + 20 gives 16 / 8 = 2,
// and x + W + 3 gives 79 / 8 = 9, the last of the ten. One pixel further is already -1, although
// WindowRowAtPointer still accepts it. Vertically y + 17 to y + 44 counts, with or without a
// title.
TEST(WindowColumnAtPointer, EightPixelColumnsWhateverTheTitle) {
  struct Case {
    int dx, dy;
    int16_t column;
  };
  const Case cases[] = {
      {3, 20, -1},      {4, 20, 0},   {11, 20, 0}, {12, 20, 1},      {kW + 3, 20, 9},
      {kW + 4, 20, -1}, {20, 16, -1}, {20, 17, 2}, {20, kH + 17, 2}, {20, kH + 18, -1},
  };
  for (const bool titled : {true, false}) {
    for (const Case& c : cases) {
      StartedGui t;
      OpenWindow(t.gui, 6, 10, 3, kX, kY, titled ? "T" : "", 0);
      t.gui.MouseX = static_cast<uint16_t>(kX + c.dx);
      t.gui.MouseY = static_cast<uint16_t>(kY + c.dy);
      EXPECT_EQ(WindowColumnAtPointer(t.gui, 6), c.column)
          << (titled ? "titled" : "untitled") << " window, pointer at x+" << c.dx << ", y+" << c.dy;
    }
  }
}

// Both kinds leave the top right and bottom left corners out of their edges, but the fill treats
// these corners differently. A raised box is filled with the face colour over its full 41 by 21
// pixels, corners included. A sunken one is filled dark from (1, 1) to (39, 19) only, so the two
// corners keep the background.
TEST(DrawBevelBox, RaisedAndSunken) {
  struct Case {
    Raised raised;
    Filled fill;
    std::vector<Probe> probes;
  };
  // A box from (0, 0) to (40, 20) relative to its corner.
  const Case cases[] = {
      {Raised::Yes,
       Filled::Yes,
       {{0, 0, Light, "top left"},
        {39, 0, Light, "top edge, last pixel"},
        {40, 0, Face, "top right corner, under neither edge"},
        {40, 1, Shadow, "right edge, first pixel"},
        {0, 19, Light, "left edge, last pixel"},
        {0, 20, Face, "bottom left corner, under neither edge"},
        {1, 20, Shadow, "bottom edge, first pixel"},
        {40, 20, Shadow, "bottom right"},
        {20, 10, Face, "inside"},
        {41, 10, Background, "right of the box"}}},
      {Raised::Yes, Filled::No, {{20, 10, Background, "inside, unfilled"}, {40, 0, Background, "corner"}}},
      {Raised::No,
       Filled::Yes,
       {{0, 0, Shadow, "top left"},
        {39, 0, Shadow, "top edge, last pixel"},
        {40, 0, Background, "top right corner, not painted"},
        {40, 1, Light, "right edge, first pixel"},
        {0, 19, Shadow, "left edge, last pixel"},
        {0, 20, Background, "bottom left corner, not painted"},
        {1, 20, Light, "bottom edge, first pixel"},
        {40, 20, Light, "bottom right"},
        {1, 1, Dark, "inside, top left"},
        {39, 19, Dark, "inside, bottom right"}}},
      {Raised::No, Filled::No, {{20, 10, Background, "inside, unfilled"}, {0, 0, Shadow, "top left"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.raised == Raised::Yes ? "raised" : "sunken") +
                 (c.fill == Filled::Yes ? ", filled" : ", not filled"));
    StartedGui t;
    FillScreen(t.gui, kBackground);
    // With kNoWindow the coordinates are those of the screen, and both end points belong to the
    // box.
    DrawBevelBox(t.gui, 300, 200, 340, 220, c.raised, c.fill, kNoWindow);
    ExpectProbes(t, 300, 200, c.probes);
    EXPECT_EQ(t.machine.Screen().Color(), t.gui.colours.LightColour);
  }
}

TEST(DrawBevelBox, RelativeToAWindowAddsOnlyItsCorner) {
  StartedGui t;
  OpenWindow(t.gui, 3, 30, 10, 200, 100, "W", 0);
  // Wiping the screen removes the window's picture but not its table entry, and the entry is what
  // places the box: (10, 20) plus the corner (200, 100) is (210, 120). The 5 and 17 pixels that
  // WindowText adds to reach its first cell are not added here.
  FillScreen(t.gui, kBackground);
  DrawBevelBox(t.gui, 10, 20, 50, 40, Raised::Yes, Filled::Yes, 3);
  ExpectProbes(t, 210, 120,
               {{0, 0, Light, "top left"}, {-1, 0, Background, "left of it"}, {40, 20, Shadow, "end"}});
}

TEST(FlashBackground, ShowsTheColourThenTheDarkOneAgain) {
  struct Case {
    uint8_t dark;
    uint8_t flash;
  };
  const Case cases[] = {{0, 2}, {0, 0}, {6, 2}, {9, 15}};
  for (const Case& c : cases) {
    StartedGui t;
    // DarkColour changes after the gui has started, so the colour put back has to follow its value
    // at the call.
    t.gui.colours.DarkColour = c.dark;
    const uint64_t start = t.machine.NowMs();
    FlashBackground(t.gui, c.flash);
    EXPECT_EQ(t.machine.NowMs() - start, 100u);
    // Colour 0 must end up showing the dark colour's own DAC value. With dark 6 and flash 2,
    // neither a leftover flash nor a return to plain colour 0 would do.
    EXPECT_EQ(t.machine.Colours().Shown(0), t.machine.Colours().Dac(VgaColours::DefaultRegister(c.dark)))
        << "dark " << int{c.dark} << ", flash " << int{c.flash};
  }
}

TEST(SaveArea, RestoreGivesBackEveryPixel) {
  StartedGui t;
  Raster& screen = t.machine.Screen();
  // The scattered pixels run through all 16 colours and the bar adds a solid block, so a shifted
  // row or a lost colour bit is likely to show up as a mismatch.
  for (int i = 0; i < 200; ++i) {
    screen.PutPixel((i * 37) % 640, (i * 91) % 480, static_cast<uint8_t>(i % 16));
  }
  screen.SetFillStyle(kSolidFill, 7);
  screen.Bar(100, 100, 180, 150);
  const Image before = screen.GetImage(0, 0, 639, 479);
  // Both corners are part of the area: x 90 to 200 and y 95 to 160 make 111 by 66 pixels.
  SaveArea(t.gui, 19, 90, 95, 200, 160);
  EXPECT_EQ(t.gui.SaveSlots[19].size, screen.ImageSize(90, 95, 200, 160));
  FillScreen(t.gui, 3);
  OpenWindow(t.gui, 0, 10, 3, 95, 95, "Over", 2);
  RestoreArea(t.gui, 19, 90, 95);
  const Image after = screen.GetImage(90, 95, 200, 160);
  for (int y = 95; y <= 160; ++y) {
    for (int x = 90; x <= 200; ++x) {
      // The earlier image holds the full screen at 640 pixels a row, so it is indexed by screen
      // position, not by position within the area.
      ASSERT_EQ(screen.GetPixel(x, y), before.pixels[y * 640 + x]) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(after.width, 111);
  // Column 89 lies just left of the area and also left of the window opened at x = 95, so only the
  // fill colour 3 can be there.
  EXPECT_EQ(screen.GetPixel(89, 95), 3) << "nothing outside the area";
  EXPECT_FALSE(t.gui.SaveSlots[19].buffer.has_value()) << "the buffer is released";
}

TEST(SaveArea, RestoreElsewhereAndOnAnEmptySlot) {
  StartedGui t;
  Raster& screen = t.machine.Screen();
  screen.PutPixel(10, 10, 5);
  screen.PutPixel(12, 11, 6);
  SaveArea(t.gui, 0, 10, 10, 12, 11);
  // The target is given at the restore, not remembered from the save: the 3 by 2 block goes to
  // (300, 200), and its last pixel moves from (12, 11) to (302, 201).
  RestoreArea(t.gui, 0, 300, 200);
  EXPECT_EQ(t.Pixel(300, 200), 5);
  EXPECT_EQ(t.Pixel(302, 201), 6);
  const Image before = screen.GetImage(0, 0, 639, 479);
  // The first restore used up slot 0. Had it kept the block, a 5 would now appear at (0, 0).
  RestoreArea(t.gui, 0, 0, 0);
  EXPECT_EQ(screen.GetImage(0, 0, 639, 479).pixels, before.pixels) << "an empty slot puts nothing back";
}

}  // namespace
}  // namespace tolvex

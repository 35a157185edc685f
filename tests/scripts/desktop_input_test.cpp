// Input from the desktop through the real launcher: text typed beyond ASCII, the clipboard and the primary
// selection pasted into its fields, and the file selector moved with the wheel, End and Home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scripts/scenario.h"
#include "tools/pc_font/psf_font.h"

namespace tolvex {
namespace {

using tests::ButtonPlace;
using tests::CaptionsOf;
using tests::LogLine;
using tests::PixelOf;
using tests::Scenario;
using tests::ScenarioRun;
using tests::TextsAt;

// The glyph of a byte as the font the build took it from has it.
EightRows FontSourceGlyph(uint8_t byte) {
  const auto font = ReadPsfFile(TOLVEX_PC_FONT);
  if (!std::holds_alternative<PsfFont>(font)) {
    ADD_FAILURE() << std::get<PsfError>(font).message;
    return {};
  }
  const auto glyphs = Cp437UpperGlyphs(std::get<PsfFont>(font));
  if (!std::holds_alternative<std::array<EightRows, 128>>(glyphs)) {
    ADD_FAILURE() << std::get<PsfError>(glyphs).message;
    return {};
  }
  return std::get<std::array<EightRows, 128>>(glyphs)[byte - 128];
}

bool Set(const EightRows& glyph, int column, int row) {
  return column >= 0 && row >= 0 && column < 8 && row < 8 && (glyph[row] & (0x80 >> column)) != 0;
}

// The first difference between character k of a logged text, drawn in the lit colour over its shadow in
// colour 0 a pixel down and right, and the glyph; empty when they agree.
std::string GlyphDifference(const PalettePicture& shot, const LogLine& lit, std::size_t k,
                            const EightRows& glyph) {
  const int left = lit.x + 8 * static_cast<int>(k);
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      const uint8_t got = PixelOf(shot, left + column, lit.y + row);
      const bool shadow = Set(glyph, column - 1, row - 1);
      const bool ink = Set(glyph, column, row);
      if ((ink && got != lit.colour) || (!ink && shadow && got != 0) ||
          (!ink && !shadow && got == lit.colour)) {
        return "pixel " + std::to_string(column) + ", " + std::to_string(row) + " of the cell is colour " +
               std::to_string(got);
      }
    }
  }
  return "";
}

TEST(DesktopInput, TypedAndPastedTextIsStoredAsCodePage437AndCutToItsField) {
  Scenario scenario;
  const ScenarioRun run = scenario.Run("typed_and_pasted");
  EXPECT_EQ(run.code, 0) << run.err;

  // e acute, typed at the desktop, is byte 130 in the option file and on the screen.
  const std::string printer = "Caf\x82.prn";
  EXPECT_NE(scenario.Read("FMSX.CFG").find("-printer " + printer + "\r\n"), std::string::npos)
      << scenario.Read("FMSX.CFG");
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{305, 165, 32}),
            (std::vector<std::string>{"Printer file: None", "Printer file: " + printer}));
  const LogLine* caption = nullptr;
  for (const LogLine& line : run.log) {
    if (line.text == "Printer file: " + printer && line.colour == 1) {
      caption = &line;
    }
  }
  ASSERT_NE(caption, nullptr);
  const PalettePicture shot = scenario.Shot("printer.png");
  const std::size_t at = std::string("Printer file: Caf").size();
  EXPECT_EQ(GlyphDifference(shot, *caption, at, FontSourceGlyph(0x82)), "") << "the e acute";

  // Pasted: the clipboard cut to the name's 30, the publisher without its tab and cut to 15, the notes
  // from the primary selection.
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{44, 380, 31}),
            (std::vector<std::string>{"Name: Unknown", "Penguin Adventure: the Deluxe "}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{44, 395, 31}),
            (std::vector<std::string>{"Publisher: Unknown", "Publisher:Konami Industry"}));
  EXPECT_EQ(CaptionsOf(run.log, ButtonPlace{44, 410, 31}),
            (std::vector<std::string>{"Info: Unknown", "Info:1986 Konami"}));
}

// The list holds the drive C: and GAME10.ROM to GAME49.ROM, 41 entries in 25 rows. The name line (at
// 189, 398) shows each selection and the first list row (at 189, 142) the top entry.
TEST(DesktopInput, TheSelectorMovesWithTheWheelEndAndHome) {
  Scenario scenario;
  for (int i = 10; i < 50; ++i) {
    scenario.Write("GAME" + std::to_string(i) + ".ROM", "x");
  }
  const ScenarioRun run = scenario.Run("selector_wheel_keys");
  EXPECT_EQ(run.code, 0) << run.err;
  // Two notches: six entries on, the highlight kept in row 0 while the list moves under it; End: the last
  // entry in the last row; Home: the first; a notch up at the first does nothing; one down, three on.
  EXPECT_EQ(TextsAt(run.log, 189, 398),
            (std::vector<std::string>{"C:\\", "GAME15.ROM", "GAME49.ROM", "C:\\", "GAME12.ROM"}));
  std::vector<std::string> tops;
  for (const std::string& row : TextsAt(run.log, 189, 142)) {
    if (tops.empty() || tops.back() != row) {
      tops.push_back(row);
    }
  }
  EXPECT_EQ(tops, (std::vector<std::string>{"  C:                  ", "GAME15  .ROM 1        ",
                                            "GAME25  .ROM 1        ",
                                            "  C:                  ", "GAME12  .ROM 1        "}));
}

}  // namespace
}  // namespace tolvex

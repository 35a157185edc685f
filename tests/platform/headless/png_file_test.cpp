/*
 * Checks the writing and reading of palette PNG files, first with a small picture made by hand and
 * then with screenshots of a headless machine. Pictures go out through the writer and come back
 * through the reader, so most tests judge the two together. Inconsistent pictures must be refused
 * without leaving a file, and damaged files must read as nothing. The screenshot tests compare
 * pixels with the framebuffer and the palette with the colours shown at that moment.
 */
#include "platform/headless/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/headless/headless_machine.h"
#include "tests/temp_folder.h"

namespace tolvex {
namespace {

class PngFileTest : public testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  tests::TempFolder temp_;
  // Bound to the folder held by temp_, so it has to be declared after it: members are initialised
  // in order of declaration.
  const std::filesystem::path& folder_ = temp_.path();
};

// Six indices for 3 by 2 pixels, with the first and last of the 16 entries among them. The other
// tests start from this valid picture and change one thing.
PalettePicture SmallPicture() {
  PalettePicture picture;
  picture.width = 3;
  picture.height = 2;
  for (uint8_t i = 0; i < 16; ++i) {
    picture.palette.push_back(Rgb8{static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i), 7});
  }
  picture.indices = {0, 1, 15, 9, 9, 4};
  return picture;
}

TEST_F(PngFileTest, APictureReadsBackAsWritten) {
  const PalettePicture picture = SmallPicture();
  ASSERT_TRUE(WritePalettePng(PathOf("small.png"), picture));
  const std::optional<PngContents> read = ReadPng(PathOf("small.png"));
  ASSERT_TRUE(read.has_value());
  // Sixteen colours would fit in four bits, but the writer is expected to use a whole byte for
  // each pixel.
  EXPECT_EQ(read->bit_depth, 8);
  EXPECT_EQ(read->colour_type, kPngColourTypePalette);
  EXPECT_EQ(read->picture.width, 3);
  EXPECT_EQ(read->picture.height, 2);
  EXPECT_EQ(read->picture.palette, picture.palette);
  EXPECT_EQ(read->picture.indices, picture.indices);
  EXPECT_TRUE(read->picture.palette_alpha.empty());
}

TEST_F(PngFileTest, OpacitiesOfTheFirstEntriesReadBackAsWritten) {
  PalettePicture picture = SmallPicture();
  // Four opacities for 16 entries: the short list must come back as it is, not filled up to the
  // size of the palette.
  picture.palette_alpha = {0, 128, 255, 7};
  ASSERT_TRUE(WritePalettePng(PathOf("clear.png"), picture));
  const std::optional<PngContents> read = ReadPng(PathOf("clear.png"));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->picture.palette_alpha, picture.palette_alpha);
  EXPECT_EQ(read->picture.indices, picture.indices);
}

TEST_F(PngFileTest, AnInconsistentPictureIsRefusedAndNoFileMade) {
  struct Case {
    const char* what;
    void (*spoil)(PalettePicture&);
  };
  // The limits are passed by one where that is possible: 257 entries are more than a byte can
  // index, five indices are too few for six pixels, and 17 opacities exceed the 16 entries.
  const Case cases[] = {
      {"no width", [](PalettePicture& p) { p.width = 0; }},
      {"negative height", [](PalettePicture& p) { p.height = -2; }},
      {"no palette", [](PalettePicture& p) { p.palette.clear(); }},
      {"257 palette entries", [](PalettePicture& p) { p.palette.resize(257); }},
      {"a pixel short", [](PalettePicture& p) { p.indices.pop_back(); }},
      {"more opacities than entries", [](PalettePicture& p) { p.palette_alpha.assign(17, 255); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PalettePicture picture = SmallPicture();
    c.spoil(picture);
    EXPECT_FALSE(WritePalettePng(PathOf("spoilt.png"), picture));
    EXPECT_FALSE(std::filesystem::exists(PathOf("spoilt.png")));
  }
}

TEST_F(PngFileTest, AFileThatCantBeMadeIsAFailure) {
  EXPECT_FALSE(WritePalettePng(PathOf("no/such/folder.png"), SmallPicture()));
}

TEST_F(PngFileTest, WhatIsNoWholePngReadsAsNothing) {
  ASSERT_TRUE(WritePalettePng(PathOf("whole.png"), SmallPicture()));
  std::ifstream whole_file(PathOf("whole.png"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string whole((std::istreambuf_iterator<char>(whole_file)), std::istreambuf_iterator<char>());
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The signature takes 8 bytes. The last 12 are the closing IEND chunk, with length, type and
  // checksum but no data, so the last case holds all the pixels and must still be refused.
  const Case cases[] = {
      {"empty", ""},
      {"text", "this is not a picture\n"},
      {"the signature alone", whole.substr(0, 8)},
      {"cut in the middle", whole.substr(0, whole.size() / 2)},
      {"cut before the end", whole.substr(0, whole.size() - 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // ReadPng opens the file. Opening it again also empties what the previous case wrote.
    std::ofstream(PathOf("bad.png"), std::ios::binary) << c.bytes;
    EXPECT_FALSE(ReadPng(PathOf("bad.png")).has_value());
  }
  EXPECT_FALSE(ReadPng(PathOf("missing.png")).has_value());
}

TEST_F(PngFileTest, AScreenshotIsTheFramebufferAsIndices) {
  HeadlessMachine machine{MachineSetup{}};
  ASSERT_TRUE(machine.InitGraph());
  machine.Screen().SetFillStyle(kSolidFill, 12);
  machine.Screen().Bar(0, 0, 639, 0);
  machine.Screen().Bar(600, 470, 639, 479);
  machine.Screen().PutPixel(5, 300, 7);
  // The pointer is visible and sits on the pixel at 5,300, so it would show in the indices if the
  // screenshot were taken from the composed frame.
  machine.ShowPointer();
  machine.Mouse().MoveTo(5, 300);
  ASSERT_TRUE(machine.SaveScreenshot(PathOf("screen.png")));

  const std::optional<PngContents> read = ReadPng(PathOf("screen.png"));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->bit_depth, 8);
  EXPECT_EQ(read->colour_type, kPngColourTypePalette);
  ASSERT_EQ(read->picture.width, 640);
  ASSERT_EQ(read->picture.height, 480);
  EXPECT_EQ(read->picture.palette.size(), 16u);
  const std::vector<uint8_t> framebuffer(machine.Screen().Pixels(), machine.Screen().Pixels() + 640 * 480);
  EXPECT_EQ(read->picture.indices, framebuffer);
  // The pointer over the pixel leaves no trace in the picture.
  EXPECT_EQ(read->picture.indices[300 * 640 + 5], 7);
  EXPECT_EQ(read->picture.indices[301 * 640 + 6], 0);
}

TEST_F(PngFileTest, AScreenshotsPaletteWidensSixBitsToEight) {
  struct Case {
    uint8_t six_bits;
    uint8_t eight_bits;
  };
  // Each value is multiplied by four and its top two bits are added: 15 gives 60 + 0, 16 gives 64
  // + 1 and 62 gives 248 + 3. The pair 15 and 16 catches a missing addition.
  const Case cases[] = {{0, 0}, {1, 4}, {15, 60}, {16, 65}, {32, 130}, {42, 170}, {62, 251}, {63, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE("DAC value " + std::to_string(c.six_bits));
    HeadlessMachine machine{MachineSetup{}};
    ASSERT_TRUE(machine.InitGraph());
    machine.Colours().WriteDac(1, Rgb6{c.six_bits, 0, 63});
    ASSERT_TRUE(machine.SaveScreenshot(PathOf("palette.png")));
    const std::optional<PngContents> read = ReadPng(PathOf("palette.png"));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->picture.palette.size(), 16u);
    EXPECT_EQ(read->picture.palette[1], (Rgb8{c.eight_bits, 0, 255}));
  }
}

// The palette holds the colour an index shows through the attribute map, not the DAC register of the same
// number.
TEST_F(PngFileTest, AScreenshotsPaletteIsWhatEachIndexShowsNow) {
  HeadlessMachine machine{MachineSetup{}};
  ASSERT_TRUE(machine.InitGraph());
  machine.Colours().WriteDac(20, Rgb6{10, 20, 30});
  // Register 6 is made white as a decoy. Index 6 shows register 20, so its entry must be 40, 81,
  // 121, widened from 10, 20, 30.
  machine.Colours().WriteDac(6, Rgb6{63, 63, 63});
  machine.Colours().WriteDac(57, Rgb6{1, 2, 3});
  // Index 0 now shows register 4, whose red of 42 widens to 170.
  machine.Colours().SetBkColor(4);
  ASSERT_TRUE(machine.SaveScreenshot(PathOf("shown.png")));
  const std::optional<PngContents> read = ReadPng(PathOf("shown.png"));
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->picture.palette.size(), 16u);
  EXPECT_EQ(read->picture.palette[0], (Rgb8{170, 0, 0}));  // register 4, the standard red
  EXPECT_EQ(read->picture.palette[6], (Rgb8{40, 81, 121}));
  EXPECT_EQ(read->picture.palette[9], (Rgb8{4, 8, 12}));
  EXPECT_EQ(read->picture.palette[15], (Rgb8{255, 255, 255}));
}

}  // namespace
}  // namespace tolvex

// The end-to-end comparison's own reliability: a reader or scaler that got a window wrong would let the
// window tests pass on a wrong screen, or fail them on a right one.
#include "tests/e2e/window_picture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvex::e2e {
namespace {

// What goes into a synthetic xwd dump; the defaults are what xwd writes for a 24-bit Xvfb window.
struct DumpLayout {
  // These values repeat the reader's own constants, which its source file keeps to itself. A case
  // changes single fields and leaves the rest readable.
  uint32_t version = 7;
  uint32_t format = 2;
  uint32_t visual_class = 4;
  uint32_t bits_per_pixel = 32;
  uint32_t byte_order = 0;  // 0 least significant byte first
  uint32_t red_mask = 0xff0000, green_mask = 0x00ff00, blue_mask = 0x0000ff;
  uint32_t colour_entries = 0;
  std::string window_name = "Tolvex";  // xwd puts it after the header proper and counts it in header_size
  uint32_t line_padding = 0;           // bytes after each row's pixels
};

// Header words go out most significant byte first whatever byte_order says: 107 becomes 00 00 00
// 6b.
void PutWord(std::string& out, uint32_t word) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<char>(word >> shift));
  }
}

// The reverse of ReadXwd: header, name with its terminator, colour entries, then the rows with
// their padding. The masks must not be zero, and the picture's values must stay within 0xffffff
// because red is taken without a mask.
std::string MakeDump(const RgbPicture& picture, const DumpLayout& layout) {
  const uint32_t pixel_bytes = layout.bits_per_pixel / 8;
  const uint32_t line_bytes = picture.width * pixel_bytes + layout.line_padding;
  // The position in this array is the word index ReadXwd looks up, so entries must not be moved or
  // left out. The first counts the 25 words, the name and its terminator: 100 + 6 + 1 = 107 for
  // "Tolvex".
  const uint32_t fields[25] = {static_cast<uint32_t>(100 + layout.window_name.size() + 1),
                               layout.version,
                               layout.format,
                               24,
                               static_cast<uint32_t>(picture.width),
                               static_cast<uint32_t>(picture.height),
                               0,
                               layout.byte_order,
                               32,
                               layout.byte_order,
                               32,
                               layout.bits_per_pixel,
                               line_bytes,
                               layout.visual_class,
                               layout.red_mask,
                               layout.green_mask,
                               layout.blue_mask,
                               8,
                               256,
                               layout.colour_entries,
                               static_cast<uint32_t>(picture.width),
                               static_cast<uint32_t>(picture.height),
                               0,
                               0,
                               0};
  std::string dump;
  for (const uint32_t field : fields) {
    PutWord(dump, field);
  }
  dump += layout.window_name;
  dump.push_back('\0');
  // The filler is not zero, so a reader that skips too little takes it for visible pixels.
  dump.append(layout.colour_entries * 12, '\x55');
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t rgb = picture.At(x, y);
      const uint32_t r = rgb >> 16, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
      // Moves an eight-bit value up to its mask's lowest set bit: 0x28 under 0xff0000 becomes
      // 0x280000. A zero mask would keep the loop from ending.
      auto place = [](uint32_t value, uint32_t mask) {
        int shift = 0;
        while (((mask >> shift) & 1) == 0) {
          ++shift;
        }
        return (value << shift) & mask;
      };
      // The byte that no colour uses is set to ff in 32-bit pixels, so a reader that lets it
      // through gives a wrong colour.
      const uint32_t pixel = place(r, layout.red_mask) | place(g, layout.green_mask) |
                             place(b, layout.blue_mask) | (pixel_bytes == 4 ? 0xff000000u : 0);
      for (uint32_t i = 0; i < pixel_bytes; ++i) {
        // For four bytes the shifts run 0, 8, 16, 24 with the least significant first and 24, 16,
        // 8, 0 otherwise; for three bytes the latter is 16, 8, 0.
        const int shift = layout.byte_order == 0 ? 8 * i : 8 * (pixel_bytes - 1 - i);
        dump.push_back(static_cast<char>(pixel >> shift));
      }
    }
    // The last row is padded too, since the reader expects line_bytes for each row.
    dump.append(layout.line_padding, '\0');
  }
  return dump;
}

RgbPicture Filled(int width, int height, uint32_t rgb) {
  return RgbPicture{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height, rgb)};
}

// Nothing checks the coordinates; they must lie inside the picture.
void Set(RgbPicture& picture, int x, int y, uint32_t rgb) {
  picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = rgb;
}

// A small picture with a different colour in every pixel, so a swapped channel or a shifted row shows.
RgbPicture Gradient(int width, int height) {
  RgbPicture picture = Filled(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Holds for x up to 6 and y up to 5; beyond that 40 * x or 50 * y passes 255 and spills into
      // the next channel. Pixel 4,3 is 0xa09607.
      Set(picture, x, y, static_cast<uint32_t>(x * 40) << 16 | static_cast<uint32_t>(y * 50) << 8 | (x + y));
    }
  }
  return picture;
}

// One picture is written in several layouts and must come back the same from each, so the expected
// pixels never depend on the layout.
TEST(ReadXwd, ReadsTheLayoutsXwdWrites) {
  struct Case {
    const char* what;
    DumpLayout layout;
  };
  DumpLayout msb_first;
  msb_first.byte_order = 1;
  DumpLayout packed;
  packed.bits_per_pixel = 24;
  DumpLayout padded;
  // Moves the pixels and spreads the rows at once: the name makes the header 100 + 20 + 1 = 121
  // bytes, three entries add 36, so pixels start at 157 and rows of 5 pixels take 20 + 8 = 28
  // bytes.
  padded.line_padding = 8;
  padded.colour_entries = 3;
  padded.window_name = "a longer window name";
  // Only red and blue trade places in the dump; reading through the masks must undo that.
  DumpLayout bgr;
  bgr.red_mask = 0x0000ff;
  bgr.blue_mask = 0xff0000;
  const Case cases[] = {
      {"32 bits, least significant byte first", DumpLayout{}},
      {"32 bits, most significant byte first", msb_first},
      {"24 bits", packed},
      {"padded rows, colour entries and a long name before the pixels", padded},
      {"blue in the high byte", bgr},
  };
  // Unequal sides, so that mixing up width and height would show.
  const RgbPicture picture = Gradient(5, 4);
  for (const Case& c : cases) {
    std::string error;
    const std::optional<RgbPicture> read = ReadXwd(MakeDump(picture, c.layout), error);
    ASSERT_TRUE(read.has_value()) << c.what << ": " << error;
    EXPECT_EQ(read->width, 5) << c.what;
    EXPECT_EQ(read->height, 4) << c.what;
    EXPECT_EQ(read->pixels, picture.pixels) << c.what;
  }
}

// Each case breaks one rule and leaves the others intact. The expected piece of the error text
// shows that the dump was refused for that reason and not for another.
TEST(ReadXwd, RefusesWhatItCannotRead) {
  struct Case {
    const char* what;
    DumpLayout layout;
    std::size_t keep_bytes;  // of the dump; 0 for all of it
    const char* error_has;
  };
  DumpLayout old_version;
  old_version.version = 6;
  DumpLayout xy_pixmap;
  xy_pixmap.format = 1;
  DumpLayout pseudo_colour;
  pseudo_colour.visual_class = 3;
  DumpLayout sixteen_bits;
  sixteen_bits.bits_per_pixel = 16;
  const Case cases[] = {
      {"an older version", old_version, 0, "version 7"},
      {"XYPixmap", xy_pixmap, 0, "ZPixmap"},
      {"a palette visual", pseudo_colour, 0, "true colour"},
      {"16-bit pixels", sixteen_bits, 0, "16 bits"},
      // 100 bytes of header, "Tolvex" and its end, six pixels of four bytes
      {"the last byte of the last pixel missing", DumpLayout{}, 100 + 7 + 6 * 4 - 1, "cut short"},
      {"only part of the header", DumpLayout{}, 60, "shorter than its header"},
  };
  for (const Case& c : cases) {
    std::string dump = MakeDump(Gradient(3, 2), c.layout);
    // The whole 3 x 2 dump has 131 bytes. Cutting it to 130 checks the size test at its exact
    // limit, and cutting it to 60 ends it inside the header.
    if (c.keep_bytes != 0) {
      dump.resize(c.keep_bytes);
    }
    std::string error;
    EXPECT_FALSE(ReadXwd(dump, error).has_value()) << c.what;
    EXPECT_NE(error.find(c.error_has), std::string::npos) << c.what << ": " << error;
  }
}

TEST(PlacementIn, LargestWholeFactorCentred) {
  struct Case {
    int width, height;
    std::optional<Placement> want;
  };
  // The sizes sit on both sides of the limits. 1279 x 960 would allow factor 2 by height, but the
  // width holds it to 1, and the 639 spare columns split into 319 on the left and 320 on the
  // right. At 1921 x 1441 the single spare pixel rounds to an offset of 0.
  const Case cases[] = {
      {640, 480, Placement{1, 0, 0}},
      {1280, 960, Placement{2, 0, 0}},
      {1500, 1100, Placement{2, 110, 70}},
      {1279, 960, Placement{1, 319, 240}},
      {1100, 600, Placement{1, 230, 60}},
      {1921, 1441, Placement{3, 0, 0}},
      {639, 480, std::nullopt},
      {640, 479, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Placement> got = PlacementIn(c.width, c.height);
    // Stops the test on a mismatch, so that inside the if below c.want is sure to hold a value.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.width << " x " << c.height;
    if (got) {
      EXPECT_EQ(got->factor, c.want->factor) << c.width << " x " << c.height;
      EXPECT_EQ(got->x, c.want->x) << c.width << " x " << c.height;
      EXPECT_EQ(got->y, c.want->y) << c.width << " x " << c.height;
    }
  }
}

// A screen with a few marks, shown at factor 2 with a letterbox of 110 x 70 in a 1500 x 1100 window.
class ScaleBackTest : public testing::Test {
 protected:
  void SetUp() override {
    // The marks lie in two opposite corners and near the middle, where an offset wrong by one
    // shows. The background is not black, so picture and letterbox can be told apart.
    screen_ = Filled(640, 480, 0x00002a);
    Set(screen_, 0, 0, 0xffffff);
    Set(screen_, 639, 479, 0xff0000);
    Set(screen_, 320, 200, 0x8e798e);
    window_ = Filled(1500, 1100, 0);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        for (int d = 0; d < 4; ++d) {
          // d walks the 2 x 2 block: d % 2 is the column and d / 2 the row. Screen pixel 320,200
          // fills window columns 750 and 751 in rows 470 and 471.
          Set(window_, 110 + 2 * x + d % 2, 70 + 2 * y + d / 2, screen_.At(x, y));
        }
      }
    }
  }

  RgbPicture screen_;
  RgbPicture window_;
};

TEST_F(ScaleBackTest, GivesTheScreenBack) {
  std::string error;
  const std::optional<ScreenFromWindow> back = ScaleBack(window_, error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(back->placement.factor, 2);
  EXPECT_EQ(back->placement.x, 110);
  EXPECT_EQ(back->placement.y, 70);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(back->faults.empty()) << back->faults.front();
  EXPECT_EQ(back->screen.pixels, screen_.pixels);
}

TEST_F(ScaleBackTest, NamesWhatIsNotWholePixels) {
  struct Case {
    const char* what;
    int x, y;  // the window pixel changed
    const char* fault_has;
  };
  // The picture covers columns 110 to 1389 and rows 70 to 1029, and the changed pixels lie at its
  // edges. Column 1499 in row 500 is reached only if the scan goes on after jumping over the
  // picture; row 69 is the last one above it.
  const Case cases[] = {
      {"the letterbox's last column on the right", 1389 + 110, 500,
       "window pixel 1499,500 beside the picture"},
      {"the letterbox just above the picture", 400, 69, "window pixel 400,69 beside the picture"},
      {"the lower right quarter of a block", 110 + 2 * 320 + 1, 70 + 2 * 200 + 1, "screen pixel 320,200"},
      {"the last window pixel of the picture", 110 + 1279, 70 + 959, "screen pixel 639,479"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that faults do not add up.
    RgbPicture window = window_;
    // This colour is neither black nor one of the screen's, so the change is a fault wherever it
    // lands.
    Set(window, c.x, c.y, 0x123456);
    std::string error;
    const std::optional<ScreenFromWindow> back = ScaleBack(window, error);
    ASSERT_TRUE(back.has_value()) << c.what << ": " << error;
    // One changed pixel must give exactly one fault. The check has to stop the test, since front()
    // below needs an entry.
    ASSERT_EQ(back->faults.size(), 1u) << c.what;
    EXPECT_NE(back->faults.front().find(c.fault_has), std::string::npos)
        << c.what << ": " << back->faults.front();
  }
}

TEST(ScaleBack, RefusesAWindowSmallerThanTheScreen) {
  std::string error;
  // The height would do; the width is one pixel short.
  EXPECT_FALSE(ScaleBack(Filled(639, 600, 0), error).has_value());
  EXPECT_NE(error.find("smaller than the screen"), std::string::npos) << error;
}

TEST(Compare, CountsDifferencesOutsideTheMasks) {
  RgbPicture want = Filled(640, 480, 0x00002a);
  RgbPicture got = want;
  Set(got, 10, 20, 0xffffff);
  Set(got, 600, 400, 0xffffff);
  Set(got, 300, 300, 0xffffff);  // under the mask

  struct Case {
    const char* what;
    std::vector<Rect> masks;
    long count;
    Rect bounds;
  };
  // The outer two differences set the bounds, so masking the one between them lowers the count and
  // leaves the bounds alone. The third case's mask begins at 600,400 itself and must cover it,
  // because a Rect includes its edges.
  const Case cases[] = {
      {"no mask", {}, 3, Rect{10, 20, 600, 400}},
      {"a mask over one", {Rect{284, 284, 316, 316}}, 2, Rect{10, 20, 600, 400}},
      {"masks over two, one edge exactly on a pixel",
       {Rect{284, 284, 316, 316}, Rect{600, 400, 639, 479}},
       1,
       Rect{10, 20, 10, 20}},
      {"masks over all", {Rect{0, 0, 639, 479}}, 0, Rect{}},
  };
  for (const Case& c : cases) {
    const Differences differences = Compare(got, want, c.masks);
    EXPECT_EQ(differences.count, c.count) << c.what;
    // Without differences the list is empty and the bounds mean nothing, so neither is looked at.
    if (c.count > 0) {
      EXPECT_EQ(differences.bounds.x1, c.bounds.x1) << c.what;
      EXPECT_EQ(differences.bounds.y1, c.bounds.y1) << c.what;
      EXPECT_EQ(differences.bounds.x2, c.bounds.x2) << c.what;
      EXPECT_EQ(differences.bounds.y2, c.bounds.y2) << c.what;
      // 10,20 comes first because rows are scanned from the top, and no mask in the cases that get
      // here covers it.
      EXPECT_EQ(differences.first.front(), "10,20 got ffffff want 00002a") << c.what;
    }
  }
}

TEST(Compare, PicturesOfDifferentSizesDiffer) {
  // The pictures agree in every row they share, so the size alone must make them differ. The text
  // names the size got before the one wanted.
  const Differences differences = Compare(Filled(640, 479, 0), Filled(640, 480, 0), {});
  EXPECT_GT(differences.count, 0);
  EXPECT_EQ(differences.first.front(), "a picture of 640 x 479 against one of 640 x 480");
}

TEST(ParseRect, FourNumbersAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<Rect> want;
  };
  // Negative numbers are allowed, so a mask may begin outside the screen. The refused texts have
  // too few numbers, something after the fourth, or nothing where a number belongs.
  const Case cases[] = {
      {"1,2,3,4", Rect{1, 2, 3, 4}},
      {"-16,-5,16,600", Rect{-16, -5, 16, 600}},
      {"1,2,3", std::nullopt},
      {"1,2,3,4,", std::nullopt},
      {"1,2,3,4x", std::nullopt},
      {"1,,3,4", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Rect> got = ParseRect(c.text);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
    if (got) {
      EXPECT_EQ(got->x1, c.want->x1) << c.text;
      EXPECT_EQ(got->y1, c.want->y1) << c.text;
      EXPECT_EQ(got->x2, c.want->x2) << c.text;
      EXPECT_EQ(got->y2, c.want->y2) << c.text;
    }
  }
}

}  // namespace
}  // namespace tolvex::e2e

/*
 * Turns an X window dump into the screen it shows and tells where that screen differs from a
 * wanted picture. ReadXwd decodes the dump, ScaleBack finds the picture in the window through
 * PlacementIn and takes one pixel from each block, and Compare holds the result against a shot
 * that ToRgb converted. The steps share no state beyond the values passed between them. Unusable
 * input gives an empty result, while wrong pixels are described in short lists of text.
 * WritePicture can save the picture of either stage.
 */
#include "tests/e2e/window_picture.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>

#include "platform/devices/raster.h"

namespace tolvex::e2e {

namespace {

// The header's fields, in the order of XWDFileHeader; xwd writes them as big-endian 32-bit words.
enum XwdField {
  // Each value is a word's position, so kRedMask is read from byte 56. The numbers skip words that
  // are not used here.
  kHeaderSize = 0,
  kFileVersion = 1,
  kPixmapFormat = 2,
  kPixmapWidth = 4,
  kPixmapHeight = 5,
  kByteOrder = 7,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kVisualClass = 13,
  kRedMask = 14,
  kGreenMask = 15,
  kBlueMask = 16,
  kColourCount = 19,
  // The fixed part of the header, 100 bytes. The window's name follows it and counts towards
  // kHeaderSize.
  kFieldCount = 25,
};
constexpr uint32_t kXwdVersion = 7;
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kTrueColor = 4;
constexpr uint32_t kDirectColor = 5;
constexpr std::size_t kColourEntryBytes = 12;
constexpr std::size_t kFaultsKept = 8;
constexpr std::size_t kDifferencesKept = 10;

// The caller must make sure that four bytes are there. The cast to uint8_t keeps a byte of 0x80 or
// more from being sign-extended over the bits gathered so far.
uint32_t BigEndianWord(std::string_view bytes, std::size_t at) {
  uint32_t word = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    word = (word << 8) | static_cast<uint8_t>(bytes[at + i]);
  }
  return word;
}

// One colour channel of a pixel by its mask, widened or narrowed to eight bits.
class Channel {
 public:
  // Finds the mask's place once for all pixels: 0x00FF0000 gives shift_ 16, top_ 255 and bits_ 8.
  // An empty mask must leave early, as the search for its lowest set bit would not end.
  explicit Channel(uint32_t mask) : mask_(mask) {
    if (mask_ == 0) {
      return;
    }
    while (((mask_ >> shift_) & 1) == 0) {
      ++shift_;
    }
    top_ = mask_ >> shift_;
    while ((top_ >> bits_) & 1) {
      ++bits_;
    }
  }
  uint32_t Of(uint32_t pixel) const {
    if (mask_ == 0) {
      return 0;
    }
    const uint32_t value = (pixel & mask_) >> shift_;
    // Wide channels lose their low bits; narrow ones are scaled with rounding so that the full
    // value becomes 255. With five bits, 16 becomes (16 * 255 + 15) / 31 = 132.
    return bits_ >= 8 ? value >> (bits_ - 8) : (value * 255 + top_ / 2) / top_;
  }

 private:
  uint32_t mask_;
  int shift_ = 0;
  uint32_t top_ = 0;
  int bits_ = 0;
};

// Texts beyond the limit are dropped, as a list that is not empty already marks the picture as
// wrong.
void AddFault(std::vector<std::string>& faults, std::string text) {
  if (faults.size() < kFaultsKept) {
    faults.push_back(std::move(text));
  }
}

}  // namespace

std::optional<RgbPicture> ReadXwd(std::string_view dump, std::string& error) {
  if (dump.size() < kFieldCount * 4) {
    error = "an xwd dump shorter than its header";
    return std::nullopt;
  }
  uint32_t field[kFieldCount];
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    field[i] = BigEndianWord(dump, i * 4);
  }
  if (field[kFileVersion] != kXwdVersion || field[kPixmapFormat] != kZPixmap) {
    error = "not an xwd dump of version 7 in ZPixmap format";
    return std::nullopt;
  }
  if (field[kVisualClass] != kTrueColor && field[kVisualClass] != kDirectColor) {
    error = "the window is not true colour (visual class " + std::to_string(field[kVisualClass]) + ")";
    return std::nullopt;
  }
  const uint32_t bits_per_pixel = field[kBitsPerPixel];
  if (bits_per_pixel != 24 && bits_per_pixel != 32) {
    error = "pixels of " + std::to_string(bits_per_pixel) + " bits (24 or 32 expected)";
    return std::nullopt;
  }
  // In 64 bits the sums and products of header words cannot wrap round and pass the size check
  // below.
  const uint64_t width = field[kPixmapWidth];
  const uint64_t height = field[kPixmapHeight];
  const uint64_t line_bytes = field[kBytesPerLine];
  const uint64_t pixel_bytes = bits_per_pixel / 8;
  // The colour map between header and pixels is skipped: a header of 107 bytes and 256 colours put
  // the first pixel at 107 + 3072 = 3179.
  const uint64_t start = uint64_t{field[kHeaderSize]} + uint64_t{field[kColourCount]} * kColourEntryBytes;
  // Rows may be padded, so line_bytes may exceed what the pixels need but not fall short of it.
  // After this check the loops stay inside the dump.
  if (width == 0 || height == 0 || width > 1 << 15 || height > 1 << 15 || line_bytes < width * pixel_bytes ||
      start + line_bytes * height > dump.size()) {
    error = "an xwd dump cut short or with impossible sizes";
    return std::nullopt;
  }
  // This order holds for the pixels only; the header's words are big-endian in both cases.
  const bool most_significant_first = field[kByteOrder] != 0;
  const Channel red(field[kRedMask]), green(field[kGreenMask]), blue(field[kBlueMask]);
  RgbPicture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.resize(width * height);
  for (uint64_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(dump.data() + start + y * line_bytes);
    uint32_t* out = &picture.pixels[y * width];
    for (uint64_t x = 0; x < width; ++x, row += pixel_bytes) {
      uint32_t pixel = 0;
      for (uint64_t i = 0; i < pixel_bytes; ++i) {
        // With the least significant byte first, the bytes 33 22 11 00 give 0x00112233.
        pixel = most_significant_first ? (pixel << 8) | row[i] : pixel | uint32_t{row[i]} << (8 * i);
      }
      out[x] = red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
    }
  }
  return picture;
}

// Both divisions round down and the smaller one wins, so the picture fits both ways. A window of
// 1500 x 1000 gives factor 2 at 110,20.
std::optional<Placement> PlacementIn(int window_width, int window_height) {
  const int factor = std::min(window_width / kScreenWidth, window_height / kScreenHeight);
  if (factor < 1) {
    return std::nullopt;
  }
  return Placement{factor, (window_width - kScreenWidth * factor) / 2,
                   (window_height - kScreenHeight * factor) / 2};
}

std::optional<ScreenFromWindow> ScaleBack(const RgbPicture& window, std::string& error) {
  const std::optional<Placement> placement = PlacementIn(window.width, window.height);
  if (!placement) {
    error = "a window of " + std::to_string(window.width) + " x " + std::to_string(window.height) +
            " is smaller than the screen";
    return std::nullopt;
  }
  ScreenFromWindow result;
  result.placement = *placement;
  const int f = placement->factor;
  // The corners are inclusive, hence the - 1: factor 2 at 110,20 covers columns 110 to 1389.
  const Rect inside{placement->x, placement->y, placement->x + kScreenWidth * f - 1,
                    placement->y + kScreenHeight * f - 1};
  for (int y = 0; y < window.height; ++y) {
    const bool row_inside = y >= inside.y1 && y <= inside.y2;
    for (int x = 0; x < window.width; ++x) {
      // Jumps over the picture: the loop's own ++x then goes on with the first column to its
      // right.
      if (row_inside && x == inside.x1) {
        x = inside.x2;
        continue;
      }
      if (window.At(x, y) != 0) {
        AddFault(result.faults, "window pixel " + std::to_string(x) + "," + std::to_string(y) +
                                    " beside the picture is " + HexColour(window.At(x, y)) + ", not black");
      }
    }
  }
  result.screen.width = kScreenWidth;
  result.screen.height = kScreenHeight;
  result.screen.pixels.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (int sy = 0; sy < kScreenHeight; ++sy) {
    for (int sx = 0; sx < kScreenWidth; ++sx) {
      const int wx = inside.x1 + sx * f;
      const int wy = inside.y1 + sy * f;
      // The block's top left pixel stands for the whole block, and the others are checked against
      // it.
      const uint32_t colour = window.At(wx, wy);
      result.screen.pixels[static_cast<std::size_t>(sy) * kScreenWidth + sx] = colour;
      for (int dy = 0; dy < f; ++dy) {
        for (int dx = 0; dx < f; ++dx) {
          if (window.At(wx + dx, wy + dy) != colour) {
            AddFault(result.faults, "screen pixel " + std::to_string(sx) + "," + std::to_string(sy) +
                                        " is not one colour over its " + std::to_string(f) + " x " +
                                        std::to_string(f) + " window pixels");
            // The break leaves only the inner loop; this ends the outer one too, so a block adds
            // at most one fault.
            dy = f;
            break;
          }
        }
      }
    }
  }
  return result;
}

RgbPicture ToRgb(const PalettePicture& picture) {
  RgbPicture rgb;
  rgb.width = picture.width;
  rgb.height = picture.height;
  rgb.pixels.reserve(picture.indices.size());
  for (const uint8_t index : picture.indices) {
    // An index beyond the palette takes a default Rgb8 instead of reading past the end.
    const Rgb8 colour = index < picture.palette.size() ? picture.palette[index] : Rgb8{};
    rgb.pixels.push_back(uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b);
  }
  return rgb;
}

std::optional<Rect> ParseRect(std::string_view text) {
  int values[4];
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    const auto [next, problem] = std::from_chars(at, end, values[i]);
    // The first three numbers need a comma after them and the fourth the end of the text, so both
    // 1,2,3 and 1,2,3,4,5 are refused.
    if (problem != std::errc() || (i < 3 && (next == end || *next != ',')) || (i == 3 && next != end)) {
      return std::nullopt;
    }
    if (i < 3) {
      at = next + 1;
    }
  }
  return Rect{values[0], values[1], values[2], values[3]};
}

Differences Compare(const RgbPicture& got, const RgbPicture& want, const std::vector<Rect>& masks) {
  Differences differences;
  if (got.width != want.width || got.height != want.height) {
    // At least 1, so that pictures of different sizes do not pass as equal even when the wanted
    // one is empty.
    differences.count = std::max<long>(1, long{want.width} * want.height);
    differences.bounds = Rect{0, 0, want.width - 1, want.height - 1};
    differences.first.push_back("a picture of " + std::to_string(got.width) + " x " +
                                std::to_string(got.height) + " against one of " + std::to_string(want.width) +
                                " x " + std::to_string(want.height));
    return differences;
  }
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      if (got.At(x, y) == want.At(x, y) ||
          std::any_of(masks.begin(), masks.end(), [&](const Rect& mask) { return mask.Contains(x, y); })) {
        continue;
      }
      // The first difference sets all four edges. Rows run downwards, so y1 then stays and y2 is
      // the current row, while x can move either way: 10,3 and 4,7 give 4,3-10,7.
      if (differences.count == 0) {
        differences.bounds = Rect{x, y, x, y};
      }
      ++differences.count;
      differences.bounds.x1 = std::min(differences.bounds.x1, x);
      differences.bounds.x2 = std::max(differences.bounds.x2, x);
      differences.bounds.y2 = y;
      if (differences.first.size() < kDifferencesKept) {
        differences.first.push_back(std::to_string(x) + "," + std::to_string(y) + " got " +
                                    HexColour(got.At(x, y)) + " want " + HexColour(want.At(x, y)));
      }
    }
  }
  return differences;
}

std::string HexColour(uint32_t rgb) {
  char text[8];
  // The mask limits the text to six digits, which fit the buffer with their terminator.
  std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(rgb & 0xffffff));
  return text;
}

std::string WritePicture(const RgbPicture& picture, const std::string& png_path) {
  std::map<uint32_t, uint8_t> index_of;
  PalettePicture palette_picture;
  palette_picture.width = picture.width;
  palette_picture.height = picture.height;
  palette_picture.indices.reserve(picture.pixels.size());
  for (const uint32_t rgb : picture.pixels) {
    // The size is taken before the insertion, so a new colour gets the next free index, the same
    // place its palette entry takes below.
    auto [entry, added] = index_of.try_emplace(rgb, static_cast<uint8_t>(index_of.size()));
    // The 257th colour has no index of its own in eight bits. The unfinished palette picture is
    // then left unused, since the map's size leads to the PPM branch.
    if (added && index_of.size() > 256) {
      break;
    }
    if (added) {
      palette_picture.palette.push_back(
          Rgb8{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
    }
    palette_picture.indices.push_back(entry->second);
  }
  if (index_of.size() <= 256) {
    return WritePalettePng(png_path, palette_picture) ? png_path : std::string();
  }
  // A name without a dot is taken whole and gets the extension added.
  const std::string ppm_path = png_path.substr(0, png_path.rfind('.')) + ".ppm";
  std::ofstream out(ppm_path, std::ios::binary);
  out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
  for (const uint32_t rgb : picture.pixels) {
    const char bytes[3] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)};
    out.write(bytes, 3);
  }
  return out ? ppm_path : std::string();
}

}  // namespace tolvex::e2e

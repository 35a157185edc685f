// e2e_picture: the end-to-end scripts' eyes.
//   e2e_picture compare WINDOW.xwd WANT.png [--mask X1,Y1,X2,Y2]... [--keep FILE.png]
//     the window's screenshot taken back to the screen and compared with a replay shot outside the masks;
//     exit 0 when equal, 1 when not (why on stdout; --keep writes what the window showed), 2 on errors.
//   e2e_picture colour PICTURE.png X Y
//     the colour of a screen pixel of a replay shot, as rrggbb.
//   e2e_picture icon PICTURE.png
//     a palette PNG with opacities as a window's icon property holds it, written as xprop writes a list of
//     cardinals: width, height, then each pixel's ARGB, opacity in the top byte, as decimal numbers.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/e2e/window_picture.h"

namespace {

using tolvex::e2e::RgbPicture;

// Also what colour and icon return once their answer is printed.
constexpr int kSame = 0;
constexpr int kDifferent = 1;
// Bad arguments and unreadable inputs share this status, so a script can tell a comparison that
// failed from one that never took place.
constexpr int kError = 2;

// Returns the error status so that a command can leave with it at any bad argument.
int Usage() {
  std::cerr << "usage: e2e_picture compare WINDOW.xwd WANT.png [--mask X1,Y1,X2,Y2]... [--keep FILE.png]\n"
               "       e2e_picture colour PICTURE.png X Y\n"
               "       e2e_picture icon PICTURE.png\n";
  return kError;
}

// Turns the shot's palette indices into RGB so that they compare directly with colours from the
// window. The message is already printed when the result is empty, so callers just return kError.
std::optional<RgbPicture> ReadShot(const std::string& path) {
  const std::optional<tolvex::PngContents> png = tolvex::ReadPng(path);
  if (!png || png->picture.indices.empty()) {
    std::cerr << "e2e_picture: " << path << " is not a palette PNG\n";
    return std::nullopt;
  }
  return tolvex::e2e::ToRgb(png->picture);
}

// An empty path means that --keep was not given. WritePicture may choose another extension, so the
// message shows the name it returns and not the one asked for. A failed write is only reported;
// the exit status stays that of the comparison.
void Keep(const RgbPicture& picture, const std::string& path) {
  if (path.empty()) {
    return;
  }
  const std::string written = tolvex::e2e::WritePicture(picture, path);
  std::cout << (written.empty() ? "could not keep the window's picture in " + path
                                : "the window's picture is in " + written)
            << "\n";
}

// Both inputs are read before the window is judged, so an unreadable shot gives status 2 even when
// the window is wrong as well.
int CompareCommand(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    return Usage();
  }
  std::vector<tolvex::e2e::Rect> masks;
  std::string keep;
  // Options are pairs of a name and a value, hence the step of two. A repeated --mask adds a mask,
  // while a repeated --keep replaces the earlier path.
  for (std::size_t i = 2; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) {
      return Usage();
    }
    if (args[i] == "--mask") {
      const std::optional<tolvex::e2e::Rect> mask = tolvex::e2e::ParseRect(args[i + 1]);
      if (!mask) {
        return Usage();
      }
      masks.push_back(*mask);
    } else if (args[i] == "--keep") {
      keep = args[i + 1];
    } else {
      return Usage();
    }
  }
  // Opening at the end makes tellg give the file's size for the buffer. A file that does not open
  // leaves the dump empty, which ReadXwd refuses as shorter than its header.
  std::ifstream in(args[0], std::ios::binary | std::ios::ate);
  std::string dump(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(dump.data(), static_cast<std::streamsize>(dump.size()));
  std::string error;
  const std::optional<RgbPicture> window = tolvex::e2e::ReadXwd(dump, error);
  if (!window) {
    std::cerr << "e2e_picture: " << args[0] << ": " << error << "\n";
    return kError;
  }
  const std::optional<RgbPicture> want = ReadShot(args[1]);
  if (!want) {
    return kError;
  }
  // A window too small for the screen is a difference and not an error: the dump itself could be
  // read.
  const std::optional<tolvex::e2e::ScreenFromWindow> screen = tolvex::e2e::ScaleBack(*window, error);
  if (!screen) {
    std::cout << error << "\n";
    Keep(*window, keep);
    return kDifferent;
  }
  // Faults must end the comparison here. The scaled-back screen holds one window pixel per block,
  // so it could equal the wanted shot although the rest of a block or the border is wrong.
  if (!screen->faults.empty()) {
    std::cout << "the window (" << window->width << " x " << window->height << ", factor "
              << screen->placement.factor << " at " << screen->placement.x << "," << screen->placement.y
              << ") is not the screen in whole pixels:\n";
    for (const std::string& fault : screen->faults) {
      std::cout << "  " << fault << "\n";
    }
    Keep(*window, keep);
    return kDifferent;
  }
  const tolvex::e2e::Differences differences = tolvex::e2e::Compare(screen->screen, *want, masks);
  if (differences.count == 0) {
    return kSame;
  }
  std::cout << differences.count << " screen pixels differ from " << args[1] << ", within "
            << differences.bounds.x1 << "," << differences.bounds.y1 << "-" << differences.bounds.x2 << ","
            << differences.bounds.y2 << ":\n";
  for (const std::string& line : differences.first) {
    std::cout << "  " << line << "\n";
  }
  // The scaled-back screen is kept here, so its coordinates are those of the differences listed
  // above and of the masks.
  Keep(screen->screen, keep);
  return kDifferent;
}

int ColourCommand(const std::vector<std::string>& args) {
  if (args.size() != 3) {
    return Usage();
  }
  const std::optional<RgbPicture> picture = ReadShot(args[0]);
  if (!picture) {
    return kError;
  }
  // stoi throws on text that is no number or does not fit an int, and both end in the usage text.
  int x = -1;
  int y = -1;
  try {
    x = std::stoi(args[1]);
    y = std::stoi(args[2]);
  } catch (const std::exception&) {
    return Usage();
  }
  // At does not check its coordinates, so they are held against the picture's size first.
  if (x < 0 || y < 0 || x >= picture->width || y >= picture->height) {
    return Usage();
  }
  std::cout << tolvex::e2e::HexColour(picture->At(x, y)) << "\n";
  return kSame;
}

int IconCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return Usage();
  }
  // The PNG is read directly and not through ReadShot, since ToRgb drops the opacities.
  const std::optional<tolvex::PngContents> png = tolvex::ReadPng(args[0]);
  if (!png || png->picture.indices.empty()) {
    std::cerr << "e2e_picture: " << args[0] << " is not a palette PNG\n";
    return kError;
  }
  const tolvex::PalettePicture& picture = png->picture;
  std::cout << picture.width << ", " << picture.height;
  for (const uint8_t index : picture.indices) {
    const tolvex::Rgb8 colour = picture.palette.at(index);
    // The list of opacities may be shorter than the palette; colours beyond its end are opaque.
    const uint32_t alpha = index < picture.palette_alpha.size() ? picture.palette_alpha[index] : 255;
    // Unsigned 32-bit values keep a high opacity from making the number negative: opaque red is
    // 0xFFFF0000, printed as 4294901760.
    std::cout << ", " << (alpha << 24 | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b);
  }
  std::cout << "\n";
  return kSame;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    return Usage();
  }
  // The command word is dropped too, so each command counts its own arguments from 0.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "compare") {
    return CompareCommand(rest);
  }
  if (args[0] == "colour") {
    return ColourCommand(rest);
  }
  if (args[0] == "icon") {
    return IconCommand(rest);
  }
  return Usage();
}

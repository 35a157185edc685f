// tolvex-icon SIZE FILE.png: writes the desktop icon at SIZE x SIZE pixels (16 to 512).
// tolvex-icon --source SIZE FILE.cpp: writes the icon at that size as the source of the window's icon.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/icon/icon_picture.h"
#include "tools/icon/icon_source.h"

namespace {

int Usage() {
  std::cerr << "usage: tolvex-icon SIZE FILE.png\n"
               "       tolvex-icon --source SIZE FILE.cpp\n"
               "(SIZE from "
            << tolvex::kSmallestIconSize << " to " << tolvex::kLargestIconSize << ")\n";
  return 2;
}

int SizeOf(const std::string& text) {
  try {
    std::size_t used = 0;
    const int size = std::stoi(text, &used);
    return used == text.size() ? size : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool source = argc == 4 && std::string(argv[1]) == "--source";
  if (argc != 3 && !source) {
    return Usage();
  }
  const int size = SizeOf(argv[source ? 2 : 1]);
  const std::string file = argv[source ? 3 : 2];
  if (size < tolvex::kSmallestIconSize || size > tolvex::kLargestIconSize) {
    return Usage();
  }
  const tolvex::PalettePicture picture = tolvex::IconPicture(size);
  bool written = false;
  if (source) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << tolvex::WindowIconSource(picture);
    out.close();
    written = static_cast<bool>(out);
  } else {
    written = tolvex::WritePalettePng(file, picture);
  }
  if (!written) {
    std::cerr << "tolvex-icon: cannot write " << file << "\n";
    return 1;
  }
  return 0;
}

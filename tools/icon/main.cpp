// tolvex-icon SIZE FILE.png: writes the desktop icon at SIZE x SIZE pixels (16 to 512).
#include <iostream>
#include <string>

#include "tools/icon/icon_picture.h"

int main(int argc, char** argv) {
  int size = 0;
  try {
    // A wrong argument count gives 0, which is below the range and so ends at the usage message.
    size = argc == 3 ? std::stoi(argv[1]) : 0;
  } catch (const std::exception&) {
    // std::stoi throws when there is no number or it doesn't fit an int.
    size = 0;
  }
  if (size < tolvex::kSmallestIconSize || size > tolvex::kLargestIconSize) {
    std::cerr << "usage: tolvex-icon SIZE FILE.png (SIZE from " << tolvex::kSmallestIconSize << " to "
              << tolvex::kLargestIconSize << ")\n";
    return 2;
  }
  if (!tolvex::WritePalettePng(argv[2], tolvex::IconPicture(size))) {
    std::cerr << "tolvex-icon: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}

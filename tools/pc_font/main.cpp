// tolvex-pc-font FONT.psf[.gz] OUT.cpp: writes the glyphs of code page 437's bytes 128 to 255, taken from a
// Linux console font, as the source the screen's font draws them from. Run by the build.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/pc_font/psf_font.h"

// Exit status 2 means a wrong argument count, 1 a font that cannot be used or an output that
// cannot be written. The output is opened only once the font has been accepted, so a bad font
// leaves an earlier OUT.cpp as it was.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tolvex-pc-font FONT.psf[.gz] OUT.cpp\n";
    return 2;
  }
  const auto font = tolvex::ReadPsfFile(argv[1]);
  if (const auto* error = std::get_if<tolvex::PsfError>(&font)) {
    std::cerr << "tolvex-pc-font: " << argv[1] << ": " << error->message << "\n";
    return 1;
  }
  const auto glyphs = tolvex::Cp437UpperGlyphs(std::get<tolvex::PsfFont>(font));
  if (const auto* error = std::get_if<tolvex::PsfError>(&glyphs)) {
    std::cerr << "tolvex-pc-font: " << argv[1] << ": " << error->message << "\n";
    return 1;
  }
  std::ostringstream out;
  // A const at namespace scope has internal linkage by default; the extern declaration ahead of
  // the definition lets other sources link to the table.
  out << "// Made by the build from " << argv[1] << "; not to be edited.\n"
      << "#include \"platform/devices/font.h\"\n\nnamespace tolvex {\n\n"
      << "extern const std::array<Glyph, 128> kCp437UpperGlyphs;\n"
      << "const std::array<Glyph, 128> kCp437UpperGlyphs = {{\n";
  int byte = 128;
  for (const tolvex::EightRows& rows : std::get<0>(glyphs)) {
    out << "    {";
    for (std::size_t row = 0; row < rows.size(); ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", rows[row]);
      out << (row ? ", " : "") << hex;
    }
    out << "},  // " << byte++ << "\n";
  }
  out << "}};\n\n}  // namespace tolvex\n";
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out.str();
  // Closing flushes what is still buffered, so a write that fails only then still shows in the
  // test below.
  file.close();
  if (!file) {
    std::cerr << "tolvex-pc-font: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}

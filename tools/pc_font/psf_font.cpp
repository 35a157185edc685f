/*
 * Turns the bytes of a console font into a list of glyph bitmaps and a map from character to
 * glyph, then picks 128 of those glyphs for the PC's upper half. A file is read whole into memory
 * and parsed by its leading magic bytes, which choose between the two header layouts. Both layouts
 * share one routine that cuts out the glyphs, and it has to run before a table is read, because
 * the table readers stop at the number of glyphs stored. Faults come back as a PsfError in the
 * variant.
 */
#include "tools/pc_font/psf_font.h"

#include <zlib.h>

#include "platform/text/cp437_text.h"

namespace tolvex {

namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf1HasTable = 0x02;
constexpr uint8_t kPsf1Has512 = 0x01;
constexpr uint16_t kPsf1Separator = 0xFFFF;
constexpr uint16_t kPsf1Sequence = 0xFFFE;

constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr uint8_t kPsf2Separator = 0xFF;
constexpr uint8_t kPsf2Sequence = 0xFE;

uint8_t Byte(std::string_view bytes, std::size_t at) {
  return static_cast<uint8_t>(bytes[at]);
}

uint32_t Little32(std::string_view bytes, std::size_t at) {
  // The top byte is widened to unsigned before its shift, as a value of 128 or more would
  // otherwise reach the sign bit of an int.
  return Byte(bytes, at) | Byte(bytes, at + 1) << 8 | Byte(bytes, at + 2) << 16 |
         static_cast<uint32_t>(Byte(bytes, at + 3)) << 24;
}

bool StartsWith(std::string_view bytes, const uint8_t* magic, std::size_t size) {
  if (bytes.size() < size) {
    return false;
  }
  for (std::size_t k = 0; k < size; ++k) {
    if (Byte(bytes, k) != magic[k]) {
      return false;
    }
  }
  return true;
}

std::optional<PsfError> TakeGlyphs(std::string_view bytes, std::size_t at, std::size_t count,
                                   std::size_t glyph_size, PsfFont& font) {
  // The order matters: a zero size is caught before the division, and a start past the end before
  // the subtraction could wrap. Dividing avoids a product that might overflow. With 256 glyphs of
  // 16 bytes starting at 4, at least 4100 bytes are needed.
  if (glyph_size == 0 || bytes.size() < at || (bytes.size() - at) / glyph_size < count) {
    return PsfError{"the font's glyphs are cut off"};
  }
  for (std::size_t k = 0; k < count; ++k) {
    font.glyphs.emplace_back(bytes.substr(at + k * glyph_size, glyph_size));
  }
  return std::nullopt;
}

// Each glyph's entry lists the characters it draws, then sequences of combining characters it draws as
// one, up to the separator; only the single characters are taken.
void ReadPsf1Table(std::string_view table, PsfFont& font) {
  std::size_t glyph = 0;
  bool in_sequence = false;
  // Entries are 16-bit, low byte first; an odd byte left at the end is ignored.
  for (std::size_t at = 0; at + 1 < table.size() && glyph < font.glyphs.size(); at += 2) {
    const auto value = static_cast<uint16_t>(Byte(table, at) | Byte(table, at + 1) << 8);
    if (value == kPsf1Separator) {
      ++glyph;
      in_sequence = false;
    } else if (value == kPsf1Sequence) {
      in_sequence = true;
    } else if (!in_sequence) {
      // emplace keeps an existing entry, so the first glyph listed for a character wins.
      font.glyph_of.emplace(value, glyph);
    }
  }
}

// The same walk as for version 1, but over UTF-8 text. The two marker bytes never occur in UTF-8,
// so they can be tested before decoding.
void ReadPsf2Table(std::string_view table, PsfFont& font) {
  std::size_t glyph = 0;
  bool in_sequence = false;
  std::size_t at = 0;
  // Inside a sequence the characters are still decoded, since decoding is what moves `at` past
  // them. The loop ends only if DecodeUtf8 advances on malformed input too.
  while (at < table.size() && glyph < font.glyphs.size()) {
    const uint8_t byte = Byte(table, at);
    if (byte == kPsf2Separator) {
      ++glyph;
      in_sequence = false;
      ++at;
    } else if (byte == kPsf2Sequence) {
      in_sequence = true;
      ++at;
    } else if (const std::optional<uint32_t> code = DecodeUtf8(table, at); code && !in_sequence) {
      font.glyph_of.emplace(*code, glyph);
    }
  }
}

}  // namespace

std::variant<PsfFont, PsfError> ParsePsf(std::string_view bytes) {
  PsfFont font;
  if (StartsWith(bytes, kPsf1Magic, 2) && bytes.size() >= 4) {
    const uint8_t mode = Byte(bytes, 2);
    font.width = 8;
    font.height = Byte(bytes, 3);
    font.bytes_per_row = 1;
    const std::size_t count = (mode & kPsf1Has512) ? 512 : 256;
    // Rows are one byte wide here, so the height is also the glyph's size; a height of 0 is
    // refused by TakeGlyphs.
    const std::size_t glyph_size = font.height;
    if (std::optional<PsfError> error = TakeGlyphs(bytes, 4, count, glyph_size, font)) {
      return *error;
    }
    if (mode & kPsf1HasTable) {
      // TakeGlyphs has shown that the glyphs fit, so this start is at most the end of the data and
      // substr cannot throw.
      ReadPsf1Table(bytes.substr(4 + count * glyph_size), font);
    }
    return font;
  }
  if (StartsWith(bytes, kPsf2Magic, 4) && bytes.size() >= 32) {
    const uint32_t header_size = Little32(bytes, 8);
    const uint32_t flags = Little32(bytes, 12);
    const uint32_t count = Little32(bytes, 16);
    const uint32_t glyph_size = Little32(bytes, 20);
    font.height = static_cast<int>(Little32(bytes, 24));
    font.width = static_cast<int>(Little32(bytes, 28));
    font.bytes_per_row = (font.width + 7) / 8;
    // The product is taken in 64 bits so that it cannot wrap round to a matching size. A glyph 12
    // wide and 24 high has 2 bytes a row and must be given as 48 bytes.
    if (font.width <= 0 || font.height <= 0 || count > 65536 ||
        glyph_size != static_cast<uint64_t>(font.bytes_per_row) * static_cast<uint32_t>(font.height)) {
      return PsfError{"the font's header is not consistent"};
    }
    if (std::optional<PsfError> error = TakeGlyphs(bytes, header_size, count, glyph_size, font)) {
      return *error;
    }
    if (flags & kPsf2HasTable) {
      ReadPsf2Table(bytes.substr(header_size + static_cast<std::size_t>(count) * glyph_size), font);
    }
    return font;
  }
  return PsfError{"not a PSF console font"};
}

// zlib reads a gzip file and a plain one alike.
std::variant<PsfFont, PsfError> ReadPsfFile(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    return PsfError{"cannot open " + path};
  }
  std::string bytes;
  char buffer[8192];
  int got = 0;
  // `got` outlives the loop: 0 is the end of the data, a negative value a read error, reported
  // after the file is closed.
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  gzclose(file);
  if (got < 0) {
    return PsfError{"cannot read " + path};
  }
  return ParsePsf(bytes);
}

std::variant<std::array<EightRows, 128>, PsfError> Cp437UpperGlyphs(const PsfFont& font) {
  if (font.width != 8 || font.height < 8) {
    return PsfError{"the font's glyphs are not 8 pixels wide and at least 8 high"};
  }
  std::array<EightRows, 128> glyphs{};
  for (int byte = 128; byte < 256; ++byte) {
    std::size_t index = static_cast<std::size_t>(byte);
    // A table that yielded no characters counts as none. Indexes found in the map need no range
    // check, because the table readers record only glyphs that exist.
    if (!font.glyph_of.empty()) {
      const auto found = font.glyph_of.find(CodePointOfCp437(static_cast<uint8_t>(byte)));
      if (found == font.glyph_of.end()) {
        return PsfError{"the font lacks the character of byte " + std::to_string(byte)};
      }
      index = found->second;
    } else if (index >= font.glyphs.size()) {
      return PsfError{"the font has no glyph for byte " + std::to_string(byte)};
    }
    for (std::size_t row = 0; row < 8; ++row) {
      // At a width of 8 each row is one byte, so the row number is the byte's offset; byte 128
      // fills entry 0 and byte 255 entry 127.
      glyphs[byte - 128][row] = static_cast<uint8_t>(font.glyphs[index][row]);
    }
  }
  return glyphs;
}

}  // namespace tolvex

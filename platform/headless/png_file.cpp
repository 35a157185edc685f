#include "platform/headless/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>

namespace tolvex {

namespace {

// libpng reports a failure by jumping back to the setjmp of the call that started the work. The functions
// that set such a point hold nothing with a destructor from that point on, so the jump skips none; the
// buffers they fill are made by their callers beforehand.

[[noreturn]] void JumpBack(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}
void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

bool EncodeInto(std::FILE* file, const PalettePicture& picture, const png_color* palette, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
               8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, static_cast<int>(picture.palette.size()));
  if (!picture.palette_alpha.empty()) {
    png_set_tRNS(png, info, picture.palette_alpha.data(), static_cast<int>(picture.palette_alpha.size()),
                 nullptr);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct PngHeader {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int colour_type = 0;
};

// A picture larger than this is taken for a damaged file rather than allocated.
constexpr png_uint_32 kMaxPixels = 1u << 24;

bool ReadHeader(png_structp png, png_infop info, std::FILE* file, PngHeader& header) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  int interlace = 0;
  png_get_IHDR(png, info, &header.width, &header.height, &header.bit_depth, &header.colour_type, &interlace,
               nullptr, nullptr);
  return true;
}

bool ReadPixels(png_structp png, png_infop info, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_read_image(png, rows);
  png_read_end(png, info);
  return true;
}

std::optional<PngContents> DecodeFrom(std::FILE* file, png_structp png, png_infop info) {
  PngHeader header;
  if (!ReadHeader(png, info, file, header)) {
    return std::nullopt;
  }
  PngContents contents;
  contents.bit_depth = header.bit_depth;
  contents.colour_type = header.colour_type;
  contents.picture.width = static_cast<int>(header.width);
  contents.picture.height = static_cast<int>(header.height);
  if (header.colour_type != PNG_COLOR_TYPE_PALETTE || header.bit_depth != 8) {
    return contents;
  }
  if (header.width == 0 || header.height > kMaxPixels / header.width) {
    return std::nullopt;
  }
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries) != 0) {
    for (int i = 0; i < entries; ++i) {
      contents.picture.palette.push_back(Rgb8{palette[i].red, palette[i].green, palette[i].blue});
    }
  }
  png_bytep alpha = nullptr;
  int alpha_entries = 0;
  if (png_get_tRNS(png, info, &alpha, &alpha_entries, nullptr) != 0 && alpha != nullptr) {
    contents.picture.palette_alpha.assign(alpha, alpha + alpha_entries);
  }
  contents.picture.indices.resize(static_cast<std::size_t>(header.width) * header.height);
  std::vector<png_bytep> rows(header.height);
  for (png_uint_32 y = 0; y < header.height; ++y) {
    rows[y] = contents.picture.indices.data() + static_cast<std::size_t>(y) * header.width;
  }
  if (!ReadPixels(png, info, rows.data())) {
    return std::nullopt;
  }
  return contents;
}

}  // namespace

bool WritePalettePng(const std::string& path, const PalettePicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.palette.empty() || picture.palette.size() > 256 ||
      picture.palette_alpha.size() > picture.palette.size() ||
      picture.indices.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    return false;
  }
  std::vector<png_color> palette;
  for (const Rgb8& colour : picture.palette) {
    palette.push_back(png_color{colour.r, colour.g, colour.b});
  }
  // libpng takes the rows as writable pointers; it gets a copy so the caller's picture is safe either way.
  std::vector<uint8_t> pixels = picture.indices;
  std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    rows[y] = pixels.data() + static_cast<std::size_t>(y) * picture.width;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool encoded = EncodeInto(file, picture, palette.data(), rows.data());
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    // A cut-off picture would pass for a screenshot later; better none at all. Only an ordinary file is
    // removed: a device named as the target stays.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      std::filesystem::remove(path, error);
    }
    return false;
  }
  return true;
}

std::optional<PngContents> ReadPng(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return std::nullopt;
  }
  png_byte signature[8] = {};
  if (std::fread(signature, 1, sizeof signature, file) != sizeof signature ||
      png_sig_cmp(signature, 0, 8) != 0) {
    std::fclose(file);
    return std::nullopt;
  }
  std::optional<PngContents> contents;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info != nullptr) {
    png_set_sig_bytes(png, 8);
    contents = DecodeFrom(file, png, info);
  }
  png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr, nullptr);
  std::fclose(file);
  return contents;
}

}  // namespace tolvex

#pragma once
// Small zip archives and gzip files made in a test, through the very libraries the launcher reads them with.
#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tolvex::tests {

struct ZipMember {
  std::string name;  // a name ending in "/" is a folder entry
  std::string bytes;
};

// A zip archive of those members, in that order, deflated.
inline void WriteZip(const std::filesystem::path& path, const std::vector<ZipMember>& members) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    throw std::runtime_error("zip_open failed");
  }
  for (const ZipMember& member : members) {
    if (!member.name.empty() && member.name.back() == '/') {
      zip_dir_add(archive, member.name.substr(0, member.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
    if (source == nullptr || zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      throw std::runtime_error("zip_file_add failed");
    }
  }
  // An archive without members is written as nothing by libzip; an empty archive is its end record alone.
  if (members.empty()) {
    zip_discard(archive);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const char end_record[22] = {'P', 'K', 5, 6};
    std::fwrite(end_record, 1, sizeof end_record, file);
    std::fclose(file);
    return;
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    throw std::runtime_error("zip_close failed");
  }
}

// The bytes of a gzip file of data, its header keeping original_name when one is given.
inline std::string GzipBytes(const std::string& data, const std::optional<std::string>& original_name) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  gz_header header{};
  std::string name = original_name.value_or("");
  if (original_name) {
    header.name = reinterpret_cast<Bytef*>(name.data());
    deflateSetHeader(&stream, &header);
  }
  std::string out(deflateBound(&stream, data.size()) + name.size() + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) {
    throw std::runtime_error("deflate failed");
  }
  return out;
}

}  // namespace tolvex::tests

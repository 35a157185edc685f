#pragma once
// Compressed files that hold one file: a zip archive's members, read through libzip, and a gzip file's
// data, read through zlib. Listing reads no more than a zip's central directory or a gzip file's header;
// only reading a member's bytes decompresses anything, and never more than the caller allows.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tolvex {

struct DecompressLimits {
  std::size_t max_bytes = 0;             // the most a member may hold once decompressed
  std::size_t max_compressed_bytes = 0;  // the most of the compressed file that is read
};

// The names of a zip archive's file members (folder entries left out), in the archive's order, from its
// central directory alone; nothing when the file is missing, no regular file or no readable zip archive.
std::optional<std::vector<std::string>> ZipMemberNames(const std::string& host_path);

// The bytes of the only file member of a zip archive that holds exactly one; nothing when it holds another
// number, is damaged (its directory and the member's own header disagree, or the data fails its check), or
// the member is larger than the limits allow.
std::optional<std::string> ReadOnlyZipMember(const std::string& host_path, DecompressLimits limits);

// The original file name a gzip file's header keeps (its last path part), or an empty text when the header
// keeps none; nothing when the file is no gzip file.
std::optional<std::string> GzipOriginalName(const std::string& host_path);

// The data of a gzip file's first member, checked against its trailer; nothing when the file is no gzip
// file, is cut short or damaged, or holds more than the limits allow.
std::optional<std::string> ReadGzipData(const std::string& host_path, DecompressLimits limits);

}  // namespace tolvex

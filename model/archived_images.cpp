/*
 * Tells which image a host file holds and reads its bytes, whether the file is plain, zipped or
 * gzipped. CompressionOfName decides by the file's name alone, and both HeldImageName and
 * ReadHeldImage switch on its answer, so a file's kind and its bytes are always found by the same
 * rule. Neither keeps any state, so they can be called in either order.
 */
#include "model/archived_images.h"

#include "platform/host/archives.h"
#include "platform/host/whole_files.h"

namespace tolvex {

namespace {

// Only the text is folded to lower case, so the ending must be passed in lower case already.
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) {
    return false;
  }
  const std::string_view tail = text.substr(text.size() - ending.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != ending[i]) {
      return false;
    }
  }
  return true;
}

std::string_view LastHostPart(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A compressed image is at most a little larger than the image when it would not compress: stored, with
// its headers. Nothing beyond that is read of the file.
std::size_t MostCompressedBytes(std::size_t max_bytes) {
  // For a limit of 1 MiB this allows 1048576 + 131072 + 65536 = 1245184 bytes of compressed file.
  return max_bytes + max_bytes / 8 + 64 * 1024;
}

}  // namespace

Compression CompressionOfName(std::string_view host_name) {
  const std::string_view name = LastHostPart(host_name);
  // A name that is all extension (".zip") has none.
  if (EndsWithIgnoringCase(name, ".zip") && name.size() > 4) {
    return Compression::kZip;
  }
  if (EndsWithIgnoringCase(name, ".gz") && name.size() > 3) {
    return Compression::kGzip;
  }
  return Compression::kNone;
}

std::optional<std::string> HeldImageName(const std::string& host_path) {
  const std::string_view own_name = LastHostPart(host_path);
  switch (CompressionOfName(own_name)) {
    case Compression::kNone:
      return std::string(own_name);
    case Compression::kZip: {
      const std::optional<std::vector<std::string>> members = ZipMemberNames(host_path);
      if (!members || members->size() != 1) {
        return std::nullopt;
      }
      // A member may be stored under a folder: "games/a.rom" is told as "a.rom".
      return std::string(LastHostPart(members->front()));
    }
    case Compression::kGzip: {
      const std::optional<std::string> original = GzipOriginalName(host_path);
      if (!original) {
        return std::nullopt;
      }
      if (!original->empty()) {
        return original;
      }
      // CompressionOfName takes a name for gzip only when it is longer than ".gz", so something is
      // left after the cut: "game.rom.gz" gives "game.rom".
      return std::string(own_name.substr(0, own_name.size() - 3));
    }
  }
  return std::nullopt;
}

std::optional<std::string> ReadHeldImage(const std::string& host_path, std::size_t max_bytes) {
  const DecompressLimits limits{.max_bytes = max_bytes,
                                .max_compressed_bytes = MostCompressedBytes(max_bytes)};
  switch (CompressionOfName(host_path)) {
    case Compression::kNone:
      return ReadHostFile(host_path, max_bytes);
    case Compression::kZip:
      return ReadOnlyZipMember(host_path, limits);
    case Compression::kGzip:
      return ReadGzipData(host_path, limits);
  }
  return std::nullopt;
}

}  // namespace tolvex

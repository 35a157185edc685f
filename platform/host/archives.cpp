#include "platform/host/archives.h"

#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/host/file_system.h"

namespace tolvex {

namespace {

// Nothing is written to an archive opened here, so it is let go without the writing zip_close would do.
struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Opened as a regular file first, so that a pipe or a device named like an archive never holds the
// launcher up; libzip then reads it through a descriptor of its own, which it closes.
ZipArchive OpenZip(const std::string& host_path, int flags) {
  const OwnedFd file = OpenRegularHostFile(host_path);
  if (!file.Valid()) {
    return nullptr;
  }
  const int own = dup(file.Get());
  if (own < 0) {
    return nullptr;
  }
  int error = 0;
  zip_t* archive = zip_fdopen(own, flags, &error);
  if (archive == nullptr) {
    close(own);
  }
  return ZipArchive(archive);
}

bool IsFolderEntry(const char* name) {
  const std::string_view text(name);
  return !text.empty() && text.back() == '/';
}

// The indexes of the archive's file members.
std::vector<zip_uint64_t> FileMembers(zip_t* archive) {
  std::vector<zip_uint64_t> members;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name != nullptr && !IsFolderEntry(name)) {
      members.push_back(static_cast<zip_uint64_t>(i));
    }
  }
  return members;
}

// A gzip file being read through zlib, which takes its header apart on the way.
class GzipReader {
 public:
  explicit GzipReader(const std::string& host_path) : file_(OpenRegularHostFile(host_path)) {
    if (file_.Valid() && inflateInit2(&stream_, kGzipOnly) == Z_OK) {
      initialised_ = true;
      header_.name = name_.data();
      header_.name_max = static_cast<uInt>(name_.size() - 1);
      started_ = inflateGetHeader(&stream_, &header_) == Z_OK;
    }
  }
  ~GzipReader() {
    if (initialised_) {
      inflateEnd(&stream_);
    }
  }
  GzipReader(const GzipReader&) = delete;
  GzipReader& operator=(const GzipReader&) = delete;

  bool Started() const { return started_; }

  // Reads on until the header is taken apart; its original name, or an empty text for none.
  std::optional<std::string> OriginalName(std::size_t max_compressed_bytes) {
    // Z_BLOCK stops inflate right after the header, before it writes any data into this.
    std::array<Bytef, 1> first{};
    while (header_.done == 0) {
      if (!Fill(max_compressed_bytes)) {
        return std::nullopt;
      }
      stream_.next_out = first.data();
      stream_.avail_out = static_cast<uInt>(first.size());
      const int result = inflate(&stream_, Z_BLOCK);
      if (result != Z_OK && result != Z_BUF_ERROR && result != Z_STREAM_END) {
        return std::nullopt;
      }
    }
    if (header_.done < 0) {
      return std::nullopt;
    }
    if ((header_.name == Z_NULL) || name_[0] == '\0') {
      return std::string();
    }
    name_.back() = '\0';
    const std::string name(reinterpret_cast<const char*>(name_.data()));
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
  }

  // Decompresses the first member whole.
  std::optional<std::string> Data(DecompressLimits limits) {
    std::string data(std::min<std::size_t>(limits.max_bytes + 1, 64 * 1024), '\0');
    std::size_t filled = 0;
    bool input_ended = false;
    for (;;) {
      if (filled == data.size()) {
        if (data.size() > limits.max_bytes) {
          return std::nullopt;
        }
        data.resize(std::min(limits.max_bytes + 1, data.size() * 2));
      }
      if (stream_.avail_in == 0 && !input_ended) {
        input_ended = !Fill(limits.max_compressed_bytes);
      }
      stream_.next_out = reinterpret_cast<Bytef*>(data.data() + filled);
      stream_.avail_out = static_cast<uInt>(data.size() - filled);
      const int result = inflate(&stream_, Z_NO_FLUSH);
      filled = data.size() - stream_.avail_out;
      if (result == Z_STREAM_END) {
        break;
      }
      // With room to write in and nothing more to read, a stream that has not ended was cut short.
      const bool stuck =
          result == Z_BUF_ERROR && input_ended && stream_.avail_in == 0 && filled < data.size();
      if (stuck || (result != Z_OK && result != Z_BUF_ERROR)) {
        return std::nullopt;
      }
    }
    if (filled > limits.max_bytes) {
      return std::nullopt;
    }
    data.resize(filled);
    return data;
  }

 private:
  // zlib's window bits for the gzip format alone.
  static constexpr int kGzipOnly = 15 + 16;

  // More input when zlib has used up what it had; false at the file's end, on a read error, or once the
  // most that may be read has been.
  bool Fill(std::size_t max_compressed_bytes) {
    if (stream_.avail_in > 0) {
      return true;
    }
    if (read_ >= max_compressed_bytes) {
      return false;
    }
    const std::size_t most = std::min(input_.size(), max_compressed_bytes - read_);
    const std::ptrdiff_t got = ReadHostBytes(file_, reinterpret_cast<char*>(input_.data()), most);
    if (got <= 0) {
      return false;
    }
    read_ += static_cast<std::size_t>(got);
    stream_.next_in = input_.data();
    stream_.avail_in = static_cast<uInt>(got);
    return true;
  }

  OwnedFd file_;
  z_stream stream_{};
  gz_header header_{};
  std::array<Bytef, 1024> name_{};
  std::array<Bytef, 64 * 1024> input_{};
  std::size_t read_ = 0;
  bool initialised_ = false;
  bool started_ = false;
};

// A gzip header with every optional field filled stays well under this; listing reads no further.
constexpr std::size_t kLongestGzipHeader = 128 * 1024;

}  // namespace

std::optional<std::vector<std::string>> ZipMemberNames(const std::string& host_path) {
  const ZipArchive archive = OpenZip(host_path, 0);
  if (!archive) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const zip_uint64_t index : FileMembers(archive.get())) {
    names.emplace_back(zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW));
  }
  return names;
}

std::optional<std::string> ReadOnlyZipMember(const std::string& host_path, DecompressLimits limits) {
  const ZipArchive archive = OpenZip(host_path, ZIP_CHECKCONS);
  if (!archive) {
    return std::nullopt;
  }
  const std::vector<zip_uint64_t> members = FileMembers(archive.get());
  if (members.size() != 1) {
    return std::nullopt;
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive.get(), members[0], 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
      (stat.valid & ZIP_STAT_COMP_SIZE) == 0 || stat.size > limits.max_bytes ||
      stat.comp_size > limits.max_compressed_bytes) {
    return std::nullopt;
  }
  const std::unique_ptr<zip_file_t, ZipFileClose> member(zip_fopen_index(archive.get(), members[0], 0));
  if (!member) {
    return std::nullopt;
  }
  // The size the directory states is not trusted: one byte more than allowed is asked for, to notice a
  // member that holds more.
  std::string data(static_cast<std::size_t>(stat.size) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(member.get(), data.data() + filled, data.size() - filled);
    if (got < 0) {
      return std::nullopt;
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
    if (filled == data.size()) {
      return std::nullopt;
    }
  }
  data.resize(filled);
  return data;
}

std::optional<std::string> GzipOriginalName(const std::string& host_path) {
  GzipReader reader(host_path);
  if (!reader.Started()) {
    return std::nullopt;
  }
  return reader.OriginalName(kLongestGzipHeader);
}

std::optional<std::string> ReadGzipData(const std::string& host_path, DecompressLimits limits) {
  GzipReader reader(host_path);
  if (!reader.Started()) {
    return std::nullopt;
  }
  return reader.Data(limits);
}

}  // namespace tolvex

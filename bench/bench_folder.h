#pragma once
// A folder for a benchmark's many files. Making a million files takes far longer than what is measured in
// them, so with TOLVEX_BENCH_FOLDERS=DIR the folder is DIR/NAME, filled once (finished when its .complete
// is there) and kept for later runs; otherwise it is a new folder under TMPDIR, removed at the end.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolvex {

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name) {
    const char* kept = std::getenv("TOLVEX_BENCH_FOLDERS");
    if (kept != nullptr && *kept != '\0') {
      path_ = std::string(kept) + "/" + name;
      keep_ = true;
      complete_ = std::filesystem::exists(path_ + "/.complete");
      std::filesystem::create_directories(path_);
    } else {
      std::string pattern = (std::filesystem::temp_directory_path() / "tolvex-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
      }
      path_ = pattern;
    }
  }
  ~BenchFolder() {
    if (!keep_) {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::string& path() const { return path_; }
  // Whether an earlier run filled it: its files are there already.
  bool Complete() const { return complete_; }
  // Once it is filled: a kept folder is then not filled again.
  void MarkComplete() {
    if (keep_) {
      Make(".complete", "", 0644);
    }
    complete_ = true;
  }

  // A file of the folder (a relative path) with those bytes.
  void Make(const std::string& name, std::string_view bytes, mode_t mode = 0644) const {
    const std::string path = path_ + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    const bool written =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd < 0 || ::close(fd) != 0 || !written) {
      throw std::runtime_error("could not write " + path);
    }
  }

 private:
  std::string path_;
  bool keep_ = false;
  bool complete_ = false;
};

}  // namespace tolvex

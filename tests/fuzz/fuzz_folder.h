#pragma once
// The folder a fuzz target works in: made once per process, on a memory file system when there is one (the
// launcher flushes every file it writes), and made the current directory, as the launcher's files live there.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "platform/dos/dos_view.h"

namespace tolvex {

class FuzzFolder {
 public:
  FuzzFolder() {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::random_device seed;
    folder_ = base / ("tolvex-fuzz-" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    DriveTable drives;
    drives.Map('C', folder_.string());
    dos_ = std::make_unique<DosView>(std::move(drives));
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  DosView& dos() { return *dos_; }

  static void Write(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<DosView> dos_;
};

// A broken property: report it the way a sanitizer would, so the fuzzer keeps the input.
[[noreturn]] inline void PropertyBroken(const char* what) {
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace tolvex

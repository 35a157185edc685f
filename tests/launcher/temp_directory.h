#pragma once
// A fresh host folder made the current directory for one test, with a DOS view whose drive C: is that
// folder; the previous current directory comes back at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/dos_view.h"

namespace tolvex {

class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() / ("tolvex-launcher-" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    DriveTable drives;
    drives.Map('C', folder_.string());
    dos_ = std::make_unique<DosView>(std::move(drives));
  }

  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder_);
  }

  DosView& dos() { return *dos_; }

  static void WriteHostFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
  }

  static std::string ReadHostFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static bool HostFileExists(const std::string& name) { return std::filesystem::exists(name); }

  // The names in the folder, to show that no temporary file was left behind.
  std::vector<std::string> HostNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
  std::unique_ptr<DosView> dos_;
};

// Lines joined with the CR LF the launcher writes.
inline std::string CrLfLines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

}  // namespace tolvex

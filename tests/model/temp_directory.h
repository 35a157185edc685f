#pragma once
// A fresh host folder made the current directory for one test, with a DOS view whose drive C: is that
// folder and whose files are written through a fake host (a disk that may be made full, a lock's wait
// that takes no time); the previous current directory comes back at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos_view.h"
#include "tests/fake_replace_calls.h"
#include "tests/temp_folder.h"

namespace tolvex {

class TempDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    in_folder_ = std::make_unique<tests::InFolder>(folder_.path());
    DriveTable drives;
    drives.Map('C', folder_.str());
    dos_ = std::make_unique<DosView>(std::move(drives), host_);
  }

  void TearDown() override { in_folder_.reset(); }

  DosView& dos() { return *dos_; }
  tests::FakeReplaceCalls& host() { return host_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  void WriteHostFile(const std::string& name, const std::string& bytes) const { folder_.Write(name, bytes); }
  std::string ReadHostFile(const std::string& name) const { return folder_.Read(name); }
  bool HostFileExists(const std::string& name) const {
    return std::filesystem::exists(folder_.path() / name);
  }

  // The names in the folder, to show that no temporary file was left behind. The lock file of a
  // read-change-write stays on purpose and is not among them.
  std::vector<std::string> HostNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      if (entry.path().filename() != kLockFileName) {
        names.push_back(entry.path().filename().string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  tests::TempFolder folder_;
  tests::FakeReplaceCalls host_;
  std::unique_ptr<tests::InFolder> in_folder_;
  std::unique_ptr<DosView> dos_;
};

// Lines joined with the CR LF the launcher writes.
inline std::string CrLfLines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

}  // namespace tolvex

#pragma once
// The processes of a process group, read from /proc: what a test checks after a run's group was ended.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tolvex::tests {

// Processes of a group that have not ended; one ended and not yet collected by its new parent counts as
// ended.
inline std::vector<int> RunningInGroup(int group) {
  std::vector<int> running;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::ifstream stat_file(entry.path() / "stat");
    std::string line;
    std::getline(stat_file, line);
    // pid (name) state ppid pgrp ...: the name may hold anything, so the fields are read after its end.
    const std::size_t name_end = line.rfind(')');
    if (name_end == std::string::npos) {
      continue;
    }
    std::istringstream fields(line.substr(name_end + 1));
    char state = 0;
    int parent = 0, process_group = 0;
    if (fields >> state >> parent >> process_group && process_group == group && state != 'Z') {
      running.push_back(std::stoi(name));
    }
  }
  return running;
}

}  // namespace tolvex::tests

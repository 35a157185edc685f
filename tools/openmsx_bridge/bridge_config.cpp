/*
 * Finds, reads and parses the bridge's settings file. ReadBridgeConfig passes the text to
 * ParseBridgeConfig, which starts from the default machines and replaces those the file names; the
 * first bad line rejects the whole file.
 */
#include "tools/openmsx_bridge/bridge_config.h"

#include <filesystem>

#include "tools/openmsx_bridge/regular_file.h"

namespace tolvex {

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  // A character that is not blank exists by now, so the second search cannot fail.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

Outcome<BridgeConfig> ParseBridgeConfig(std::string_view text, std::string_view file_name) {
  BridgeConfig config;
  int line_number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before comments and blank lines are skipped, so the number in a message is the
    // line's place in the file.
    ++line_number;
    if (line.empty() || line.front() == '#') {
      continue;
    }
    // Only the first blank splits the line, so a machine name may hold blanks itself. When a key
    // is repeated, its last line wins.
    const std::size_t blank = line.find_first_of(" \t");
    const std::string_view key = line.substr(0, blank);
    const std::string_view value =
        blank == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(blank));
    const std::string where = std::string(file_name) + " line " + std::to_string(line_number) + ": ";
    std::string* target = nullptr;
    if (key == "machine0" || key == "machine1" || key == "machine2") {
      // The key is one of three exact names, so the last digit is a valid index: "machine1" gives
      // 1.
      target = &config.machines[static_cast<std::size_t>(key.back() - '0')];
    } else if (key == "disk_machine") {
      // The empty string made here never gets out: without a value, the failure below discards the
      // config.
      config.disk_machine.emplace();
      target = &*config.disk_machine;
    } else {
      return Outcome<BridgeConfig>::Fail(where + "unknown setting \"" + std::string(key) +
                                         "\" (known: machine0, machine1, machine2, disk_machine)");
    }
    if (value.empty()) {
      return Outcome<BridgeConfig>::Fail(where + std::string(key) + " wants a machine name");
    }
    *target = std::string(value);
  }
  return Outcome<BridgeConfig>::Ok(std::move(config));
}

std::string BridgeConfigPath(std::string_view started_as, std::string_view own_executable) {
  // A link is not followed, so "./FMSX-DOS.EXE" gives the config in the link's folder, not in that
  // of its target.
  const std::string_view executable =
      started_as.find('/') != std::string_view::npos ? started_as : own_executable;
  return (std::filesystem::path(executable).parent_path() / kBridgeConfigName).string();
}

Outcome<BridgeConfig> ReadBridgeConfig(const std::string& host_path) {
  const RegularFileText file = ReadRegularFile(host_path);
  // Only a missing file means defaults; one that exists but cannot be read is an error, so its
  // settings are not silently dropped.
  if (file.fault == FileReadFault::kMissing) {
    return Outcome<BridgeConfig>::Ok(BridgeConfig{});
  }
  if (file.fault != FileReadFault::kNone) {
    return Outcome<BridgeConfig>::Fail("cannot read " + host_path + ": " + file.reason);
  }
  return ParseBridgeConfig(file.text, host_path);
}

}  // namespace tolvex

#pragma once
// What the bridge's tests share besides the temporary folder: a test cartridge, and running the bridge
// executable as the launcher would, with its output caught.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/temp_folder.h"

namespace tolvex::tests {

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Lines with the CR LF ends the launcher writes.
inline std::string DosText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

// A 32 KB cartridge for 4000h: the "AB" header with its init address 4010h, and there
//   ld a, marker ; ld (0C000h), a ; jr $
// so that the byte at C000h in RAM tells that this cartridge was started.
inline std::string TestCartridge(uint8_t marker) {
  std::string rom(32768, '\0');
  const uint8_t header[] = {'A', 'B', 0x10, 0x40};
  const uint8_t code[] = {0x3E, marker, 0x32, 0x00, 0xC0, 0x18, 0xFE};
  rom.replace(0, sizeof header, reinterpret_cast<const char*>(header), sizeof header);
  rom.replace(0x10, sizeof code, reinterpret_cast<const char*>(code), sizeof code);
  return rom;
}

struct BridgeRun {
  int code = -1;
  std::string out, err;
};

inline std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// Runs a program in `folder` with the given environment on top of the test's own, bounded by `timeout`
// so that a hanging openMSX fails the test instead of holding it; the shell only sets up and reports.
// With `notices`, descriptor 3 is open for writing on that file, as the launcher's notice channel.
inline BridgeRun RunIn(const std::filesystem::path& folder,
                       const std::map<std::string, std::string>& environment,
                       const std::filesystem::path& program, const std::vector<std::string>& args,
                       int timeout_s = 60, const std::filesystem::path& notices = {}) {
  // timeout is looked up before the environment changes, which may give PATH a folder of the test's.
  std::string command = "PATH=\"$PATH:/usr/bin:/bin\"; cd " + Quoted(folder.string()) +
                        " && limit=$(command -v timeout) && env";
  for (const auto& [name, value] : environment) {
    command += " " + Quoted(name + "=" + value);
  }
  command += " \"$limit\" -k 5 " + std::to_string(timeout_s) + " " + Quoted(program.string());
  for (const auto& arg : args) {
    command += " " + Quoted(arg);
  }
  const auto out = folder / ".bridge-out.txt", err = folder / ".bridge-err.txt",
             code = folder / ".bridge-code.txt";
  command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
  if (!notices.empty()) {
    command += " 3>" + Quoted(notices.string());
  }
  command += "; echo $? >" + Quoted(code.string());
  BridgeRun run;
  if (std::system(command.c_str()) != 0) {
    return run;
  }
  run.code = std::atoi(ReadWhole(code).c_str());
  run.out = ReadWhole(out);
  run.err = ReadWhole(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  std::filesystem::remove(code);
  return run;
}

// The bridge installed the way the demo gets it: copied into a folder as FMSX-DOS.EXE, its config beside.
inline std::filesystem::path InstallBridge(const std::filesystem::path& folder, std::string_view config) {
  std::filesystem::create_directories(folder);
  const auto exe = folder / "FMSX-DOS.EXE";
  // A link where the folders share a file system: many runs then cost no copies of the program.
  std::error_code error;
  std::filesystem::remove(exe, error);
  std::filesystem::create_hard_link(TOLVEX_OPENMSX_BRIDGE, exe, error);
  if (error) {
    std::filesystem::copy_file(TOLVEX_OPENMSX_BRIDGE, exe, std::filesystem::copy_options::overwrite_existing);
  }
  if (!config.empty()) {
    std::ofstream(folder / "tolvex-openmsx.cfg", std::ios::binary) << config;
  }
  return exe;
}

}  // namespace tolvex::tests

#pragma once
// A launcher run among hostile files: a fresh folder that is drive C:, files put there as a test wants
// them (huge, sparse, binary, directories, links), tolvex-replay run on a script under the sanitizers and
// a time limit, and what it left: exit code, output, text log and the files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/file_replace.h"
#include "tests/temp_folder.h"
#include "tools/monkey/case_run.h"

namespace tolvex::tests {

namespace fs = std::filesystem;

// Places on the launcher's screen and in its file selector at (180, 120).
inline constexpr char kExitYes[] = "click 172 331\nclick 220 281\n";  // Exit Tolvex, then "Yes"
inline constexpr char kOpenFirstRom[] = "click 437 97\nwait 600\n";   // the First rom-file button
inline constexpr char kOpenSecondRom[] = "click 437 112\nwait 600\n";
inline constexpr char kSaveRomInfo[] = "click 270 172\n";
inline constexpr char kLaunch[] = "click 437 331\nwait 300\n";
inline constexpr char kFullDirectoryOk[] = "click 290 181\nwait 300\n";
inline constexpr char kOk[] = "key Enter\nwait 300\n";  // the one button of a message box
inline std::string DoubleClickRow(int row) {
  const std::string click = "click 250 " + std::to_string(144 + 9 * row) + "\n";
  return click + click + "wait 600\n";
}

struct LogLine {
  int x = 0;
  int y = 0;
  int colour = 0;
  std::string text;
};

// How a run is started, when not as the test's own user with ordinary streams.
struct ReplaySetup {
  std::string before;    // shell commands run first, such as a ulimit
  std::string wrapper;   // words put before the program, such as setpriv's
  std::string streams;   // the program's redirections instead of the output files and /dev/null
  bool measure = false;  // run under /usr/bin/time -v, for the most memory it held
};

struct HostileRun {
  int code = -1;
  double seconds = 0;       // the wall time of the whole run
  long most_memory_kb = 0;  // the largest resident set, when measured
  std::string out;
  std::string err;
  std::vector<LogLine> log;

  bool Logged(std::string_view text) const {
    for (const LogLine& line : log) {
      if (line.text == text) {
        return true;
      }
    }
    return false;
  }
  // The captions drawn lit at a button's place (x, y, width in characters), in order, each once.
  std::vector<std::string> Captions(int x1, int y1, int width) const {
    const int x2 = x1 + 8 * width + 9;
    std::vector<std::string> captions;
    for (const LogLine& line : log) {
      const int centred_x = x1 + 1 + (x2 - x1 - 8 * static_cast<int>(line.text.size())) / 2;
      if (line.colour == 1 && line.y == y1 + 4 && line.x == centred_x &&
          (captions.empty() || captions.back() != line.text)) {
        captions.push_back(line.text);
      }
    }
    return captions;
  }
  std::vector<std::string> TextsAt(int x, int y) const {
    std::vector<std::string> texts;
    for (const LogLine& line : log) {
      if (line.x == x && line.y == y) {
        texts.push_back(line.text);
      }
    }
    return texts;
  }
  // The launcher ended by its own exit, with its version line, and said nothing on standard error.
  bool EndedByItsOwnExit() const {
    return code == 0 && out.find("Successfully jumped out") != std::string::npos && err.empty();
  }
};

class HostileFolder {
 public:
  HostileFolder() { fs::create_directories(Run()); }

  fs::path Root() const { return root_.path(); }
  fs::path Run() const { return root_.path() / "run"; }
  fs::path Write(const std::string& name, std::string_view bytes) const {
    return root_.Write("run/" + name, bytes);
  }
  fs::path MakeDir(const std::string& name) const { return root_.MakeDir("run/" + name); }
  // head, then a hole of zero bytes up to size, then tail: a file of that size in a moment, on no disk.
  void WriteSparse(const std::string& name, std::string_view head, std::uintmax_t size,
                   std::string_view tail) const {
    const fs::path path = Write(name, head);
    fs::resize_file(path, size);
    std::ofstream(path, std::ios::binary | std::ios::app)
        .write(tail.data(), static_cast<std::streamsize>(tail.size()));
  }
  std::string Read(const std::string& name) const { return root_.Read("run/" + name); }
  bool Exists(const std::string& name) const { return fs::exists(fs::symlink_status(Run() / name)); }
  // The stand-in emulator: notes its command tail, one argument a line, in ARGS.TXT.
  void WriteStandInEmulator() const {
    Write("FMSX-DOS.EXE", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> ARGS.TXT\n");
    fs::permissions(Run() / "FMSX-DOS.EXE", fs::perms::owner_all, fs::perm_options::add);
  }
  // Temporary files of the launcher's safe writes left in the folder: hidden names, but for the lock
  // file of ROMS.CFG's saves, which stays.
  std::vector<std::string> LeftTemporaries() const {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(Run())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with('.') && name != kLockFileName) {
        left.push_back(entry.path().filename().string());
      }
    }
    return left;
  }

  // The launchers of Replay run as that user (a setpriv command line, ending in "--"), in the user's
  // groups; the test's own folder becomes theirs for the text log.
  void RunAs(const std::string& user_command, unsigned user, unsigned group) {
    as_user_ = user_command + " ";
    fs::permissions(root_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    EXPECT_EQ(::chown(root_.path().c_str(), user, group), 0);
  }
  const std::string& AsUser() const { return as_user_; }

  HostileRun Replay(const std::string& script, int timeout_s = 120, const ReplaySetup& setup = {}) const {
    const fs::path root = root_.path();
    root_.Write("script.txt", script);
    const std::string streams = !setup.streams.empty() ? setup.streams
                                                       : ">'" + (root / "out.txt").string() + "' 2>'" +
                                                             (root / "err.txt").string() + "' </dev/null";
    const std::string measure =
        setup.measure ? "/usr/bin/time -v -o '" + (root / "time.txt").string() + "' " : std::string();
    const std::string command = "cd '" + Run().string() + "' && " + setup.before + "env " +
                                SanitizerEnvironment() + " timeout -s KILL " + std::to_string(timeout_s) +
                                " " + measure + setup.wrapper + " " + as_user_ + "'" + TOLVEX_REPLAY +
                                "' --drive C=" + Run().string() + " --exe 'C:\\TOLVEX.EXE' --text-log '" +
                                (root / "log.txt").string() + "' '" + (root / "script.txt").string() + "' " +
                                streams + "; echo $? >'" + (root / "code.txt").string() + "'";
    fs::remove(root / "log.txt");
    fs::remove(root / "code.txt");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(std::system(("(" + command + ")").c_str()), 0) << command;
    HostileRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.code = std::stoi(root_.Read("code.txt"));
    if (setup.measure) {
      const std::string times = root_.Read("time.txt");
      const std::size_t at = times.find("Maximum resident set size (kbytes): ");
      if (at != std::string::npos) {
        run.most_memory_kb = std::stol(times.substr(at + 36));
      }
    }
    run.out = root_.Read("out.txt");
    run.err = root_.Read("err.txt");
    std::istringstream in(root_.Read("log.txt"));
    for (std::string line; std::getline(in, line);) {
      LogLine entry;
      std::istringstream fields(line);
      fields >> entry.x >> entry.y >> entry.colour;
      const std::size_t third_blank = line.find(' ', line.find(' ', line.find(' ') + 1) + 1);
      entry.text = third_blank == std::string::npos ? "" : line.substr(third_blank + 1);
      run.log.push_back(entry);
    }
    return run;
  }

 private:
  TempFolder root_;
  std::string as_user_;
};

}  // namespace tolvex::tests

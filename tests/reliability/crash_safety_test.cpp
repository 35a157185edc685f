// The launcher killed with SIGKILL while it saves: each of its files is always the old version or the new
// one, whole; never cut, never gone. A small program saves a large ROMS.CFG and both configuration files
// as the launcher does before a launch, and is killed right before each system call of a save in turn
// (strace delivers the signal), and at random moments while it saves over and over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/configuration_writer.h"
#include "tests/reliability/save_versions.h"
#include "tests/temp_folder.h"
#include "tools/monkey/monkey_random.h"

namespace tolvex::tests {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadIfThere(const fs::path& path) {
  if (!fs::is_regular_file(path)) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

DosView ViewOf(const fs::path& folder) {
  DriveTable drives;
  drives.Map('C', folder.string());
  return DosView(std::move(drives));
}

// Both versions of one file, as the launcher's own writers make them.
struct Versions {
  std::string name;
  std::string a;
  std::string b;
};

// The temporaries of a file's writes that a kill left in folder: hidden names that begin with the file's.
std::vector<fs::path> TemporariesOf(const fs::path& folder, const std::string& name) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("." + name + ".")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// A system call of the save, named as strace's injection counts it: the n-th call of that name.
struct KillPoint {
  std::string call;
  int n = 0;
  std::string traced;  // the line of the trace, for the failure message
};

class CrashSafetyTest : public testing::Test {
 protected:
  void SetUp() override {
    files_ = MakeVersions(root_.path() / "scratch");
    fs::create_directories(run_);
    StartFromVersionA();
  }

  // Whole files are compared with ==: a failure should not print a megabyte twice.
  static std::vector<Versions> MakeVersions(const fs::path& scratch) {
    fs::create_directories(scratch);
    InFolder here(scratch);
    DosView dos = ViewOf(scratch);
    Versions roms{"ROMS.CFG", LargeRomDatabase(), ""};
    WriteBytes(scratch / "ROMS.CFG", roms.a);
    SaveRomInfo(dos, ChangingRecord('B'));
    roms.b = *ReadIfThere(scratch / "ROMS.CFG");
    SaveRomInfo(dos, ChangingRecord('A'));
    EXPECT_TRUE(*ReadIfThere(scratch / "ROMS.CFG") == roms.a) << "saving version A again does not give it";
    EXPECT_TRUE(roms.a != roms.b);

    WriteConfiguration(SettingsVersion('A'), dos);
    Versions options{"FMSX.CFG", *ReadIfThere(scratch / "FMSX.CFG"), ""};
    Versions directories{"tolvex.cfg", *ReadIfThere(scratch / "tolvex.cfg"), ""};
    WriteConfiguration(SettingsVersion('B'), dos);
    options.b = *ReadIfThere(scratch / "FMSX.CFG");
    directories.b = *ReadIfThere(scratch / "tolvex.cfg");
    return {roms, options, directories};
  }

  void StartFromVersionA() {
    for (const Versions& file : files_) {
      WriteBytes(run_ / file.name, file.a);
      for (const fs::path& temporary : TemporariesOf(run_, file.name)) {
        fs::remove(temporary);
      }
    }
    fs::remove(run_ / "READY");
    // The lock file of ROMS.CFG's saves is made by the first save: every save starts without it, as the
    // traced one did, so that its calls come in the same order.
    fs::remove(run_ / kLockFileName);
  }

  std::string SaveLoop(const std::string& mode) const {
    return "'" + std::string(TOLVEX_SAVE_LOOP) + "' " + Quoted(run_) + " " + mode;
  }
  // Under strace: the leak check at the end of a sanitizer build cannot run in a traced process.
  std::string TracedSaveLoop(const std::string& strace_options) const {
    return "ASAN_OPTIONS=detect_leaks=0 strace -f " + strace_options + " " + SaveLoop("once") +
           " >/dev/null 2>&1";
  }

  // Every file is one of its two versions, whole. False (with a failure) when one is not.
  bool ExpectOldOrNew(const std::string& after) {
    for (const Versions& file : files_) {
      const std::optional<std::string> now = ReadIfThere(run_ / file.name);
      if (!now) {
        ADD_FAILURE() << file.name << " is gone after " << after;
        return false;
      }
      if (*now != file.a && *now != file.b) {
        ADD_FAILURE() << file.name << " is neither version after " << after << ": " << now->size()
                      << " bytes, the versions have " << file.a.size() << " and " << file.b.size();
        return false;
      }
    }
    return true;
  }

  // Which version each file holds, and what a temporary left behind tells of where the kill struck.
  std::string WhereItStruck() const {
    std::string where;
    std::string temporaries;
    for (const Versions& file : files_) {
      where += (where.empty() ? "" : ", ") + file.name +
               (ReadIfThere(run_ / file.name) == file.a ? " old" : " new");
      const std::vector<fs::path> left = TemporariesOf(run_, file.name);
      if (left.empty()) {
        continue;
      }
      const std::optional<std::string> temporary = ReadIfThere(left.front());
      temporaries += "; " + file.name + "'s temporary";
      if (temporary->empty()) {
        temporaries += " just made";
      } else if (*temporary == file.a || *temporary == file.b) {
        temporaries += " whole, not yet renamed";
      } else {
        temporaries += " cut while written";
      }
    }
    return where + temporaries;
  }

  // The file and descriptor calls that one save makes after READY, each with its number among the calls
  // of its name since the program started, the way strace counts for its injections.
  std::vector<KillPoint> SaveCalls() {
    const fs::path trace = root_.path() / "trace.txt";
    const std::string command = TracedSaveLoop("-o " + Quoted(trace) + " -e trace=%file,%desc");
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    StartFromVersionA();
    std::vector<KillPoint> points;
    std::map<std::string, std::map<std::string, int>> calls_by_pid;
    std::string saver;    // the process that made READY
    bool saving = false;  // READY is closed: every call from here on is part of the save
    std::istringstream lines(ReadIfThere(trace).value_or(""));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string pid, call;
      words >> pid >> call;
      const std::size_t paren = call.find('(');
      if (paren == std::string::npos) {
        continue;  // signals, exits
      }
      call = call.substr(0, paren);
      const int n = ++calls_by_pid[pid][call];
      if (saving && pid == saver) {
        points.push_back(KillPoint{call, n, line.substr(pid.size() + 1)});
      } else if (saver.empty() && line.find("\"READY\"") != std::string::npos) {
        saver = pid;
      } else if (pid == saver && call == "close") {
        saving = true;
      }
    }
    return points;
  }

  TempFolder root_;
  fs::path run_ = root_.path() / "run";
  std::vector<Versions> files_;
};

// strace installed, and allowed to trace here (a container may forbid ptrace).
bool CanTrace() {
  return std::system("strace -o /dev/null true >/dev/null 2>&1") == 0;
}

TEST_F(CrashSafetyTest, AKillBeforeEverySystemCallOfASaveLeavesEachFileOldOrNew) {
  if (!CanTrace()) {
    GTEST_SKIP() << "strace is not installed or may not trace here";
  }
  const std::vector<KillPoint> points = SaveCalls();
  ASSERT_GT(points.size(), 20u) << "the trace of a save holds too few calls to be one";
  std::map<std::string, int> outcomes;
  for (const KillPoint& point : points) {
    StartFromVersionA();
    const std::string command =
        TracedSaveLoop("-o /dev/null -e trace=" + point.call + " -e inject=" + point.call +
                       ":signal=KILL:when=" + std::to_string(point.n));
    const int status = std::system(command.c_str());
    const std::string after = "a kill before " + point.traced;
    EXPECT_NE(status, 0) << "the save went through untouched: " << after;
    if (!ExpectOldOrNew(after)) {
      break;
    }
    ++outcomes[WhereItStruck()];
  }
  std::cout << points.size() << " kill points, one before each file call of a save:\n";
  for (const auto& [where, count] : outcomes) {
    std::cout << "  " << where << ": " << count << '\n';
  }
}

TEST_F(CrashSafetyTest, AKillAtARandomMomentOfSavesOverAndOverLeavesEachFileOldOrNew) {
  constexpr int kKills = 200;
  const std::string timing = SaveLoop("time") + " >" + Quoted(root_.path() / "save_ms.txt");
  ASSERT_EQ(std::system(timing.c_str()), 0);
  const double save_ms = std::stod(*ReadIfThere(root_.path() / "save_ms.txt"));

  MonkeyRandom random(20240611);
  std::map<std::string, int> outcomes;
  for (int kill = 0; kill < kKills; ++kill) {
    // From the first save's start to two and a half saves in, so that the kills fall on every part of one.
    const double delay_ms = save_ms * static_cast<double>(random.Below(2500)) / 1000.0;
    fs::remove(run_ / "READY");
    const std::string command = "(" + SaveLoop("loop") + " & p=$!; while [ ! -e " + Quoted(run_ / "READY") +
                                " ]; do sleep 0.001; done; sleep " + std::to_string(delay_ms / 1000.0) +
                                "; kill -KILL $p; wait $p) >/dev/null 2>&1";
    std::system(command.c_str());
    const std::string after = "kill " + std::to_string(kill) + " at " + std::to_string(delay_ms) + " ms";
    if (!ExpectOldOrNew(after)) {
      break;
    }
    // Each save removes what the kills before left of its file, before it makes its own temporary: they
    // never pile up.
    for (const Versions& file : files_) {
      EXPECT_LE(TemporariesOf(run_, file.name).size(), 1u) << file.name << " after " << after;
    }
    ++outcomes[WhereItStruck()];
  }
  std::cout << kKills << " kills at random moments of " << save_ms << " ms saves:\n";
  for (const auto& [where, count] : outcomes) {
    std::cout << "  " << where << ": " << count << '\n';
  }

  // A save after the kills removes the temporaries they left, and leaves none of its own.
  InFolder here(run_);
  DosView dos = ViewOf(run_);
  SaveRomInfo(dos, ChangingRecord('A'));
  WriteConfiguration(SettingsVersion('A'), dos);
  for (std::size_t i = 0; i < files_.size(); ++i) {
    EXPECT_TRUE(ReadIfThere(run_ / files_[i].name) == files_[i].a) << files_[i].name;
    EXPECT_EQ(TemporariesOf(run_, files_[i].name), std::vector<fs::path>{}) << files_[i].name;
  }
}

}  // namespace
}  // namespace tolvex::tests

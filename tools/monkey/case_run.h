#pragma once
// One monkey case: a script run by tolvex-replay in its seed's folder, under the sanitizers and a time
// limit, and the verdict on how it ended and what it left behind.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "tools/monkey/case_folder.h"

namespace tolvex {

struct MonkeyRunSetup {
  std::string replay;  // the tolvex-replay to run, built with the sanitizers; an absolute path
  int timeout_s = 120;
  // The checks of the files stand in the case's folder; runs in threads take turns at them.
  std::mutex* checks_turn = nullptr;
};

enum class CaseEnd {
  kScriptEnded,  // the script's last step applied and its gap passed
  kProgramExit,  // the launcher ended by itself, with its version line
  kFailed,       // anything else: a crash, a sanitizer report, a hang, a stuck script
};

struct CaseVerdict {
  CaseEnd end = CaseEnd::kFailed;
  std::vector<std::string> problems;  // empty when the case passed
  std::vector<std::string> reached;   // the places of the launcher the run got to, for the batch's tally
  bool Passed() const { return problems.empty(); }
};

// The environment the sanitizers run in: stop at the first report, with an exit code of their own.
inline constexpr int kAddressSanitizerExit = 86;
inline constexpr int kUndefinedSanitizerExit = 87;
std::string SanitizerEnvironment();

// Runs the script already written at folder.Script() and judges the run.
CaseVerdict RunCase(const MonkeyRunSetup& setup, const CaseFolder& folder);

// The places a run got to, from its text log and the files it left: the dialogs it opened, the launches.
std::vector<std::string> PlacesReached(const CaseFolder& folder);

// Judges a finished run from its exit code and output alone (the files are judged by CheckCaseFiles).
CaseVerdict JudgeEnd(int exit_code, const std::string& out, const std::string& err, int timeout_s);

}  // namespace tolvex

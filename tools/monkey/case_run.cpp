/*
 * Plays a case's script through the shell and turns what the run leaves behind into a verdict.
 * RunCase builds one command line, whose output, errors, text log and exit code land in files
 * beside the run folder, and reads those back. JudgeEnd classifies the end from the exit code and
 * output; the file checks follow, and their findings can still turn a good end into a failed one.
 * The screen is compared with the written settings only after the launcher's own exit.
 */
#include "tools/monkey/case_run.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tools/monkey/file_checks.h"
#include "tools/monkey/shown_settings.h"

namespace tolvex {

namespace {

namespace fs = std::filesystem;

// The shell exit status of a program killed by SIGKILL, as timeout's kill leaves it.
constexpr int kKilledExit = 128 + 9;

// Inside single quotes the shell leaves everything alone but the quote itself, which therefore
// closes the text, stands escaped and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

// A file that is absent or cannot be opened reads as an empty string, the same as an empty file.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// Goes unquoted into RunCase's command after env, so the only blank it may hold is the one between
// the two assignments.
std::string SanitizerEnvironment() {
  return "ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:exitcode=" +
         std::to_string(kAddressSanitizerExit) +
         " UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=" +
         std::to_string(kUndefinedSanitizerExit);
}

CaseVerdict JudgeEnd(int exit_code, const std::string& out, const std::string& err, int timeout_s) {
  CaseVerdict verdict;
  const bool sanitizer_report = Contains(err, "ERROR: AddressSanitizer") ||
                                Contains(err, "ERROR: LeakSanitizer") || Contains(err, "runtime error:") ||
                                Contains(err, "UndefinedBehaviorSanitizer");
  // The sanitizers are asked first, so that a report is named as such whatever the exit code. The
  // end starts as kFailed, and only the two good ends below change it.
  if (sanitizer_report || exit_code == kAddressSanitizerExit || exit_code == kUndefinedSanitizerExit) {
    verdict.problems.push_back("sanitizer report (exit " + std::to_string(exit_code) + ")");
  } else if (exit_code == kKilledExit) {
    verdict.problems.push_back("no end within " + std::to_string(timeout_s) + " s: killed");
  } else if (exit_code == 3 && Contains(out, "script ended")) {
    verdict.end = CaseEnd::kScriptEnded;
  } else if (exit_code == 0 && Contains(out, "Successfully jumped out")) {
    verdict.end = CaseEnd::kProgramExit;
  } else if (Contains(out, "script stuck")) {
    verdict.problems.push_back("the launcher stopped reading its input: " +
                               out.substr(out.find("script stuck")));
  } else {
    // Death by a signal shows as 128 plus its number: 139 gives signal 11.
    verdict.problems.push_back("ended with exit code " + std::to_string(exit_code) +
                               (exit_code > 128 ? " (signal " + std::to_string(exit_code - 128) + ")" : ""));
  }
  // Anything on standard error fails the case, even after a good end; a sanitizer report found
  // there thus adds a second problem, with its first 400 bytes.
  if (!err.empty()) {
    verdict.problems.push_back("standard error: " + err.substr(0, 400));
  }
  if (!verdict.Passed()) {
    verdict.end = CaseEnd::kFailed;
  }
  return verdict;
}

std::vector<std::string> PlacesReached(const CaseFolder& folder) {
  const std::string log = ReadWhole(folder.root / "log.txt");
  std::vector<std::string> reached;
  // Texts as the text log holds them: after "x y colour ".
  const std::vector<std::pair<std::string_view, std::string_view>> texts = {
      {"the file selector", " Filename     Size(B)\n"},
      {"a full directory", " Not enough room for this directory\n"},
      {"the quit box", " Sure to kuit?\n"},
      {"a failed launch", " Low on memory. Can't run FMSX-DOS\n"},
      {"a ROM title typed", " The full name of the ROM\n"},
      {"a file name typed", " Printer\n"},
  };
  for (const auto& [place, text] : texts) {
    if (Contains(log, text)) {
      reached.emplace_back(place);
    }
  }
  const std::string launches = ReadWhole(folder.Run() / kLaunchRecordName);
  if (!launches.empty()) {
    reached.emplace_back("a launch");
  }
  if (Contains(launches, " ")) {
    reached.emplace_back("a launch with a ROM");
  }
  if (ReadWhole(folder.Run() / "ROMS.CFG") != ReadWhole(folder.Start() / "ROMS.CFG")) {
    reached.emplace_back("ROMS.CFG changed");
  }
  return reached;
}

CaseVerdict RunCase(const MonkeyRunSetup& setup, const CaseFolder& folder) {
  const fs::path run = folder.Run();
  std::string drives = " --drive " + Quoted("C=" + run.string());
  for (const auto& [letter, name] : {std::pair{'A', kFloppyFolder}, std::pair{'D', kSecondDriveFolder}}) {
    if (fs::is_directory(run / name)) {
      drives += " --drive " + Quoted(std::string(1, letter) + "=" + (run / name).string());
    }
  }
  // The cd comes first, so the paths under root must be absolute to be found from the run folder.
  // The echo stands behind a semicolon and runs however the replay ended: code.txt gets the
  // replay's status, while the shell's own status is the echo's.
  const std::string command =
      "cd " + Quoted(run.string()) + " && env " + SanitizerEnvironment() + " timeout -s KILL " +
      std::to_string(setup.timeout_s) + " " + Quoted(setup.replay) + drives + " --exe " +
      Quoted(kMonkeyOwnPath) + " --text-log " + Quoted((folder.root / "log.txt").string()) + " " +
      Quoted(folder.Script().string()) + " >" + Quoted((folder.root / "out.txt").string()) + " 2>" +
      Quoted((folder.root / "err.txt").string()) + " </dev/null; echo $? >" +
      Quoted((folder.root / "code.txt").string());
  CaseVerdict verdict;
  if (std::system(command.c_str()) != 0) {
    verdict.problems.push_back("the shell could not run: " + command);
    return verdict;
  }
  const std::string code = ReadWhole(folder.root / "code.txt");
  // An empty or absent code.txt becomes -1, which matches none of the good ends.
  verdict = JudgeEnd(code.empty() ? -1 : std::atoi(code.c_str()), ReadWhole(folder.root / "out.txt"),
                     ReadWhole(folder.root / "err.txt"), setup.timeout_s);
  std::vector<std::string> file_problems;
  if (setup.checks_turn) {
    // CheckCaseFiles changes the working directory, which all threads of the process share, so two
    // checks at once could look up names in each other's folders.
    std::lock_guard<std::mutex> turn(*setup.checks_turn);
    file_problems = CheckCaseFiles(folder);
  } else {
    file_problems = CheckCaseFiles(folder);
  }
  // The exit wrote the files after the last change the screen showed, so the two must agree.
  if (verdict.end == CaseEnd::kProgramExit) {
    const std::vector<std::string> shown = CheckShownAgainstWritten(
        ReadWhole(folder.root / "log.txt"), ReadWhole(run / "FMSX.CFG"), ReadWhole(run / "tolvex.cfg"));
    file_problems.insert(file_problems.end(), shown.begin(), shown.end());
  }
  verdict.reached = PlacesReached(folder);
  if (!file_problems.empty()) {
    // JudgeEnd may have set a good end, so it is taken back here to agree with Passed(), which
    // looks at the problems alone.
    verdict.end = CaseEnd::kFailed;
    verdict.problems.insert(verdict.problems.end(), file_problems.begin(), file_problems.end());
  }
  return verdict;
}

}  // namespace tolvex

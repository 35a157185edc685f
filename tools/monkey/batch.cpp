/*
 * Runs a batch of generated scripts, one per seed, on several threads. The workers share one
 * BatchState: each draws the next index, prepares a folder, runs the case without the report lock,
 * then takes the lock to add its verdict to the summary. Folders of passed cases are removed,
 * while failed ones stay and their script is kept with the problems written in. RunBatch joins the
 * workers before it prints the totals.
 */
#include "tools/monkey/batch.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include "tools/monkey/case_folder.h"
#include "tools/monkey/case_run.h"
#include "tools/monkey/script_generator.h"

namespace tolvex {

namespace {

namespace fs = std::filesystem;

// Holds references to the caller's setup and stream, so it must not outlive RunBatch's arguments.
struct BatchState {
  BatchState(const BatchSetup& s, std::ostream& o)
      : setup(s), out(o), replay(fs::absolute(s.replay).string()) {}
  const BatchSetup& setup;
  std::ostream& out;
  // Made absolute before the workers start: the checks change the current directory.
  std::string replay;
  // The current directory belongs to the whole process, not to a thread, so this one mutex is
  // handed to every worker's runs.
  std::mutex checks_turn;
  // Guards summary and out while the workers run.
  std::mutex report_turn;
  std::atomic<int> next{0};
  BatchSummary summary;
};

// Call with report_turn held and at least one problem in the verdict: it writes to the shared
// stream and reads problems.front().
void KeepFailure(BatchState& state, uint64_t seed, const std::string& script, const CaseVerdict& verdict) {
  fs::create_directories(state.setup.failures);
  const fs::path kept = state.setup.failures / ("monkey_" + std::to_string(seed) + ".script");
  // The seed's line stays first: the regression run prepares the same folder from it.
  const std::size_t first_line_end = script.find('\n') + 1;
  std::ofstream file(kept, std::ios::binary);
  // Without a newline in the script, npos + 1 wraps to 0, and the whole script follows the
  // problems.
  file << script.substr(0, first_line_end);
  for (const std::string& problem : verdict.problems) {
    file << "# failed: " << problem << '\n';
  }
  file << script.substr(first_line_end);
  state.out << "monkey: seed " << seed << " FAILED: " << verdict.problems.front() << " ("
            << verdict.problems.size() << " problem" << (verdict.problems.size() == 1 ? "" : "s")
            << "); script " << kept.string() << ", folder "
            << (state.setup.work / ("seed-" + std::to_string(seed))).string() << '\n';
  state.out.flush();
}

void Worker(BatchState& state) {
  MonkeyRunSetup run;
  run.replay = state.replay;
  run.timeout_s = state.setup.timeout_s;
  run.checks_turn = &state.checks_turn;
  // The atomic increment gives each index to one worker only.
  for (int index = state.next++; index < state.setup.scripts; index = state.next++) {
    const uint64_t seed = state.setup.first_seed + static_cast<uint64_t>(index);
    const fs::path root = state.setup.work / ("seed-" + std::to_string(seed));
    std::error_code ignored;
    fs::remove_all(root, ignored);
    const CaseFolder folder = PrepareCaseFolder(root, seed);
    const std::string script = GenerateMonkeyScript(seed, state.setup.steps);
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the case runs.
    std::ofstream(folder.Script(), std::ios::binary) << script;
    const CaseVerdict verdict = RunCase(run, folder);

    std::lock_guard<std::mutex> turn(state.report_turn);
    for (const std::string& place : verdict.reached) {
      ++state.summary.reached[place];
    }
    if (verdict.Passed()) {
      ++state.summary.passed;
      ++(verdict.end == CaseEnd::kScriptEnded ? state.summary.script_ended : state.summary.program_exit);
      fs::remove_all(root, ignored);
    } else {
      ++state.summary.failed;
      KeepFailure(state, seed, script, verdict);
    }
  }
}

}  // namespace

BatchSummary RunBatch(const BatchSetup& setup, std::ostream& out) {
  const auto started = std::chrono::steady_clock::now();
  BatchState state(setup, out);
  fs::create_directories(setup.work);
  std::vector<std::thread> workers;
  // At least one worker starts, even for zero or negative jobs.
  for (int j = 0; j < std::max(1, setup.jobs); ++j) {
    // std::thread copies its arguments, and a state with mutexes can't be copied, hence std::ref.
    workers.emplace_back(Worker, std::ref(state));
  }
  // After the joins the summary can be read without the lock.
  for (std::thread& worker : workers) {
    worker.join();
  }
  state.summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const BatchSummary& s = state.summary;
  out << "monkey: " << setup.scripts << " scripts x " << setup.steps << " steps, seeds " << setup.first_seed
      << "-" << setup.first_seed + static_cast<uint64_t>(setup.scripts) - 1 << ", " << setup.jobs << " jobs, "
      << static_cast<int>(s.seconds + 0.5) << " s: " << s.passed << " passed (" << s.script_ended
      << " to the script's end, " << s.program_exit << " by the launcher's own exit), " << s.failed
      << " failed\n";
  out << "monkey: runs that got to";
  const char* separator = " ";
  for (const auto& [place, runs] : s.reached) {
    out << separator << place << " " << runs;
    separator = ", ";
  }
  out << '\n';
  return state.summary;
}

}  // namespace tolvex

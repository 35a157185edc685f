// tolvex-monkey: random replay scripts, and batches of them run through tolvex-replay with their checks.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tools/monkey/batch.h"
#include "tools/monkey/case_folder.h"
#include "tools/monkey/case_run.h"
#include "tools/monkey/script_generator.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: tolvex-monkey script SEED STEPS\n"
    "       tolvex-monkey batch --replay PATH [--scripts N] [--steps N] [--jobs N] [--first-seed N]\n"
    "                           [--timeout S] [--work DIR] [--failures DIR]\n"
    "       tolvex-monkey replay --replay PATH [--timeout S] [--work DIR] SCRIPT";

// The command word itself is positional[0], so each command checks a count one above its own
// operands: 3 for script, 1 for batch, 2 for replay.
struct Arguments {
  std::vector<std::string> positional;
  std::string replay;
  tolvex::BatchSetup batch;
  bool bad = false;
};

// The whole text must be the number: "12x" stops before the end and fails, as do an empty text, a
// minus sign and a value past 64 bits. On failure value may already have changed, as "12x" leaves
// 12 in it.
bool ParseNumber(const std::string& text, uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Goes through the unsigned overload, so negative numbers are refused here too. The cap keeps the
// cast within int, and a refused text leaves value as it was.
bool ParseNumber(const std::string& text, int& value) {
  uint64_t wide = 0;
  if (!ParseNumber(text, wide) || wide > 1'000'000'000) {
    return false;
  }
  value = static_cast<int>(wide);
  return true;
}

// Cases' folders go on a memory file system when there is one: the launcher flushes every file it writes.
fs::path DefaultWork() {
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  // The random suffix keeps runs started side by side out of each other's folder, which a passing
  // run deletes.
  std::random_device seed;
  return base / ("tolvex-monkey-" + std::to_string(seed()));
}

Arguments Parse(const std::vector<std::string>& args) {
  Arguments a;
  // hardware_concurrency may return 0 when it cannot tell, and one core halves to 0; both are
  // raised to 1. Eight threads give 4 jobs.
  a.batch.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    // Moves i on to the value, so call it once per option and only after has_value: with "--steps"
    // at 2 it reads 3, and the loop goes on at 4.
    auto value = [&]() -> const std::string& { return args[++i]; };
    if (arg == "--replay" && has_value) {
      a.replay = value();
    } else if (arg == "--scripts" && has_value) {
      // The |= keeps an earlier failure, and it still calls value() when bad is already set, so i
      // stays in step.
      a.bad |= !ParseNumber(value(), a.batch.scripts);
    } else if (arg == "--steps" && has_value) {
      a.bad |= !ParseNumber(value(), a.batch.steps);
    } else if (arg == "--jobs" && has_value) {
      a.bad |= !ParseNumber(value(), a.batch.jobs);
    } else if (arg == "--first-seed" && has_value) {
      a.bad |= !ParseNumber(value(), a.batch.first_seed);
    } else if (arg == "--timeout" && has_value) {
      a.bad |= !ParseNumber(value(), a.batch.timeout_s);
    } else if (arg == "--work" && has_value) {
      a.batch.work = value();
    } else if (arg == "--failures" && has_value) {
      // Must stay behind the known options: one that stands last without its value falls through
      // to here and is refused.
      a.batch.failures = value();
    } else if (arg.starts_with("--")) {
      a.bad = true;
    } else {
      a.positional.push_back(arg);
    }
  }
  a.batch.replay = a.replay;
  if (a.batch.work.empty()) {
    a.batch.work = DefaultWork();
  }
  // Needs the work folder settled first, since the default lies inside it.
  if (a.batch.failures.empty()) {
    a.batch.failures = a.batch.work / "failures";
  }
  return a;
}

int Script(const Arguments& a) {
  uint64_t seed = 0;
  int steps = 0;
  if (a.positional.size() != 3 || !ParseNumber(a.positional[1], seed) ||
      !ParseNumber(a.positional[2], steps)) {
    std::cerr << kUsage << '\n';
    return 2;
  }
  std::cout << tolvex::GenerateMonkeyScript(seed, steps);
  return 0;
}

int Batch(const Arguments& a) {
  if (a.positional.size() != 1 || a.replay.empty()) {
    std::cerr << kUsage << '\n';
    return 2;
  }
  const tolvex::BatchSummary summary = tolvex::RunBatch(a.batch, std::cout);
  // By default the kept failures lie under the work folder, so it goes only when nothing failed.
  // An error in removing it does not change the exit status.
  if (summary.failed == 0) {
    std::error_code ignored;
    fs::remove_all(a.batch.work, ignored);
  }
  return summary.failed == 0 ? 0 : 1;
}

// One kept script once more, in the folder its seed prepares.
int Replay(const Arguments& a) {
  if (a.positional.size() != 2 || a.replay.empty()) {
    std::cerr << kUsage << '\n';
    return 2;
  }
  // Binary, because `type` lines carry nearly any byte, and the case must replay exactly those.
  std::ifstream in(a.positional[1], std::ios::binary);
  const std::string script(std::istreambuf_iterator<char>(in), {});
  const std::optional<uint64_t> seed = tolvex::MonkeyScriptSeed(script);
  if (!in || !seed) {
    std::cerr << "tolvex-monkey: " << a.positional[1]
              << " is no monkey script (its first line names no seed)\n";
    return 2;
  }
  const fs::path root = a.batch.work / ("seed-" + std::to_string(*seed));
  std::error_code ignored;
  // Clears what an earlier replay of this seed left under the same --work, before the folder is
  // prepared anew.
  fs::remove_all(root, ignored);
  const tolvex::CaseFolder folder = tolvex::PrepareCaseFolder(root, *seed);
  // The temporary stream closes at the end of this statement, so the script is completely written
  // before RunCase starts.
  std::ofstream(folder.Script(), std::ios::binary) << script;
  tolvex::MonkeyRunSetup setup;
  // Made absolute now, so that the path holds even if the current directory changes later, as it
  // does during the file checks.
  setup.replay = fs::absolute(a.replay).string();
  setup.timeout_s = a.batch.timeout_s;
  const tolvex::CaseVerdict verdict = tolvex::RunCase(setup, folder);
  for (const std::string& problem : verdict.problems) {
    std::cout << "monkey: seed " << *seed << ": " << problem << '\n';
  }
  if (verdict.Passed()) {
    std::cout << "monkey: seed " << *seed << " passed\n";
    fs::remove_all(a.batch.work, ignored);
    return 0;
  }
  std::cout << "monkey: the case's folder is kept at " << root.string() << '\n';
  return 1;
}

}  // namespace

// Options may stand before or after the command, as Parse sorts them apart. The exit status is 0
// for success, 1 for failed cases and 2 for bad usage or an unusable script.
int main(int argc, char** argv) {
  const Arguments a = Parse(std::vector<std::string>(argv + 1, argv + argc));
  const std::string command = a.positional.empty() ? "" : a.positional[0];
  if (a.bad || command.empty()) {
    std::cerr << kUsage << '\n';
    return 2;
  }
  if (command == "script") {
    return Script(a);
  }
  if (command == "batch") {
    return Batch(a);
  }
  if (command == "replay") {
    return Replay(a);
  }
  std::cerr << kUsage << '\n';
  return 2;
}

#pragma once
// A batch of monkey cases, seed after seed, run side by side; failing seeds are named and their scripts
// kept, ready to become regression scripts.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>

namespace tolvex {

struct BatchSetup {
  std::string replay;
  uint64_t first_seed = 1;
  int scripts = 200;
  int steps = 2000;
  int jobs = 4;
  int timeout_s = 120;
  std::filesystem::path work;      // the cases' folders; a failing case's folder is kept there
  std::filesystem::path failures;  // the failing scripts, as monkey_SEED.script
};

struct BatchSummary {
  int passed = 0;
  int failed = 0;
  int script_ended = 0;
  int program_exit = 0;
  std::map<std::string, int> reached;  // how many runs got to each place
  double seconds = 0;
};

// Runs the batch, writing a line per failing seed and a closing summary to out.
BatchSummary RunBatch(const BatchSetup& setup, std::ostream& out);

}  // namespace tolvex

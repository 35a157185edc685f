// The scripts of monkey seeds that once failed, kept in tests/scripts/ as monkey_SEED.script: each runs
// again in the folder its seed prepares, under the same checks as in the batch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/temp_folder.h"
#include "tools/monkey/case_folder.h"
#include "tools/monkey/case_run.h"
#include "tools/monkey/script_generator.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> RegressionScripts() {
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(fs::path(TOLVEX_SOURCE_DIR) / "tests/scripts")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("monkey_") && name.ends_with(".script")) {
      scripts.push_back(entry.path());
    }
  }
  return scripts;
}

TEST(MonkeyRegressionsTest, EveryFailedSeedPassesNow) {
  for (const fs::path& path : RegressionScripts()) {
    std::ifstream in(path, std::ios::binary);
    const std::string script(std::istreambuf_iterator<char>(in), {});
    const std::optional<uint64_t> seed = MonkeyScriptSeed(script);
    ASSERT_TRUE(seed.has_value()) << path << " names no seed on its first line";
    tests::TempFolder temp;
    const CaseFolder folder = PrepareCaseFolder(temp.path() / "case", *seed);
    std::ofstream(folder.Script(), std::ios::binary) << script;
    MonkeyRunSetup setup;
    setup.replay = TOLVEX_REPLAY;
    const CaseVerdict verdict = RunCase(setup, folder);
    std::string problems;
    for (const std::string& problem : verdict.problems) {
      problems += "\n  " + problem;
    }
    EXPECT_TRUE(verdict.Passed()) << path.filename() << ":" << problems;
  }
}

}  // namespace
}  // namespace tolvex

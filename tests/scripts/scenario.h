#pragma once
// One replay scenario: the real launcher run by tolvex-replay on a script of this folder, standing in a
// fresh folder that is also drive C:, and what it left behind: exit code, output, text log, files and
// screenshots.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/png_file.h"
#include "tests/platform/temp_dir.h"

namespace tolvex::testing {

struct LogLine {
  int x = 0;
  int y = 0;
  int colour = 0;
  std::string text;
};

struct ScenarioRun {
  int code = -1;
  std::string out;
  std::string err;
  std::vector<LogLine> log;
};

inline std::filesystem::path ScriptsFolder() {
  return std::filesystem::path(TOLVEX_SOURCE_DIR) / "tests/scripts";
}

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Scenario {
 public:
  Scenario() { std::filesystem::create_directories(Folder()); }

  // The folder the launcher runs in; it is drive C:, and the program's own path is C:\TOLVEX.EXE.
  std::filesystem::path Folder() const { return root_.path() / "run"; }
  void Write(const std::string& name, std::string_view content) const { root_.Write("run/" + name, content); }
  std::string Read(const std::string& name) const { return ReadWhole(Folder() / name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Folder() / name); }

  // Runs tests/scripts/NAME.script, with the environment's variables and any given as NAME=VALUE. Each
  // run appends to the same text log; the run's own lines come back.
  ScenarioRun Run(const std::string& name, const std::string& variable = "") const {
    const std::filesystem::path root = root_.path();
    const std::string command =
        "cd '" + Folder().string() + "' && " + (variable.empty() ? "" : "export '" + variable + "' && ") +
        "'" + TOLVEX_REPLAY + "' --drive C=" + Folder().string() + " --exe 'C:\\TOLVEX.EXE' --text-log '" +
        (root / "log.txt").string() + "' '" + (ScriptsFolder() / (name + ".script")).string() + "' >'" +
        (root / "out.txt").string() + "' 2>'" + (root / "err.txt").string() + "' </dev/null; echo $? >'" +
        (root / "code.txt").string() + "'";
    const std::size_t logged_before = ParseLog(ReadWhole(root / "log.txt")).size();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    ScenarioRun run;
    run.code = std::stoi(ReadWhole(root / "code.txt"));
    run.out = ReadWhole(root / "out.txt");
    run.err = ReadWhole(root / "err.txt");
    std::vector<LogLine> all = ParseLog(ReadWhole(root / "log.txt"));
    run.log.assign(all.begin() + static_cast<std::ptrdiff_t>(logged_before), all.end());
    return run;
  }

  // A screenshot the script took; the test fails when it is missing.
  PalettePicture Shot(const std::string& name) const {
    std::optional<PngContents> png = ReadPng((Folder() / name).string());
    EXPECT_TRUE(png.has_value()) << name;
    return png ? png->picture : PalettePicture{};
  }

 private:
  static std::vector<LogLine> ParseLog(const std::string& text) {
    std::vector<LogLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      LogLine entry;
      std::istringstream fields(line);
      fields >> entry.x >> entry.y >> entry.colour;
      const std::size_t third_blank = line.find(' ', line.find(' ', line.find(' ') + 1) + 1);
      entry.text = third_blank == std::string::npos ? "" : line.substr(third_blank + 1);
      lines.push_back(entry);
    }
    return lines;
  }

  TempDir root_;
};

inline uint8_t PixelOf(const PalettePicture& picture, int x, int y) {
  return picture.indices.at(static_cast<std::size_t>(y) * picture.width + x);
}

// A button's captions in the order they were drawn, each once: the lit caption of the raised button, 4
// pixels below its top edge and centred as the toolkit centres it.
struct ButtonPlace {
  int x1, y1, width;
};
inline std::vector<std::string> CaptionsOf(const std::vector<LogLine>& log, ButtonPlace button) {
  const int x2 = button.x1 + 8 * button.width + 9;
  std::vector<std::string> captions;
  for (const LogLine& line : log) {
    const int centred_x = button.x1 + 1 + (x2 - button.x1 - 8 * static_cast<int>(line.text.size())) / 2;
    if (line.colour == 1 && line.y == button.y1 + 4 && line.x == centred_x &&
        (captions.empty() || captions.back() != line.text)) {
      captions.push_back(line.text);
    }
  }
  return captions;
}

// The texts drawn at one place, in order.
inline std::vector<std::string> TextsAt(const std::vector<LogLine>& log, int x, int y) {
  std::vector<std::string> texts;
  for (const LogLine& line : log) {
    if (line.x == x && line.y == y) {
      texts.push_back(line.text);
    }
  }
  return texts;
}

inline bool Logged(const std::vector<LogLine>& log, std::string_view text) {
  for (const LogLine& line : log) {
    if (line.text == text) {
      return true;
    }
  }
  return false;
}

// Compares a screenshot with the golden picture of that name in tests/scripts/golden. A missing golden is
// written from the shot and fails; a different one gets NAME-ACTUAL.png beside it and fails.
inline void ExpectGolden(const Scenario& scenario, const std::string& shot, const std::string& golden_name) {
  const std::filesystem::path golden = ScriptsFolder() / "golden" / (golden_name + ".png");
  const std::filesystem::path actual = ScriptsFolder() / "golden" / (golden_name + "-ACTUAL.png");
  const std::filesystem::path taken = scenario.Folder() / shot;
  if (!std::filesystem::exists(golden)) {
    std::filesystem::create_directories(golden.parent_path());
    std::filesystem::copy_file(taken, golden);
    ADD_FAILURE() << "no golden picture yet; wrote " << golden
                  << " from this run: look at it before committing";
    return;
  }
  const std::optional<PngContents> want = ReadPng(golden.string());
  const std::optional<PngContents> got = ReadPng(taken.string());
  ASSERT_TRUE(want && got) << golden << " or " << taken << " is not a readable PNG";
  const bool same =
      want->picture.width == got->picture.width && want->picture.height == got->picture.height &&
      want->picture.palette == got->picture.palette && want->picture.indices == got->picture.indices;
  if (!same) {
    std::filesystem::copy_file(taken, actual, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << "the screen differs from " << golden << "; this run's picture is " << actual;
  } else {
    std::filesystem::remove(actual);
  }
}

}  // namespace tolvex::testing

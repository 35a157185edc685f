#pragma once
// The real dosbox as an oracle: one headless run (dummy SDL drivers, a scratch HOME, -exit) of an
// [autoexec] the test writes, and the files that run left behind.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/process.h"
#include "tests/temp_folder.h"

namespace tolvex::tests {

inline bool HaveDosBox() {
  return !FindOnPath("dosbox").empty();
}

// What DOSBox's batch reader would take for a variable: a % stands for itself when doubled.
inline std::string BatchEscaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    escaped += c;
    if (c == '%') {
      escaped += '%';
    }
  }
  return escaped;
}

class DosBoxSession {
 public:
  // The scratch folder is mounted as Y: so that commands can leave their answers there.
  DosBoxSession() { std::filesystem::create_directory(scratch_.path() / "home"); }

  void Line(std::string line) { lines_.push_back(std::move(line)); }
  void Mount(char letter, const std::filesystem::path& folder) {
    Line(std::string("mount ") + letter + " \"" + folder.string() + "\"");
  }

  // Runs the lines (each ended by CR LF, as DOS batch files are) and exits. They go into a batch file of
  // their own, since DOSBox takes no more than 4 KB of [autoexec].
  bool Run() {
    std::string batch = "@echo off\r\n";
    for (const std::string& line : lines_) {
      batch += line + "\r\n";
    }
    scratch_.Write("RUN.BAT", batch);
    const std::string conf =
        "[sdl]\r\noutput=surface\r\n[mixer]\r\nnosound=true\r\n[autoexec]\r\n@echo off\r\nmount Y \"" +
        scratch_.str() + "\"\r\ncall Y:\\RUN.BAT\r\nexit\r\n";
    scratch_.Write("oracle.conf", conf);
    const std::string dosbox = FindOnPath("dosbox");
    const HostRun run =
        SpawnAndWait(dosbox, {dosbox, "-conf", (scratch_.path() / "oracle.conf").string(), "-exit"},
                     {{"HOME", (scratch_.path() / "home").string()},
                      {"SDL_VIDEODRIVER", "dummy"},
                      {"SDL_AUDIODRIVER", "dummy"}});
    lines_.clear();
    if (const char* keep = std::getenv("TOLVEX_KEEP_DOSBOX_CONF")) {
      std::filesystem::copy_file(scratch_.path() / "RUN.BAT", keep,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return run.started && run.exit_status == 0;
  }

  // A file the run wrote on Y:, by its host name there (DOSBox creates names in upper case).
  std::string Answer(const std::string& name) const { return scratch_.Read(name); }
  bool Answered(const std::string& name) const { return std::filesystem::exists(scratch_.path() / name); }

  // The lines of an answer, CR LF taken off.
  std::vector<std::string> AnswerLines(const std::string& name) const {
    std::vector<std::string> lines;
    std::string text = Answer(name);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) {
        end = text.size();
      }
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }

 private:
  TempFolder scratch_;
  std::vector<std::string> lines_;
};

}  // namespace tolvex::tests

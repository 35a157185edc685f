// A program's standard error passed on through a line filter: which bytes come out, and the run's end.
#include "platform/host/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace tolvex {
namespace {

using tests::TempFolder;

bool NotDrop(std::string_view line) {
  return line != "drop";
}

std::string Filtered(const std::vector<std::string>& chunks) {
  std::string out;
  LineFilter filter(NotDrop, [&out](std::string_view bytes) { out.append(bytes); });
  for (const std::string& chunk : chunks) {
    filter.Feed(chunk);
  }
  filter.Finish();
  return out;
}

TEST(LineFilter, KeepsWhatTheFilterKeepsByteForByte) {
  const std::string long_line(LineFilter::kLongestHeld + 10, 'x');
  struct Case {
    const char* what;
    std::vector<std::string> chunks;
    std::string out;
  };
  const Case cases[] = {
      {"nothing", {}, ""},
      {"lines kept and dropped", {"one\ndrop\ntwo\n"}, "one\ntwo\n"},
      {"a line split over reads", {"dr", "op\non", "e\n"}, "one\n"},
      {"only a whole line matches", {"drop it\n", " drop\n", "dropdrop\n"}, "drop it\n drop\ndropdrop\n"},
      {"empty lines and CR LF", {"\n\r\ndrop\r\n"}, "\n\r\ndrop\r\n"},
      {"a partial last line kept", {"one\nlast"}, "one\nlast"},
      {"a partial last line dropped", {"one\ndrop"}, "one\n"},
      {"a long line passes unjudged, the next is judged",
       {long_line, "drop\n", "drop\n"},
       long_line + "drop\n"},
      {"a long line in small reads",
       {std::string(3000, 'x'), std::string(3000, 'x'), "\ndrop\nend"},
       std::string(6000, 'x') + "\nend"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Filtered(c.chunks), c.out) << c.what;
  }
}

TEST(LineFilter, ALineComesOutAsSoonAsItsEndArrives) {
  std::string out;
  LineFilter filter(NotDrop, [&out](std::string_view bytes) { out.append(bytes); });
  filter.Feed("one\ntw");
  EXPECT_EQ(out, "one\n");
  filter.Feed(std::string(LineFilter::kLongestHeld, 'o'));
  EXPECT_EQ(out.size(), 4 + 2 + LineFilter::kLongestHeld) << "a long line is not held back";
}

// The test's own standard output and error caught in files for the time of one run.
class Caught {
 public:
  explicit Caught(const TempFolder& folder) : folder_(folder) {
    std::fflush(nullptr);
    saved_out_ = ::dup(STDOUT_FILENO);
    saved_err_ = ::dup(STDERR_FILENO);
    Redirect(STDOUT_FILENO, "out.txt");
    Redirect(STDERR_FILENO, "err.txt");
  }
  ~Caught() { Restore(); }
  void Restore() {
    if (saved_out_ >= 0) {
      std::fflush(nullptr);
      ::dup2(saved_out_, STDOUT_FILENO);
      ::dup2(saved_err_, STDERR_FILENO);
      ::close(saved_out_);
      ::close(saved_err_);
      saved_out_ = saved_err_ = -1;
    }
  }
  std::string Out() const { return folder_.Read("out.txt"); }
  std::string Err() const { return folder_.Read("err.txt"); }

 private:
  void Redirect(int fd, const char* name) {
    const int file = ::open((folder_.path() / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, fd);
    ::close(file);
  }
  const TempFolder& folder_;
  int saved_out_ = -1, saved_err_ = -1;
};

TEST(SpawnAndWait, ErrorLinesThroughTheFilterTheRestAsItWas) {
  struct Case {
    const char* what;
    std::string script;
    std::string out, err;
    int exit_status;
  };
  const Case cases[] = {
      {"lines dropped, stdout untouched, a partial last line",
       "printf 'drop\\nout\\n'; printf 'one\\ndrop\\ntwo\\ndrop' >&2; exit 3", "drop\nout\n", "one\ntwo\n",
       3},
      {"standard error closed early, the end still waited for",
       "printf 'before\\ndrop\\n' >&2; exec 2>&-; sleep 0.3; echo after; exit 4", "after\n", "before\n", 4},
      {"ended by a signal", "printf 'drop\\nlast\\n' >&2; kill -TERM $$", "", "last\n", 128 + 15},
      {"much output", "i=0; while [ $i -lt 3000 ]; do echo drop >&2; echo line$i >&2; i=$((i+1)); done", "",
       [] {
         std::string err;
         for (int i = 0; i < 3000; ++i) {
           err += "line" + std::to_string(i) + "\n";
         }
         return err;
       }(),
       0},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    Caught caught(folder);
    const HostRun run = SpawnAndWait("/bin/sh", {"sh", "-c", c.script}, {}, EndSignals::kAsTheyAre, NotDrop);
    caught.Restore();
    EXPECT_TRUE(run.started) << c.what;
    EXPECT_EQ(run.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(caught.Out(), c.out) << c.what;
    EXPECT_EQ(caught.Err(), c.err) << c.what;
  }
}

TEST(SpawnAndWait, AProgramThatCannotStartLeavesNoPipeBehind) {
  const int next_fd = ::dup(STDIN_FILENO);
  ::close(next_fd);
  const HostRun run = SpawnAndWait("/no/such/program", {"x"}, {}, EndSignals::kAsTheyAre, NotDrop);
  EXPECT_FALSE(run.started);
  EXPECT_NE(run.spawn_error, 0);
  const int after = ::dup(STDIN_FILENO);
  ::close(after);
  EXPECT_EQ(after, next_fd);
}

}  // namespace
}  // namespace tolvex

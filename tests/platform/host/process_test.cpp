// A program's standard error passed on through a line filter: which bytes come out, and the run's end.
#include "platform/host/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/process_group.h"
#include "tests/temp_folder.h"

namespace tolvex {
namespace {

using tests::RunningInGroup;
using tests::TempFolder;

// True keeps a line. The line is compared whole and without its line feed, so "drop\r" and "drop
// it" are kept.
bool NotDrop(std::string_view line) {
  return line != "drop";
}

// Feeds the chunks in order as separate reads and gathers what the filter lets through. {"dr",
// "op\non", "e\n"} joins to the lines "drop" and "one", and returns "one\n".
std::string Filtered(const std::vector<std::string>& chunks) {
  std::string out;
  LineFilter filter(NotDrop, [&out](std::string_view bytes) { out.append(bytes); });
  for (const std::string& chunk : chunks) {
    filter.Feed(chunk);
  }
  // A last line without a line end is still held at this point; finishing is what gets it judged,
  // so "last" comes out and "drop" does not.
  filter.Finish();
  return out;
}

TEST(LineFilter, KeepsWhatTheFilterKeepsByteForByte) {
  // Ten bytes more than the filter holds back, so it goes out before its end is seen. The "drop\n"
  // in the next chunk is then the tail of that line and passes; only the second "drop\n" is a line
  // of its own and is dropped.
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
  // Four bytes are "one\n" and two are "tw". With kLongestHeld more the open line is two bytes
  // over the limit, so all of it must be out although no line end has come.
  EXPECT_EQ(out.size(), 4 + 2 + LineFilter::kLongestHeld) << "a long line is not held back";
}

// The test's own standard output and error caught in files for the time of one run.
class Caught {
 public:
  // Works on the descriptors themselves, because a started program inherits those and not the
  // stdio buffers. Flushing first sends text already buffered to the real output, and both
  // originals are saved before either is replaced.
  explicit Caught(const TempFolder& folder) : folder_(folder) {
    std::fflush(nullptr);
    saved_out_ = ::dup(STDOUT_FILENO);
    saved_err_ = ::dup(STDERR_FILENO);
    Redirect(STDOUT_FILENO, "out.txt");
    Redirect(STDERR_FILENO, "err.txt");
  }
  // Puts the real output back when a test leaves its scope without calling Restore.
  ~Caught() { Restore(); }
  void Restore() {
    // May be called twice: the first call sets the saved descriptors to -1, so the later one from
    // the destructor does nothing.
    if (saved_out_ >= 0) {
      // Flushed while the descriptors still lead to the files, so that text buffered during the
      // run lands there and not in the real output.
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
    // O_TRUNC empties a file left by an earlier run. Once dup2 has made fd refer to the same open
    // file, the first descriptor is no longer needed.
    const int file = ::open((folder_.path() / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, fd);
    ::close(file);
  }
  // Held by reference: the folder must outlive this object, so the tests declare it first.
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
  // A program ended by a signal counts as 128 plus its number, 143 for SIGTERM. In the second case
  // the error pipe ends 0.3 seconds before the program does; the "after" and the status 4 show
  // that the wait goes on past the pipe's end.
  const Case cases[] = {
      {"lines dropped, stdout untouched, a partial last line",
       "printf 'drop\\nout\\n'; printf 'one\\ndrop\\ntwo\\ndrop' >&2; exit 3", "drop\nout\n", "one\ntwo\n",
       3},
      {"standard error closed early, the end still waited for",
       "printf 'before\\ndrop\\n' >&2; exec 2>&-; sleep 0.3; echo after; exit 4", "after\n", "before\n", 4},
      {"ended by a signal", "printf 'drop\\nlast\\n' >&2; kill -TERM $$", "", "last\n", 128 + 15},
      {"much output", "i=0; while [ $i -lt 3000 ]; do echo drop >&2; echo line$i >&2; i=$((i+1)); done", "",
       [] {
         // The script writes 6000 lines, a "drop" before each numbered one; the 3000 numbered ones
         // must arrive complete and in order.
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
    // Restored before the checks, since a failure message printed now would otherwise go into
    // out.txt.
    caught.Restore();
    EXPECT_TRUE(run.started) << c.what;
    EXPECT_EQ(run.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(caught.Out(), c.out) << c.what;
    EXPECT_EQ(caught.Err(), c.err) << c.what;
  }
}

TEST(SpawnAndWait, AProgramThatCannotStartLeavesNoPipeBehind) {
  // dup gives the lowest free number, so this probe tells which descriptor comes next. Had the
  // failed start left a pipe end open, it would hold that number and the second probe would get a
  // higher one.
  const int next_fd = ::dup(STDIN_FILENO);
  ::close(next_fd);
  const HostRun run = SpawnAndWait("/no/such/program", {"x"}, {}, EndSignals::kAsTheyAre, NotDrop);
  EXPECT_FALSE(run.started);
  EXPECT_NE(run.spawn_error, 0);
  const int after = ::dup(STDIN_FILENO);
  ::close(after);
  EXPECT_EQ(after, next_fd);
}

TEST(PrintableText, WhatAMessageBoxCanShow) {
  struct Case {
    std::string line;
    std::size_t longest;
    std::string text;
  };
  // An escape sequence vanishes whole, and each character beyond ASCII becomes one question mark:
  // two bytes of \xc3\xa9 give one, as does a stray \xff. After a carriage return the later text
  // replaces the earlier, unless nothing follows it. Blanks are trimmed after the cut too, so "cut
  // before blank" at 4 gives "cut". The string with a zero byte needs its length of 23 spelled
  // out, and "\x1b" stands apart from "cx" so that the c is not read as a hex digit.
  const Case cases[] = {
      {"plain words", 100, "plain words"},
      {"  blanks at both ends \t ", 100, "blanks at both ends"},
      {"a\tb", 100, "a b"},
      {std::string("bell\a and nul\0 and del\x7f", 23), 100, "bell and nul and del"},
      {"\x1b[1;31merror:\x1b[0m red", 100, "error: red"},
      {"\x1b"
       "cx",
       100, "x"},
      {"cut escape \x1b[12", 100, "cut escape"},
      {"caf\xc3\xa9 \xe2\x80\x94 \xff!", 100, "caf? ? ?!"},
      {"line end\r", 100, "line end"},
      {"progress 10%\rprogress 100%", 100, "progress 100%"},
      {"first\rsecond\r", 100, "second"},
      {"\x01\x02 \x1b[0m", 100, ""},
      {"cut here please", 8, "cut here"},
      {"cut before blank", 4, "cut"},
  };
  for (const Case& c : cases) {
    // PrintToString shows control bytes as escapes in a failure message.
    EXPECT_EQ(PrintableText(c.line, c.longest), c.text) << testing::PrintToString(c.line);
  }
}

TEST(LastLine, KeepsTheLastLineThatSaidSomething) {
  // Exactly as long as the longest kept line, so the y and z bytes that later reads add to the
  // same line must leave no trace.
  const std::string long_start(kLongestKeptLine, 'x');
  struct Case {
    const char* what;
    std::vector<std::string> chunks;
    std::string last;
  };
  // A line counts only if something printable remains of it: after "said" come an empty line, a
  // blank one and one with just an escape sequence, and none of them replaces it.
  const Case cases[] = {
      {"nothing", {}, ""},
      {"the last of several", {"one\ntwo\nthree\n"}, "three"},
      {"empty and blank lines after it", {"said\n\n  \n\x1b[0m\n"}, "said"},
      {"no line end at the end", {"one\nlast words"}, "last words"},
      {"split over reads", {"fir", "st\nsec", "ond"}, "second"},
      {"CR LF", {"dos line\r\n"}, "dos line"},
      {"a line longer than any buffer: its start",
       {long_start, std::string(5000, 'y'), std::string(5000, 'z') + "\n"},
       long_start},
      {"a long line, then a short one", {std::string(10000, 'y') + "\nshort\n"}, "short"},
  };
  for (const Case& c : cases) {
    LastLine last;
    for (const std::string& chunk : c.chunks) {
      last.Feed(chunk);
    }
    last.Finish();
    EXPECT_EQ(last.Text(), c.last) << c.what;
  }
}

// "tw" and "o" join across the two reads, blank lines take up no place, the long line loses its
// "bbb" and "three" its control byte. With four notices taken, "four" and "five" are left out.
TEST(NoticeReader, TakesAFewShortPrintableLines) {
  NoticeReader reader;
  reader.Feed("one\n\n   \ntw");
  reader.Feed("o\n" + std::string(kLongestNotice, 'a') + "bbb\nthree\x07\nfour\nfive\n");
  reader.Finish();
  const std::vector<std::string> expected = {"one", "two", std::string(kLongestNotice, 'a'), "three"};
  EXPECT_EQ(reader.Notices(), expected);
}

// Runs a shell script with its standard error watched and its notices read, the setting the tests
// below share.
HostRun Watched(const std::string& script, EndSignals end_signals = EndSignals::kAsTheyAre) {
  return RunHostProgram(
      {"/bin/sh", {"sh", "-c", script}, {}, end_signals, ErrorStream::kWatched, Notices::kRead});
}

TEST(RunHostProgram, StandardErrorPassedOnAsItCameTheLastLineKept) {
  struct Case {
    const char* what;
    std::string script;
    std::string err;  // what reaches the caller's standard error
    std::string last;
    int exit_status;
  };
  // More than the 65536 bytes a Linux pipe holds by default: the script can only finish if its
  // error output is read while it runs.
  const std::string long_line(70000, 'L');
  // The passed-on bytes stay exact while the kept line is made printable: the coloured "red", a
  // tab and "tab" are kept as "red tab", and the empty line after them does not count.
  const Case cases[] = {
      {"bytes as they are, control bytes too", "printf 'one\\n\\033[31mred\\033[0m\\ttab\\n\\n' >&2; exit 1",
       "one\n\x1b[31mred\x1b[0m\ttab\n\n", "red tab", 1},
      {"no line end at the end", "printf 'first\\nlast' >&2", "first\nlast", "last", 0},
      {"a line longer than the pipe holds",
       "printf '%s\\nafter' \"$(printf '%70000s' '' | tr ' ' L)\" >&2; exit 2", long_line + "\nafter",
       "after", 2},
      {"standard error closed, the program runs on", "printf 'before\\n' >&2; exec 2>&-; sleep 0.3; exit 4",
       "before\n", "before", 4},
      {"nothing said", "echo out only >/dev/null", "", "", 0},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    Caught caught(folder);
    const HostRun run = Watched(c.script);
    caught.Restore();
    EXPECT_TRUE(run.started) << c.what;
    EXPECT_EQ(run.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(run.last_error_line, c.last.substr(0, kLongestKeptLine)) << c.what;
    // Compared inside EXPECT_TRUE so that a mismatch prints 200 bytes at most and not two texts of
    // 70000.
    EXPECT_TRUE(caught.Err() == c.err) << c.what << ": " << caught.Err().substr(0, 200);
  }
}

// Notices come through the descriptor named in the environment. Of either pipe the program holds only
// its writing end, at the number it was given: the launcher's reading ends are closed on exec. However
// many descriptors the launcher holds, that number is one a shell script can write to (dash takes a
// single digit after >&).
TEST(RunHostProgram, NoticesThroughTheNamedDescriptor) {
  // With 12 more descriptors open, the launcher's own pipe ends get numbers of two digits, yet the
  // program must still be given one of a single digit.
  for (const int held : {0, 12}) {
    std::vector<int> held_open;
    for (int i = 0; i < held; ++i) {
      held_open.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    }
    TempFolder folder;
    Caught caught(folder);
    // Both ends of a pipe show the same link text under /proc, so the loop lists each descriptor
    // of the shell that leads to either pipe. A reading end left open would add a line of its own.
    const HostRun run = Watched(
        "n=$(readlink /proc/$$/fd/$TOLVEX_NOTICE_FD); e=$(readlink /proc/$$/fd/2); "
        "for f in /proc/$$/fd/*; do t=$(readlink $f); [ \"$t\" = \"$n\" ] && echo \"notice ${f##*/}\"; "
        "[ \"$t\" = \"$e\" ] && echo \"error ${f##*/}\"; done > " +
        (folder.path() / "fds.txt").string() +
        "; echo \"fd $TOLVEX_NOTICE_FD\" >&$TOLVEX_NOTICE_FD; printf 'second\\n' >&$TOLVEX_NOTICE_FD");
    caught.Restore();
    for (const int fd : held_open) {
      ::close(fd);
    }
    // Ends the test here on failure, as the lines below index both notices.
    ASSERT_EQ(run.notices.size(), 2u) << held << " more held open: " << caught.Err();
    EXPECT_EQ(run.notices[1], "second") << held;
    // Cuts off "fd ": "fd 3" leaves "3".
    const std::string fd = run.notices[0].substr(3);
    std::istringstream listed(folder.Read("fds.txt"));
    std::vector<std::string> holders;
    for (std::string line; std::getline(listed, line);) {
      holders.push_back(line);
    }
    std::sort(holders.begin(), holders.end());
    EXPECT_EQ(holders, (std::vector<std::string>{"error 2", "notice " + fd})) << held;
    EXPECT_GT(std::stoi(fd), 2) << held;
  }
}

// The end of the program is the end of the wait, even when something it started still holds its pipes.
TEST(RunHostProgram, EndsWithTheProgramNotWithWhatItLeftRunning) {
  const auto started = std::chrono::steady_clock::now();
  // The background sleep inherits the error pipe and keeps it open for five seconds. Waiting for
  // the pipe's end would take that long; the limit below is two.
  const HostRun run = Watched("sleep 5 & echo 'gone' >&2; exit 3");
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(run.last_error_line, "gone");
  EXPECT_LT(took, std::chrono::seconds(2));
}

TEST(RunHostProgram, ASignalThatEndedItIsTold) {
  const HostRun run = Watched("echo 'about to go' >&2; kill -KILL $$");
  EXPECT_EQ(run.term_signal, SIGKILL);
  EXPECT_EQ(run.exit_status, 128 + SIGKILL);
  EXPECT_EQ(run.last_error_line, "about to go");
  EXPECT_EQ(SignalName(SIGKILL), "Killed");
}

// Does nothing when called; the test below compares its address to see whether the caller's
// handler was put back.
void NoteSignal(int) {}

// A signal that would end the launcher goes to the program and everything it started, which end; the
// wait reports it and the caller's own handling is as it was. A grandchild that ignores the signal gets
// SIGKILL once the grace is over.
TEST(RunHostProgram, EndSignalsEndTheWholeGroup) {
  struct Case {
    int signal;
    const char* grandchild;
  };
  // A shell without job control starts background commands with SIGINT ignored, so env restores
  // the default for that sleep. In the last case the ignored TERM passes on to the inner sleep,
  // which leaves only SIGKILL to end it.
  const Case cases[] = {
      {SIGTERM, "sleep 30"},
      {SIGHUP, "sleep 30"},
      {SIGINT, "env --default-signal=INT sleep 30"},
      {SIGTERM, "sh -c 'trap \"\" TERM; sleep 30'"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string group_file = (folder.path() / "group").string();
    // The break key is ignored by the launcher; the other two are its own to handle.
    const auto caller_handling = c.signal == SIGINT ? SIG_IGN : NoteSignal;
    const auto previous = std::signal(c.signal, caller_handling);
    const auto started = std::chrono::steady_clock::now();
    // The shell records its process group, then signals its parent, which is this test process.
    // The final wait keeps the shell itself running until the signal is passed on to it.
    const HostRun run = Watched(std::string(c.grandchild) + " & ps -o pgid= -p $$ > " + group_file +
                                    "; sleep 0.2; kill -" + std::to_string(c.signal) + " $PPID; wait",
                                EndSignals::kPassOn);
    const auto took = std::chrono::steady_clock::now() - started;
    // One call does two things: it puts back the handling from before the test and returns what
    // the run left in place, which must be the caller's.
    const auto after = std::signal(c.signal, previous);
    EXPECT_EQ(after, caller_handling) << c.grandchild << ": the caller's handling put back";
    EXPECT_EQ(run.end_signal, c.signal) << c.grandchild;
    const int group = std::stoi(folder.Read("group"));
    // Each grandchild would sleep for 30 seconds, so an empty group means that it was ended and
    // did not just finish.
    EXPECT_TRUE(RunningInGroup(group).empty()) << c.grandchild;
    EXPECT_LT(took, std::chrono::milliseconds(kEndGraceMs + 5000)) << c.grandchild;
  }
}

}  // namespace
}  // namespace tolvex

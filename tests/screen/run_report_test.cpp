// The report of an emulator run: its lines as the message box shows them.
#include "screen/run_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/message_box.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

TEST(WrappedText, LinesCutAtBlanksWithinTheWidth) {
  // Passed to WrappedText as the text, the width in characters and the greatest number of lines it
  // may return.
  struct Case {
    std::string text;
    std::size_t columns, most_lines;
    Lines lines;
  };
  // Blanks at either end of the text go, while those between words on one line stay. A word longer
  // than the width is cut into pieces: "anotherword" at 6 columns gives "anothe" and "rword". Text
  // that does not fit the last permitted line ends in three dots, which count towards the width:
  // at 9 columns six characters stay, "aaaa b", and at 5 columns two, of which the blank in "d "
  // goes too and leaves "d...".
  const Case cases[] = {
      {"", 10, 3, {}},
      {"fits exactly", 12, 3, {"fits exactly"}},
      {"one two three four", 9, 3, {"one two", "three", "four"}},
      {"  blanks   around  ", 20, 3, {"blanks   around"}},
      {"abcdefghijklmno", 5, 4, {"abcde", "fghij", "klmno"}},
      {"word anotherword", 6, 4, {"word", "anothe", "rword"}},
      {"a b c d e f g h i j", 5, 2, {"a b c", "d..."}},
      {"aaaa bbbb cccc", 9, 1, {"aaaa b..."}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrappedText(c.text, c.columns, c.most_lines), c.lines) << '"' << c.text << '"';
  }
}

// Leaves started at its default, so the refusal alone has to produce the line; an outcome left
// wholly at its defaults produces none.
RunOutcome Refused(ProgramTrust why) {
  RunOutcome outcome;
  outcome.refused = why;
  return outcome;
}

// A signal counts as a failure even with exit status 0, as the cases with signals 9 and 11 show.
// Those two are the only ones named here; a case with another signal would carry an empty name.
RunOutcome Ended(int exit_status, int signal = 0, std::string said = "", Lines notices = {}) {
  RunOutcome outcome;
  outcome.started = true;
  outcome.exit_status = exit_status;
  outcome.signal = signal;
  outcome.signal_name = signal == 9 ? "Killed" : signal == 11 ? "Segmentation fault" : "";
  outcome.said = std::move(said);
  outcome.notices = std::move(notices);
  return outcome;
}

TEST(RunReportLines, FailureFirstThenNotices) {
  const std::string long_said =
      "openMSX: Fatal error: couldn't open ROM file C:\\ROMS\\GAME.ROM: no such file or directory, "
      "while loading the machine configuration";
  struct Case {
    const char* what;
    RunOutcome outcome;
    Lines lines;
  };
  // The wrapped case depends on the width of the box: its first line has 75 characters and the
  // next word, "or", would make it 78, so the expected break holds for widths of 75 to 77 columns.
  const Case cases[] = {
      {"silent success", Ended(0), {}},
      {"what it said ignored on success", Ended(0, 0, "harmless warning"), {}},
      {"failed without a word", Ended(2), {"FMSX-DOS failed: exit status 2"}},
      {"killed", Ended(0, 9), {"FMSX-DOS failed: ended by signal 9 (Killed)"}},
      {"what it said under the failure",
       Ended(1, 0, "Bad option -x"),
       {"FMSX-DOS failed: exit status 1", "Bad option -x"}},
      {"a long line wrapped",
       Ended(1, 0, long_said),
       {"FMSX-DOS failed: exit status 1",
        "openMSX: Fatal error: couldn't open ROM file C:\\ROMS\\GAME.ROM: no such file",
        "or directory, while loading the machine configuration"}},
      {"a crash with its last words and a notice",
       Ended(0, 11, "oops", {"Saved."}),
       {"FMSX-DOS failed: ended by signal 11 (Segmentation fault)", "oops", "Saved."}},
      {"notices alone",
       Ended(0, 0, "", {"first notice", "second notice"}),
       {"first notice", "second notice"}},
      {"not started: nothing of its own", RunOutcome{}, {}},
      {"refused: why it was not run",
       Refused(ProgramTrust::kOtherOwner),
       {"Not run: FMSX-DOS.EXE belongs to another user"}},
      {"refused: others may change it",
       Refused(ProgramTrust::kChangeable),
       {"Not run: others may change FMSX-DOS.EXE"}},
      {"refused: another user's link",
       Refused(ProgramTrust::kForeignLink),
       {"Not run: FMSX-DOS.EXE is another user's link"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunReportLines(c.outcome), c.lines) << c.what;
  }
}

TEST(RunReportLines, EveryLineFitsTheBoxAndTheBoxTheScreen) {
  const std::string word_salad(600, 'w');
  const Lines notices(6, std::string(200, 'n'));
  // Both limits act in one report: 600 letters without a blank need more than three lines, and the
  // notices fill the box up to its last permitted line.
  const Lines lines = RunReportLines(Ended(1, 0, word_salad, notices));
  EXPECT_EQ(lines.size(), kMostReportLines);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), static_cast<std::size_t>(kBoxLineColumns)) << line;
  }
  EXPECT_EQ(lines[3], std::string(kBoxLineColumns - 3, 'w') + "...")
      << "what it said is cut after three lines";
  EXPECT_EQ(lines[4], std::string(kBoxLineColumns, 'n'));
}

}  // namespace
}  // namespace tolvex

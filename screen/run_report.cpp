/*
 * Turns the outcome of an emulator run into a short message box. TellRunReport gets its lines from
 * RunReportLines, which passes each text through WrappedText and stops adding at kMostReportLines.
 * Texts are added in order of weight, refusal, failure, then notices, so when space runs out the
 * last notices are lost first.
 */
#include "screen/run_report.h"

#include <algorithm>

#include "dialogs/message_box.h"
#include "platform/devices/raster.h"

namespace tolvex {

namespace {

// What the emulator said, or a notice, gets up to three lines: enough for a whole notice.
constexpr std::size_t kLinesPerText = 3;
constexpr std::string_view kCutMark = "...";

std::string FailureLine(const RunOutcome& outcome) {
  if (outcome.signal != 0) {
    return "FMSX-DOS failed: ended by signal " + std::to_string(outcome.signal) + " (" + outcome.signal_name +
           ")";
  }
  return "FMSX-DOS failed: exit status " + std::to_string(outcome.exit_status);
}

// Trims one end only, and only the blank character. The result is a view into the caller's text
// and must not outlive it.
std::string_view WithoutBlanksAt(std::string_view text, bool at_start) {
  const std::size_t keep = at_start ? text.find_first_not_of(' ') : text.find_last_not_of(' ');
  // A text of blanks alone has to leave here, since substr would throw when given npos as its
  // start.
  if (keep == std::string_view::npos) {
    return {};
  }
  return at_start ? text.substr(keep) : text.substr(0, keep + 1);
}

}  // namespace

std::vector<std::string> WrappedText(std::string_view text, std::size_t columns, std::size_t most_lines) {
  std::vector<std::string> lines;
  text = WithoutBlanksAt(text, true);
  while (!text.empty() && lines.size() < most_lines) {
    if (text.size() <= columns) {
      lines.emplace_back(WithoutBlanksAt(text, false));
      break;
    }
    // On the last allowed line the mark counts towards the width: with 10 columns and one line,
    // "abcdefghijkl" becomes "abcdefg...". columns must be at least the mark's length, or the
    // subtraction wraps.
    if (lines.size() + 1 == most_lines) {
      lines.push_back(std::string(WithoutBlanksAt(text.substr(0, columns - kCutMark.size()), false)) +
                      std::string(kCutMark));
      break;
    }
    // A word longer than a line is cut where the line ends.
    std::size_t cut = text.rfind(' ', columns);
    // The search includes the character just past the line, so a word that fills it exactly stays
    // whole: with 5 columns "hello world" is cut at 5 into "hello" and "world".
    if (cut == std::string_view::npos || cut == 0) {
      cut = columns;
    }
    lines.emplace_back(WithoutBlanksAt(text.substr(0, cut), false));
    text = WithoutBlanksAt(text.substr(cut), true);
  }
  return lines;
}

std::string RefusalText(ProgramTrust refused) {
  switch (refused) {
    case ProgramTrust::kOtherOwner:
      return "Not run: FMSX-DOS.EXE belongs to another user";
    case ProgramTrust::kChangeable:
      return "Not run: others may change FMSX-DOS.EXE";
    case ProgramTrust::kForeignLink:
      return "Not run: FMSX-DOS.EXE is another user's link";
    case ProgramTrust::kTrusted:
      break;
  }
  return {};
}

std::vector<std::string> RunReportLines(const RunOutcome& outcome) {
  std::vector<std::string> lines;
  const auto add = [&lines](std::string_view text) {
    // An empty text wraps to no lines and adds nothing. One failure line, three lines of output
    // and two notices of three lines make 10, so a third notice would be dropped.
    for (std::string& line : WrappedText(text, kBoxLineColumns, kLinesPerText)) {
      if (lines.size() < kMostReportLines) {
        lines.push_back(std::move(line));
      }
    }
  };
  if (outcome.refused != ProgramTrust::kTrusted) {
    add(RefusalText(outcome.refused));
  }
  if (outcome.Failed()) {
    add(FailureLine(outcome));
    add(outcome.said);
  }
  for (const std::string& notice : outcome.notices) {
    add(notice);
  }
  return lines;
}

void TellRunReport(Launcher& launcher, const RunOutcome& outcome) {
  const std::vector<std::string> lines = RunReportLines(outcome);
  if (lines.empty()) {
    return;
  }
  // The views point into lines, which therefore has to stay unchanged until the box closes.
  std::vector<std::string_view> views(lines.begin(), lines.end());
  std::size_t longest = 0;
  for (const std::string& line : lines) {
    longest = std::max(longest, line.size());
  }
  // The panel reaches from x to x + 16 + 8 per character; a taller box starts higher, so that its middle
  // stays where a one-line box's is.
  const int width_px = 16 + 8 * static_cast<int>(longest);
  // The arithmetic is signed, so a text wider than the screen gives a negative value that max
  // lifts to 8. For 40 characters the width is 336, which puts x at 152 on a screen 640 wide.
  const auto x = static_cast<int16_t>(std::max(8, (kScreenWidth - width_px) / 2));
  // One line gives 250, three lines give 250 less one pitch. The early return for no lines keeps
  // size() - 1 from wrapping.
  const auto y = static_cast<int16_t>(250 - kBoxLinePitch * static_cast<int>(lines.size() - 1) / 2);
  const bool alert = outcome.Failed() || outcome.refused != ProgramTrust::kTrusted;
  MessageBoxLines(launcher.gui, x, y, views, "Ok", "", alert ? kAlertStyle : kPlainStyle);
}

}  // namespace tolvex

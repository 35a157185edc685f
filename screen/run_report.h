#pragma once
// Telling the user, once the screen is back, how the emulator's run went when there is something to tell:
// a run that ended with a failure (what the emulator said, or how it ended) and the notices it left.
#include <string>
#include <string_view>
#include <vector>

#include "platform/run/program_runner.h"
#include "screen/launcher_context.h"

namespace tolvex {

// The text cut into lines of at most `columns` characters, at blanks where it has them; a text that needs
// more than `most_lines` lines ends its last one with "...".
std::vector<std::string> WrappedText(std::string_view text, std::size_t columns, std::size_t most_lines);

// The lines of the report, each fitting a message box: the failure first ("FMSX-DOS failed: exit status
// 2", then what it said), then each notice; at most kMostReportLines. None for a run that went well and
// left no notice.
std::vector<std::string> RunReportLines(const RunOutcome& outcome);

inline constexpr std::size_t kMostReportLines = 10;

// Why the emulator was not run at all, when its file was not one to run with the user's rights:
// "Not run: FMSX-DOS.EXE belongs to another user". Empty when it was not refused.
std::string RefusalText(ProgramTrust refused);

// The report in one box with the button "Ok", centred across the screen: an alert for a failure, plain
// for notices alone. A refused run's reason instead, as an alert. Nothing when there are no lines.
void TellRunReport(Launcher& launcher, const RunOutcome& outcome);

}  // namespace tolvex

#pragma once
// Telling the user of a save they asked for (Save, a ROM pick, Launch, Exit) that could not be done:
// which file, and why.
#include <string>
#include <vector>

#include "model/configuration_reader.h"
#include "model/safe_file_write.h"
#include "screen/launcher_context.h"

namespace tolvex {

// One text for each reason, naming every file that failed for it, in the order they failed:
// "Can't save FMSX.CFG, tolvex.cfg: folder is read-only".
std::vector<std::string> SaveFailureTexts(const SaveFailures& failures);

// Each text in an alert box of its own with the one button "Ok", centred across the screen. Nothing at
// all when every save went through.
void TellSaveFailures(Launcher& launcher, const SaveFailures& failures);

// The configuration files not read at the start because another user's link stands in their place, one
// text for them all: "Not read FMSX.CFG, tolvex.cfg: another user's link". None when there are none.
std::vector<std::string> UnreadFileTexts(const UnreadFiles& unread);

// Told once, when the start has drawn the screen: the settings on it are not those files'.
void TellUnreadFiles(Launcher& launcher, const UnreadFiles& unread);

// The two lines of the question asked before the emulator runs when FMSX.CFG could not be saved: why,
// then whether to launch with what the file still holds, or without it when there is none the emulator
// could read.
std::vector<std::string> UnsavedOptionsQuestion(const SaveFailure& failure, bool file_readable);

// Asks that question in an alert box with "Yes" and "No!": true for "Yes".
bool LaunchWithUnsavedOptions(Launcher& launcher, const SaveFailure& failure);

}  // namespace tolvex

#pragma once
// Telling the user of a save they asked for (Save, a ROM pick, Launch, Exit) that could not be done:
// which file, and why.
#include <string>
#include <vector>

#include "launcher/launcher_context.h"
#include "launcher/safe_file_write.h"

namespace tolvex {

// One text for each reason, naming every file that failed for it, in the order they failed:
// "Can't save FMSX.CFG, tolvex.cfg: folder is read-only".
std::vector<std::string> SaveFailureTexts(const SaveFailures& failures);

// Each text in an alert box of its own with the one button "Ok", centred across the screen. Nothing at
// all when every save went through.
void TellSaveFailures(Launcher& launcher, const SaveFailures& failures);

}  // namespace tolvex

#pragma once
// ReadConfiguration: the settings back from FMSX.CFG and the image directories from tolvex.cfg. Only lines
// exactly as the writer writes them (in any letter case) are understood; other option lines are kept.
#include "model/settings.h"
#include "platform/dos/dos_view.h"
#include "platform/dos/text_files.h"

namespace tolvex {

// Defaults first, then whatever the two files hold. Missing files leave the defaults and the directories
// start-up gave, silently.
void ReadConfiguration(LauncherSettings& settings, DosView& dos);

// The defaults, then the option file's lines when there is a file (null when it could not be opened).
void ReadOptionFile(LauncherSettings& settings, TextFileReader* file);
}  // namespace tolvex

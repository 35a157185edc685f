#pragma once
// ReadConfiguration: the settings back from FMSX.CFG and the image directories from tolvex.cfg. Only lines
// exactly as the writer writes them (in any letter case) are understood; other option lines are kept.
#include <string_view>
#include <vector>

#include "model/settings.h"
#include "platform/dos/dos_view.h"
#include "platform/dos/text_files.h"

namespace tolvex {

// A configuration file that is there but whose content was not taken, and why: another user's link
// (kForeignLink), or a file that could not be opened or broke off while it was read (kUnreadable). What
// the launcher writes without it would lose what it holds, so it is not replaced while it is there.
struct UnreadFile {
  std::string_view file;  // FMSX.CFG or tolvex.cfg
  ReplaceError why = ReplaceError::kNone;
  friend bool operator==(const UnreadFile&, const UnreadFile&) = default;
};
using UnreadFiles = std::vector<UnreadFile>;

// Defaults first, then whatever the two files hold. Missing files leave the defaults and the directories
// start-up gave, silently. Gives the files that are there but were not read.
UnreadFiles ReadConfiguration(LauncherSettings& settings, DosView& dos);

// The defaults, then the option file's lines when there is a file (null when it could not be opened).
void ReadOptionFile(LauncherSettings& settings, TextFileReader* file);
}  // namespace tolvex

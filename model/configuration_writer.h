#pragma once
// WriteConfiguration: the emulator's option file FMSX.CFG and the launcher's own tolvex.cfg with the three
// image directories, both in the current directory, every line ending in CR LF.
#include <string>
#include <string_view>

#include "model/safe_file_write.h"
#include "model/settings.h"
#include "platform/dos/dos_view.h"

namespace tolvex {

inline constexpr std::string_view kOptionFileName = "FMSX.CFG";
inline constexpr std::string_view kDirectoryFileName = "tolvex.cfg";

// The whole text of FMSX.CFG for these settings.
std::string FormatOptionFile(const LauncherSettings& settings);
// The whole text of tolvex.cfg: the rpath, dpath and tpath lines.
std::string FormatDirectoryFile(const LauncherSettings& settings);

// Writes both files. Each one is replaced only once its new text is safely on the disk, and a file that
// cannot be written does not keep the other from being written. Gives the files that could not be.
SaveFailures WriteConfiguration(const LauncherSettings& settings, DosView& dos);

}  // namespace tolvex

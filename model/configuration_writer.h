#pragma once
// WriteConfiguration: the emulator's option file FMSX.CFG and the launcher's own tolvex.cfg with the three
// image directories, both in the current directory, every line ending in CR LF.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/configuration_reader.h"
#include "model/safe_file_write.h"
#include "model/settings.h"
#include "platform/dos/dos_view.h"

namespace tolvex {

inline constexpr std::string_view kOptionFileName = "FMSX.CFG";
inline constexpr std::string_view kDirectoryFileName = "tolvex.cfg";
// Either file written by the launcher holds a few hundred bytes, and one a user added to holds a few
// kilobytes: one beyond this is not read at all, but kept as it is and never written over.
inline constexpr uint64_t kMostConfigurationBytes = 1024 * 1024;

// The whole text of FMSX.CFG for these settings.
std::string FormatOptionFile(const LauncherSettings& settings);
// The whole text of tolvex.cfg: the rpath, dpath and tpath lines.
std::string FormatDirectoryFile(const LauncherSettings& settings);

// Writes both files. Each one is replaced only once its new text is safely on the disk, and a file that
// cannot be written does not keep the other from being written; one beyond kMostConfigurationBytes is
// left as it is. A file that is there but cannot be read now, or was not read at the start (`unread`)
// and is still there, is not replaced either: what it holds would be lost. Gives the files that could
// not be written.
SaveFailures WriteConfiguration(const LauncherSettings& settings, DosView& dos,
                                const UnreadFiles& unread = {});

}  // namespace tolvex

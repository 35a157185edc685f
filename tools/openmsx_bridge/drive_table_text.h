#pragma once
// The launcher's drive table as one line of text, the form in which a child program inherits it through
// the environment: `C=/;D=/tmp/x`, a letter, '=' and a host folder per drive, drives apart by ';'.
#include <string>
#include <string_view>

#include "platform/dos_view.h"
#include "tools/openmsx_bridge/outcome.h"

namespace tolvex {

// The environment variable that carries the table.
inline constexpr const char* kDriveTableVariable = "TOLVEX_DRIVES";

// A folder holding ';' has no text form; such a drive is left out, so the child sees it absent rather
// than mapped to a wrong folder.
std::string FormatDriveTable(const DriveTable& drives);

// Letters in either case; empty pieces (a trailing ';') are skipped; a later entry for a letter wins.
Outcome<DriveTable> ParseDriveTable(std::string_view text);

// The table a child uses: the inherited one, or C: on the host's root when none was given.
Outcome<DriveTable> InheritedDriveTable(const char* variable_value);

}  // namespace tolvex

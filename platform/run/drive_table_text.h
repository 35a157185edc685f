#pragma once
// The drive table as one line of text, so that a program the launcher starts (the openMSX bridge) sees the
// same drives: letters with their host folders, `C=/;D=/tmp/x`.
#include <string>
#include <string_view>

#include "platform/dos/drive_table.h"

namespace tolvex {

// The environment variable a started program finds the table in.
constexpr const char* kDriveTableVariable = "TOLVEX_DRIVES";

std::string FormatDriveTable(const DriveTable& drives);
// Entries that are not a letter, '=' and a folder are skipped.
DriveTable ParseDriveTable(std::string_view text);

}  // namespace tolvex

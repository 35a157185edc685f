#pragma once
// Saving a file of the launcher's: the new text replaces the old one whole or not at all, and a save that
// could not be done says which file and why, for the user to be told.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/dos_view.h"

namespace tolvex {

struct SaveFailure {
  std::string_view file;  // FMSX.CFG, tolvex.cfg or ROMS.CFG, as the launcher names them
  ReplaceError error = ReplaceError::kNone;
  // Nonzero when ROMS.CFG cannot be read past this line (a number line without a number): a new file
  // would lose every record behind it, so none is made.
  std::size_t damaged_line = 0;

  friend bool operator==(const SaveFailure&, const SaveFailure&) = default;
};

// The saves of one step of the user's that failed, in the order they were tried.
using SaveFailures = std::vector<SaveFailure>;

// Writes contents as name's new version; on any failure the old file is left exactly as it was.
std::optional<SaveFailure> ReplaceFileSafely(DosView& dos, std::string_view name, std::string_view contents);

}  // namespace tolvex

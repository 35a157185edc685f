/*
 * Passes the replacement to DosView and pairs any error with name, whose characters the failure
 * only views.
 */
#include "launcher/safe_file_write.h"

namespace tolvex {

std::optional<SaveFailure> ReplaceFileSafely(DosView& dos, std::string_view name, std::string_view contents) {
  const ReplaceError error = dos.ReplaceText(name, contents);
  if (error == ReplaceError::kNone) {
    return std::nullopt;
  }
  return SaveFailure{name, error};
}

}  // namespace tolvex

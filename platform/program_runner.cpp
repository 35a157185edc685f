// Placeholder so the project links until program execution lands.
#include "platform/program_runner.h"

namespace tolvex {
int RunProgram(const DosView&, std::string_view, std::string_view) {
  return kDosFileNotFound;
}
}  // namespace tolvex

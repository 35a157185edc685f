#pragma once
// Running the emulator: a program of the current directory, looked up case-blind, with a command tail.
#include <string_view>

#include "platform/dos_view.h"

namespace tolvex {

// DOS error codes the launcher may see from a run.
enum DosError : int {
  kDosOk = 0,
  kDosFileNotFound = 2,
  kDosNotEnoughMemory = 8,
  kDosBadFormat = 11,
  kDosInvalidData = 13,
};

// Starts the program and waits for it to end. A host executable (ELF, or a #! script with its run bit) is
// started directly with the whole tail split at blanks into its arguments; no shell sees it, and the drive
// table travels in its environment. Anything else is a DOS program and runs in DOSBox. Returns the
// system's error code for the start; the program's own exit code is not returned.
int RunProgram(const DosView& dos, std::string_view bare_name, std::string_view tail);

}  // namespace tolvex

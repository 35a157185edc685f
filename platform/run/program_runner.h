#pragma once
// Running the emulator: a program of the current directory, looked up case-blind, with a command tail.
#include <string_view>

#include "platform/dos/dos_view.h"
#include "platform/run/dos_errors.h"

namespace tolvex {

// Starts the program and waits for it to end. A host executable (ELF, or a #! script with its run bit) is
// started directly with the whole tail split at blanks into its arguments; no shell sees it, and the drive
// table travels in its environment. Anything else is a DOS program and runs in DOSBox. Returns the
// system's error code for the start; the program's own exit code is not returned.
int RunProgram(const DosView& dos, std::string_view bare_name, std::string_view tail);

}  // namespace tolvex

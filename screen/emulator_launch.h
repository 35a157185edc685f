#pragma once
// Running the emulator: its option file and ROM records saved first, graphics left for the run and
// opened again afterwards.
#include <string>
#include <string_view>

#include "model/safe_file_write.h"
#include "model/settings.h"
#include "platform/run/program_runner.h"
#include "screen/launcher_context.h"

namespace tolvex {

inline constexpr std::string_view kEmulatorProgram = "FMSX-DOS.EXE";

// "@FMSX.CFG", then each chosen ROM from RomPath, first before second, each after one blank.
std::string CommandTail(const LauncherSettings& settings);

// Sets LaunchFailed when the emulator could not be started. Returns with graphics open and the working
// palette set, the screen empty; the caller rebuilds it. When FMSX.CFG could not be saved, the user is
// asked first whether to launch with what it still holds, and with "No!" nothing runs. The emulator runs
// whatever else could not be saved before it; those files are given back, and how the emulator ended
// goes into `outcome`, for the user to be told once the screen is back.
SaveFailures LaunchEmulator(Launcher& launcher, RunOutcome* outcome = nullptr);

}  // namespace tolvex

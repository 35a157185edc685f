#pragma once
// DOS programs run in DOSBox: the drive table mounted, the DOS current directory set, the command tail
// passed as DOS's own shell would receive it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_view.h"

namespace tolvex {

// DOS passes at most this many characters of a command tail.
constexpr std::size_t kDosTailLimit = 126;

// The DOSBox configuration that mounts the drives, changes to the current directory, runs the program with
// the tail (cut to DOS's limit) and exits. Nothing when the tail holds a character DOS's shell would act on
// (%, <, >, |) or the current directory is not on a mapped drive.
std::optional<std::string> DosBoxConfiguration(const DriveTable& drives, std::string_view current_directory,
                                               std::string_view program, std::string_view tail, bool sound);

// Runs the program in DOSBox (found on PATH) and waits for it. Returns a DOS error code for the start:
// 2 when DOSBox is missing, 13 when the tail or the current directory can't be passed safely.
int RunInDosBox(const DosView& dos, std::string_view program, std::string_view tail);

}  // namespace tolvex

#pragma once
// DOS programs run in DOSBox: the drive table mounted, the DOS current directory set, the command tail
// passed as DOS's own shell would receive it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_view.h"
#include "platform/run/dos_errors.h"
#include "platform/run/program_runner.h"

namespace tolvex {

// DOS passes at most this many characters of a command tail. DOSBox's shell puts a blank before the
// tail within them, so a program started there gets the first 125 characters of the tail.
constexpr std::size_t kDosTailLimit = 126;
constexpr std::size_t kDosBoxTailLimit = kDosTailLimit - 1;

enum class DosBoxSound { kOff, kOn };

struct DosBoxRequest {
  const DriveTable& drives;
  std::string_view current_directory;  // the DOS form, as C:\GAMES\ (a drive of `drives`)
  std::string_view program;            // a bare DOS name in the current directory
  std::string_view tail;
  DosBoxSound sound = DosBoxSound::kOff;
  // A host folder mounted on a drive letter of its own; the run leaves kDosBoxStartedMark there just
  // before it starts the program, and only when the directory change took and the program is there.
  std::string_view scratch_folder;
};

inline constexpr std::string_view kDosBoxStartedMark = "STARTED.TXT";

// The DOSBox configuration that mounts the drives, changes to the current directory, runs the program with
// the tail (cut to what DOSBox passes) and exits. Every % is doubled so that DOSBox's batch reader gives
// it back as it is; nothing when the directory, the program or the tail holds <, > or | (redirections
// and pipes there), a control byte, or the scratch folder can't be mounted. A drive whose host folder
// can't be written into a mount command as it is stays unmounted.
std::optional<std::string> DosBoxConfiguration(const DosBoxRequest& request);

// Runs the program in DOSBox (found on PATH) and waits for it. Returns a DOS error code for the start:
// 2 when DOSBox is missing or could not start the program (the directory or the program not found
// there), 13 when the tail or the current directory can't be passed safely. SIGTERM, SIGHUP and SIGINT
// during the run end DOSBox and then the launcher, its scratch folder removed first. Once the program
// started, `outcome` tells how DOSBox ended and the last line it wrote on standard error: DOSBox ends
// well whatever errorlevel the DOS program left (it is not seen), so a failure there is DOSBox's own.
int RunInDosBox(const DosView& dos, std::string_view program, std::string_view tail,
                RunOutcome* outcome = nullptr);

}  // namespace tolvex

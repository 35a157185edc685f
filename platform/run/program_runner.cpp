#include "platform/run/program_runner.h"

#include <cerrno>
#include <string>
#include <vector>

#include "platform/host/file_system.h"
#include "platform/host/process.h"
#include "platform/run/dosbox_route.h"
#include "platform/run/drive_table_text.h"

namespace tolvex {

namespace {

std::vector<std::string> SplitTail(std::string_view tail) {
  std::vector<std::string> arguments;
  std::string piece;
  for (char c : tail) {
    if (c == ' ' || c == '\t') {
      if (!piece.empty()) {
        arguments.push_back(std::move(piece));
        piece.clear();
      }
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) {
    arguments.push_back(std::move(piece));
  }
  return arguments;
}

int DosErrorFor(int spawn_error) {
  switch (spawn_error) {
    case ENOMEM:
    case EAGAIN:
    case E2BIG:
      return kDosNotEnoughMemory;
    case ENOENT:
    case ENOTDIR:
      return kDosFileNotFound;  // for a script, its interpreter
    default:
      return kDosBadFormat;
  }
}

// Another user's program of the same name but for case must not win by the order of the folder.
std::optional<std::string> ChosenName(const DosView& dos, std::string_view bare_name,
                                      const std::string& folder) {
  const std::vector<std::string> names = dos.HostNamesOf(bare_name);
  std::optional<std::string> chosen;
  EntryOwner chosen_owner = EntryOwner::kOther;
  for (const std::string& name : names) {
    const EntryOwner owner = OwnerOfHostEntry(folder + name);
    if (!chosen || static_cast<int>(owner) < static_cast<int>(chosen_owner)) {
      chosen = name;
      chosen_owner = owner;
    }
  }
  return chosen;
}

}  // namespace

RunOutcome OutcomeOf(const HostRun& run) {
  RunOutcome outcome;
  outcome.started = run.started;
  outcome.signal = run.term_signal;
  outcome.exit_status = run.term_signal != 0 ? 0 : run.exit_status;
  if (run.term_signal != 0) {
    outcome.signal_name = SignalName(run.term_signal);
  }
  outcome.said = run.last_error_line;
  outcome.notices = run.notices;
  return outcome;
}

int RunProgram(const DosView& dos, std::string_view bare_name, std::string_view tail, RunOutcome* outcome) {
  RunOutcome ignored;
  RunOutcome& told = outcome ? *outcome : ignored;
  told = RunOutcome{};
  const auto cwd = HostWorkingDirectory();
  const std::string folder = cwd ? (*cwd == "/" ? "" : *cwd) + "/" : std::string();
  const auto name = cwd ? ChosenName(dos, bare_name, folder) : std::nullopt;
  if (!name) {
    return kDosFileNotFound;
  }
  const std::string path = folder + *name;
  const OpenedProgram program = OpenProgram(path);
  if (program.trust != ProgramTrust::kTrusted) {
    told.refused = program.trust;
    return kDosAccessDenied;
  }
  switch (program.kind) {
    case HostProgramKind::kNotAFile:
      return kDosFileNotFound;
    case HostProgramKind::kForeign: {
      // DOSBox is asked for the program by the DOS name it gives this very file, which two host names
      // equal but for case would otherwise leave to DOSBox's choice. DOSBox opens it by that name
      // itself: the check holds for the file the name had a moment ago.
      const auto dos_path = dos.DosPathOf(path);
      return RunInDosBox(dos, dos_path ? dos_path->substr(dos_path->rfind('\\') + 1) : std::string(bare_name),
                         tail, &told);
    }
    case HostProgramKind::kWithoutRunBit:
      return kDosBadFormat;
    case HostProgramKind::kRunnable:
      break;
  }
  // A host program gets the whole tail: the 126-character cut is DOS's, not the launcher's.
  std::vector<std::string> arguments = SplitTail(tail);
  arguments.insert(arguments.begin(), path);
  // The checked file itself is started, through its descriptor; the program still sees its own path.
  const HostRun run = RunHostProgram({program.run_path,
                                      arguments,
                                      {{kDriveTableVariable, FormatDriveTable(dos.Drives())}},
                                      EndSignals::kPassOn,
                                      ErrorStream::kWatched,
                                      Notices::kRead});
  if (run.end_signal != 0) {
    EndBySignal(run.end_signal);
  }
  if (!run.started) {
    return DosErrorFor(run.spawn_error);
  }
  told = OutcomeOf(run);
  return kDosOk;
}

}  // namespace tolvex

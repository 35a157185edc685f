/*
 * Runs one program under one script and reduces the outcome to an exit code. RunReplay checks the
 * script and opens the log before it builds the machine, then hooks the log to the screen and the
 * driver to the input polls. From there the program has control, and the driver acts only when the
 * program polls. RunProgram catches the exceptions that end a run early, so the log is still
 * closed and checked afterwards.
 */
#include "tools/replay/replay.h"

#include <ostream>
#include <utility>
#include <variant>

#include "platform/headless/headless_machine.h"
#include "tools/replay/script.h"
#include "tools/replay/script_driver.h"
#include "tools/replay/text_log.h"

namespace tolvex {

namespace {

int RunProgram(const std::function<int(Machine&)>& program, HeadlessMachine& machine, std::ostream& out) {
  try {
    return program(machine);
  } catch (const ProgramExit& exit) {
    return exit.code;
  } catch (const ScriptStop& stop) {
    // A script that simply runs out lands here too, so the program has to end by itself for its
    // own code to be returned.
    out << stop.message << '\n';
    out.flush();
    return kExitScriptStopped;
  }
}

}  // namespace

int RunReplay(const ReplayOptions& options, const std::function<int(Machine&)>& program, std::ostream& out,
              std::ostream& err) {
  // Parsed before the log is opened, so a bad script leaves the log file untouched.
  std::variant<Script, ScriptError> parsed = ParseScript(options.script_text);
  if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
    err << "tolvex-replay: bad script, line " << error->line << ": " << error->message << '\n';
    return kExitBadInput;
  }
  TextLog log;
  const bool logging = !options.text_log_path.empty();
  if (logging && !log.Open(options.text_log_path)) {
    err << "tolvex-replay: cannot open the text log " << options.text_log_path << '\n';
    return kExitBadInput;
  }

  MachineSetup setup;
  setup.drives = options.drives;
  setup.own_path = options.own_path;
  setup.mouse_present = options.mouse_present;
  setup.output = &out;
  HeadlessMachine machine(std::move(setup));
  if (logging) {
    // The observer holds a reference to log, which is declared before machine and therefore
    // outlives it.
    machine.Screen().SetTextObserver(
        [&log](int x, int y, uint8_t colour, std::string_view text) { log.Record(x, y, colour, text); });
  }
  ScriptDriver driver(std::get<Script>(std::move(parsed)), machine);
  machine.SetPollHook([&driver] { driver.OnPoll(); });

  int code = RunProgram(program, machine, out);
  // A log cut short must not pass for the whole story of a run that looks fine.
  if (logging && !log.Close()) {
    err << "tolvex-replay: writing the text log " << options.text_log_path << " failed\n";
    // Only a zero is replaced; a program that returned 5 still yields 5.
    if (code == 0) {
      code = kExitScriptStopped;
    }
  }
  return code;
}

}  // namespace tolvex

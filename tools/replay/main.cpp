// tolvex-replay: the real launcher on the headless back end, driven by a script.
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "launcher/run_launcher.h"
#include "platform/host/standard_descriptors.h"
#include "tools/replay/command_line.h"
#include "tools/replay/replay.h"

int main(int argc, char** argv) {
  // Comes before any file is opened: on POSIX a new file takes the lowest free descriptor, so with
  // standard output closed it could receive what is meant for std::cout.
  if (!tolvex::OpenClosedStandardDescriptors()) {
    return 1;
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = tolvex::ParseCommandLine(args, tolvex::ToolHostPath(argc > 0 ? argv[0] : "tolvex-replay"));
  if (const auto* error = std::get_if<tolvex::CommandLineError>(&parsed)) {
    std::cerr << "tolvex-replay: " << error->message << '\n' << tolvex::kReplayUsage << '\n';
    return tolvex::kExitBadInput;
  }
  // A reference into parsed, not a copy, so the script text stored below lands in the options that
  // RunReplay gets.
  tolvex::ReplayCommand& command = std::get<tolvex::ReplayCommand>(parsed);
  if (command.show_help) {
    std::cout << tolvex::kReplayUsage << '\n';
    return 0;
  }
  // Read only after the help check, since with --help script_path may still be empty.
  std::optional<std::string> script = tolvex::ReadScriptFile(command.script_path);
  if (!script) {
    std::cerr << "tolvex-replay: cannot read the script " << command.script_path << '\n';
    return tolvex::kExitBadInput;
  }
  command.options.script_text = std::move(*script);
  return tolvex::RunReplay(
      command.options, [](tolvex::Machine& machine) { return tolvex::RunLauncher(machine); }, std::cout,
      std::cerr);
}

#pragma once
// The command line of tolvex-replay.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/replay/replay.h"

namespace tolvex {

inline constexpr std::string_view kReplayUsage =
    "usage: tolvex-replay [--drive L=HOSTDIR]... [--exe DOSPATH] [--no-mouse] [--text-log FILE] SCRIPT";

struct ReplayCommand {
  bool show_help = false;
  ReplayOptions options;  // everything but the script's text
  std::string script_path;
};

struct CommandLineError {
  std::string message;
};

// args without the tool's own name. tool_host_path is where the tool lives on the host: its DOS form is
// the program's own path unless --exe gives one.
std::variant<ReplayCommand, CommandLineError> ParseCommandLine(const std::vector<std::string>& args,
                                                               std::string_view tool_host_path);

// The tool's own host path: what the running executable is, else argv[0] made absolute.
std::string ToolHostPath(std::string_view argv0);

// The whole script file; nothing when it can't be read.
std::optional<std::string> ReadScriptFile(const std::string& path);

}  // namespace tolvex

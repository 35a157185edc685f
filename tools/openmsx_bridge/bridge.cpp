#include "tools/openmsx_bridge/bridge.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host/process.h"
#include "platform/run/drive_table_text.h"

namespace tolvex {

namespace {

bool IsBareName(std::string_view name) {
  return name.find_first_of(":\\/") == std::string_view::npos;
}

OptionFileReader OptionFilesOf(const DosView& dos) {
  return [&dos](std::string_view name) -> std::optional<std::vector<std::string>> {
    const auto host = IsBareName(name) ? dos.ExistingHostName(name) : dos.HostPath(name);
    if (!host) {
      return std::nullopt;
    }
    return ReadDosTextLines(*host);
  };
}

// A DOS path to the host file behind it; the drive table is named in the message because a path that
// the launcher saw but the bridge does not almost always means the two disagree about the drives.
Outcome<std::string> HostFileOf(const DosView& dos, std::string_view what, const std::string& dos_path) {
  const auto host = dos.HostPath(dos_path);
  if (!host) {
    return Outcome<std::string>::Fail(std::string(what) + " " + dos_path +
                                      ": file not found (drives: " + FormatDriveTable(dos.Drives()) + ")");
  }
  const auto attributes = dos.Attributes(dos_path);
  if (attributes && (*attributes & kAttrDirectory)) {
    return Outcome<std::string>::Fail(std::string(what) + " " + dos_path + " is a folder, not an image");
  }
  return Outcome<std::string>::Ok(*host);
}

}  // namespace

std::optional<std::vector<std::string>> ReadDosTextLines(const std::string& host_path) {
  // A folder opens like a file on the host and reads as empty; that must not pass for an empty file.
  std::error_code ignored;
  std::ifstream file(host_path, std::ios::binary);
  if (!std::filesystem::is_regular_file(host_path, ignored) || !file) {
    return std::nullopt;
  }
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;  // the host's read failed: the stream library reports that by throwing
  }
  if (file.bad()) {
    return std::nullopt;
  }
  std::vector<std::string> lines;
  std::string line;
  bool open_line = false;
  for (std::size_t k = 0; k < text.size() && text[k] != '\x1a'; ++k) {
    const char c = text[k];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      open_line = false;
      if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
        ++k;
      }
    } else {
      line += c;
      open_line = true;
    }
  }
  if (open_line) {
    lines.push_back(std::move(line));
  }
  return lines;
}

Outcome<OpenMsxCommand> PlanOpenMsxRun(const EmulatorRequest& request, const DosView& dos,
                                       const BridgeConfig& config, const std::string& config_path) {
  HostMedia media;
  const char* rom_names[] = {"first ROM image", "second ROM image"};
  for (std::size_t k = 0; k < request.roms.size() && k < 2; ++k) {
    auto host = HostFileOf(dos, rom_names[k], request.roms[k]);
    if (!host) {
      return Outcome<OpenMsxCommand>::Fail(host.error);
    }
    media.roms.push_back(*host.value);
  }
  const struct {
    const std::optional<std::string>& dos_path;
    std::optional<std::string>& host_path;
    const char* what;
  } files[] = {{request.disk_a, media.disk_a, "disk image A"},
               {request.disk_b, media.disk_b, "disk image B"},
               {request.tape, media.tape, "tape image"}};
  for (const auto& file : files) {
    if (!file.dos_path) {
      continue;
    }
    auto host = HostFileOf(dos, file.what, *file.dos_path);
    if (!host) {
      return Outcome<OpenMsxCommand>::Fail(host.error);
    }
    file.host_path = *host.value;
  }
  return Outcome<OpenMsxCommand>::Ok(BuildOpenMsxCommand(request, media, config, config_path));
}

Outcome<OpenMsxCommand> PlanBridgeRun(const BridgeInputs& inputs) {
  auto config = ReadBridgeConfig(inputs.config_path);
  if (!config) {
    return Outcome<OpenMsxCommand>::Fail(config.error);
  }
  // Started by hand, with no table inherited, the bridge sees the drives the real program has.
  const DosView dos(ParseDriveTable(inputs.drive_table_text.value_or("C=/")));
  auto request = ParseEmulatorCommandLine(inputs.args, OptionFilesOf(dos));
  if (!request) {
    return Outcome<OpenMsxCommand>::Fail(request.error);
  }
  return PlanOpenMsxRun(*request.value, dos, *config.value, inputs.config_path);
}

int RunBridge(const BridgeInputs& inputs, std::ostream& err) {
  constexpr const char* kPrefix = "tolvex-openmsx: ";
  auto plan = PlanBridgeRun(inputs);
  if (!plan) {
    err << kPrefix << plan.error << '\n';
    return kBridgeBadRequest;
  }
  const std::string program = FindOnPath("openmsx");
  if (program.empty()) {
    err << kPrefix
        << "openMSX is not installed (no openmsx on PATH); install the Debian packages openmsx and cbios\n";
    return kBridgeNoOpenMsx;
  }
  for (const std::string& note : plan.value->notes) {
    err << kPrefix << note << '\n';
  }
  std::vector<std::string> arguments = {"openmsx"};
  arguments.insert(arguments.end(), plan.value->arguments.begin(), plan.value->arguments.end());
  std::map<std::string, std::string> environment;
  if (const auto silent = SilentAudioIfNoSound(inputs.sound_places)) {
    environment.insert(*silent);
  }
  KeepErrorLine keep_error_line;
  if (!HostHasSequencer(inputs.sound_places)) {
    keep_error_line = [](std::string_view line) { return !IsMissingSequencerLine(line); };
  }
  err.flush();
  const HostRun run = SpawnAndWait(program, arguments, environment, EndSignals::kAsTheyAre, keep_error_line);
  if (!run.started) {
    err << kPrefix << "cannot start " << program << ": " << std::strerror(run.spawn_error) << '\n';
    return kBridgeNoOpenMsx;
  }
  return run.exit_status;
}

}  // namespace tolvex

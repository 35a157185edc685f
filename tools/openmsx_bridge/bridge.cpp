/*
 * Turns an emulator command line into an openMSX command, runs it and passes its exit status back.
 * RunBridge gets the plan from PlanBridgeRun, which reads the config, sets up the DOS view, parses
 * the options and hands all of it to PlanOpenMsxRun to find host files and choose machines. A
 * fault in the config, the request or an input image ends the run before openMSX is looked for,
 * while an output file that has no place only becomes a notice. The sound log's host path travels
 * in the command, because its file may need renaming once openMSX has ended.
 */
#include "tools/openmsx_bridge/bridge.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host/process.h"
#include "platform/run/drive_table_text.h"
#include "tools/openmsx_bridge/notice_channel.h"
#include "tools/openmsx_bridge/regular_file.h"

namespace tolvex {

namespace {

bool IsBareName(std::string_view name) {
  return name.find_first_of(":\\/") == std::string_view::npos;
}

// The reader keeps a reference to dos, so the view must outlive it; PlanBridgeRun uses the reader
// only within the parse, while its own view is alive.
OptionFileReader OptionFilesOf(const DosView& dos) {
  return [&dos](std::string_view name) -> Outcome<std::vector<std::string>> {
    const auto host = IsBareName(name) ? dos.ExistingHostName(name) : dos.HostPath(name);
    if (!host) {
      return Outcome<std::vector<std::string>>::Fail("file not found");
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
  // Only a path known to be a folder is refused; when no attributes can be had, the path goes
  // through.
  if (attributes && (*attributes & kAttrDirectory)) {
    return Outcome<std::string>::Fail(std::string(what) + " " + dos_path + " is a folder, not an image");
  }
  return Outcome<std::string>::Ok(*host);
}

// Where a file the run writes goes: an existing file of the name, else a new one of the case given.
Outcome<std::string> HostFileToWrite(const DosView& dos, std::string_view what, const std::string& dos_name) {
  // When the current directory cannot be found, cwd stays empty and the joins below give a
  // relative path instead of failing.
  std::error_code error;
  const std::filesystem::path cwd = std::filesystem::current_path(error);
  // The folder test comes first because both branches below would accept the name of an existing
  // folder as a file to write.
  const auto attributes_of_name = dos.Attributes(dos_name);
  if (attributes_of_name && (*attributes_of_name & kAttrDirectory)) {
    return Outcome<std::string>::Fail(std::string(what) + " left out: " + dos_name + " is a folder");
  }
  if (IsBareName(dos_name)) {
    return Outcome<std::string>::Ok((cwd / dos.ExistingHostName(dos_name).value_or(dos_name)).string());
  }
  if (const auto host = dos.HostPath(dos_name)) {
    // Joining makes a relative host path absolute, while an absolute one replaces cwd altogether.
    return Outcome<std::string>::Ok((cwd / *host).string());
  }
  // The name is not bare, so a separator is found. It stays with the folder: "D:\OUT\LOG.TXT"
  // splits into "D:\OUT\" and "LOG.TXT", and "C:LOG.TXT" into "C:" and "LOG.TXT".
  const std::size_t split = dos_name.find_last_of(":\\/");
  const std::string folder = dos_name.substr(0, split + 1), name = dos_name.substr(split + 1);
  const auto host_folder = dos.HostPath(folder);
  const auto attributes = dos.Attributes(folder);
  // The name is empty when the path ends in a separator, which leaves no file to make.
  if (!host_folder || name.empty() || !attributes || !(*attributes & kAttrDirectory)) {
    return Outcome<std::string>::Fail(std::string(what) + " left out: no folder for " + dos_name);
  }
  return Outcome<std::string>::Ok((cwd / *host_folder / name).string());
}

// openMSX adds ".wav" to a recording's name that lacks it; the log is moved to the name the user gave,
// when this run made it.
void KeepSoundLogName(const std::string& path, std::filesystem::file_time_type started_at) {
  constexpr std::string_view kWav = ".wav";
  // The comparison heeds case: "a.wav" needs no move, but for "a.WAV" the recording is looked for
  // as "a.WAV.wav".
  if (path.size() >= kWav.size() && path.compare(path.size() - kWav.size(), kWav.size(), kWav) == 0) {
    return;
  }
  std::error_code error;
  const std::string recorded = path + std::string(kWav);
  // With no such recording this sets error, and nothing is moved. An older file fails the time
  // test below, so a recording left by an earlier run keeps its name.
  const auto written = std::filesystem::last_write_time(recorded, error);
  // Some file systems keep times in whole seconds, or two.
  if (!error && written >= started_at - std::chrono::seconds(2)) {
    // A failed rename is not reported; the sound then stays under the name ending in ".wav".
    std::filesystem::rename(recorded, path, error);
  }
}

}  // namespace

Outcome<std::vector<std::string>> ReadDosTextLines(const std::string& host_path) {
  const RegularFileText file = ReadRegularFile(host_path);
  if (file.fault != FileReadFault::kNone) {
    return Outcome<std::vector<std::string>>::Fail(file.reason);
  }
  const std::string& text = file.text;
  std::vector<std::string> lines;
  std::string line;
  bool open_line = false;
  for (std::size_t k = 0; k < text.size() && text[k] != '\x1a'; ++k) {
    const char c = text[k];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      open_line = false;
      // A CR LF pair is one line end. Without this skip it would add an empty line, and the line
      // numbers in the option file messages would run ahead.
      if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
        ++k;
      }
    } else {
      line += c;
      open_line = true;
    }
  }
  // Text after the last line end still counts as a line, also when Ctrl-Z cuts it off: "A\r\nB"
  // gives "A" and "B", while "A\r\n" gives just "A".
  if (open_line) {
    lines.push_back(std::move(line));
  }
  return Outcome<std::vector<std::string>>::Ok(std::move(lines));
}

Outcome<OpenMsxCommand> PlanOpenMsxRun(const EmulatorRequest& request, const DosView& dos,
                                       const BridgeConfig& config, const std::string& config_path,
                                       const OpenMsxPlaces& openmsx_places) {
  HostMedia media;
  const char* rom_names[] = {"first ROM image", "second ROM image"};
  // The bound of 2 keeps k inside rom_names, whatever the request holds.
  for (std::size_t k = 0; k < request.roms.size() && k < 2; ++k) {
    auto host = HostFileOf(dos, rom_names[k], request.roms[k]);
    if (!host) {
      return Outcome<OpenMsxCommand>::Fail(host.error);
    }
    media.roms.push_back(*host.value);
  }
  // Each row ties a DOS path in the request to the place in media for its host path. The members
  // are references, so the loop fills media itself.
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
  std::vector<std::string> notices;
  const struct {
    const std::optional<std::string>& dos_name;
    std::optional<std::string>& host_path;
    const char* what;
  } outputs[] = {{request.printer, media.printer, "Printer output"},
                 {request.sound_log, media.sound_log, "Sound log"}};
  for (const auto& output : outputs) {
    if (!output.dos_name) {
      continue;
    }
    auto host = HostFileToWrite(dos, output.what, *output.dos_name);
    if (host) {
      output.host_path = *host.value;
    } else {
      // Unlike a missing image, this does not end the run: openMSX starts without that output and
      // the user is told why.
      notices.push_back(host.error);
    }
  }

  HostMachines found;
  // The number 0 counts as no FM-PAC, the same as an option not given.
  const bool wants_fm = request.fmpac && *request.fmpac > 0;
  // The search for startable machines is made only when a disk or FM sound calls for it; otherwise
  // found keeps its defaults.
  if (NeedsDiskMachine(request, media, config) || wants_fm) {
    const StartableSet startable = FindStartable(openmsx_places);
    if (NeedsDiskMachine(request, media, config)) {
      found.disk_machine = DiskMachineFor(startable, request.emulator_type);
    }
    found.fmpac_extension = startable.fmpac_extension;
    // FM sound is judged for the machine that will run, so the disk machine must be settled first;
    // without one, the type's usual machine is asked about.
    found.machine_has_fm = HasFmSound(startable, found.disk_machine.value_or(MachineFor(request, config)));
  }
  OpenMsxCommand command = BuildOpenMsxCommand(request, media, config, config_path, found);
  // Notices about left-out files go ahead of those the command already carries.
  command.notices.insert(command.notices.begin(), notices.begin(), notices.end());
  command.sound_log = media.sound_log;
  return Outcome<OpenMsxCommand>::Ok(std::move(command));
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
  return PlanOpenMsxRun(*request.value, dos, *config.value, inputs.config_path, inputs.openmsx_places);
}

int RunBridge(const BridgeInputs& inputs, std::ostream& err) {
  constexpr const char* kPrefix = "tolvex-openmsx: ";
  // Taken before any work, so that a recording made by this run cannot look older than its start.
  const auto started_at = std::filesystem::file_time_type::clock::now();
  NoticeChannel notices(inputs.notice_fd);
  auto plan = PlanBridgeRun(inputs);
  if (!plan) {
    err << kPrefix << EscapedControls(plan.error) << '\n';
    return kBridgeBadRequest;
  }
  const std::string program = FindOnPath("openmsx");
  if (program.empty()) {
    err << kPrefix
        << "openMSX is not installed (no openmsx on PATH); install the Debian packages openmsx and cbios\n";
    return kBridgeNoOpenMsx;
  }
  for (const std::string& notice : plan.value->notices) {
    err << kPrefix << EscapedControls(notice) << '\n';
    notices.Write(notice);
  }
  // Notices must all be written by here, whereas the notes below go to err alone.
  notices.Close();
  for (const std::string& note : plan.value->notes) {
    err << kPrefix << EscapedControls(note) << '\n';
  }
  // The first argument is the program's own name, as a started program expects; the planned ones
  // follow it.
  std::vector<std::string> arguments = {"openmsx"};
  arguments.insert(arguments.end(), plan.value->arguments.begin(), plan.value->arguments.end());
  std::map<std::string, std::string> environment;
  if (const auto silent = SilentAudioIfNoSound(inputs.sound_places)) {
    environment.insert(*silent);
  }
  KeepErrorLine keep_error_line;
  // The filter is set only on a host without a sequencer, where openMSX's complaint about the
  // missing one is dropped from its error output.
  if (!HostHasSequencer(inputs.sound_places)) {
    keep_error_line = [](std::string_view line) { return !IsMissingSequencerLine(line); };
  }
  // Flushed so that the bridge's own messages come out ahead of what openMSX writes.
  err.flush();
  const HostRun run = SpawnAndWait(program, arguments, environment, EndSignals::kAsTheyAre, keep_error_line);
  if (!run.started) {
    err << kPrefix << "cannot start " << EscapedControls(program) << ": " << std::strerror(run.spawn_error)
        << '\n';
    return kBridgeNoOpenMsx;
  }
  // This has to wait until openMSX has ended, for only then is the recording complete. Its outcome
  // does not change the exit status.
  if (plan.value->sound_log) {
    KeepSoundLogName(*plan.value->sound_log, started_at);
  }
  return run.exit_status;
}

}  // namespace tolvex

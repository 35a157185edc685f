#include "platform/run/dosbox_route.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/environment.h"
#include "platform/host/file_system.h"
#include "platform/host/process.h"

namespace tolvex {

namespace {

// DOSBox's batch reader drops control bytes and ends a line at LF; its shell takes <, > and | for
// redirections and pipes wherever they stand in a line.
bool ShellWouldActOn(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '<' || c == '>' || c == '|') {
      return true;
    }
  }
  return false;
}

// DOSBox reads [autoexec] as a batch file, where %NAME% is a variable and %% stands for one %.
std::string BatchText(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    escaped += c;
    if (c == '%') {
      escaped += '%';
    }
  }
  return escaped;
}

// A host folder goes into a mount command between quotes, as it is, or not at all.
bool Mountable(const std::string& folder) {
  return !folder.empty() && folder.front() == '/' && folder.find('"') == std::string::npos &&
         !ShellWouldActOn(folder);
}

// The scratch folder's drive: the last free letter below Z:, which is DOSBox's own.
std::optional<char> FreeLetter(const DriveTable& drives) {
  for (char letter = 'Y'; letter >= 'D'; --letter) {
    if (!drives.HostFolder(letter)) {
      return letter;
    }
  }
  return std::nullopt;
}

// DOSBox's shell puts one blank before a tail that does not begin with one and passes 126 characters
// of what it then has, so the program gets a blank and the first 125 characters of the tail.
std::string_view PassedTail(std::string_view tail) {
  return tail.substr(0, tail.starts_with(' ') ? kDosTailLimit : kDosBoxTailLimit);
}

}  // namespace

std::optional<std::string> DosBoxConfiguration(const DosBoxRequest& request) {
  const std::string_view current = request.current_directory;
  if (current.size() < 3 || current[1] != ':' || current[2] != '\\' ||
      !request.drives.HostFolder(current[0])) {
    return std::nullopt;
  }
  const std::string_view tail = PassedTail(request.tail);
  if (ShellWouldActOn(tail) || ShellWouldActOn(request.program) || ShellWouldActOn(current) ||
      request.program.empty() || request.program.find_first_of(" \\/:") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string scratch(request.scratch_folder);
  const std::optional<char> scratch_letter = FreeLetter(request.drives);
  if (!scratch_letter || !Mountable(scratch)) {
    return std::nullopt;
  }

  std::ostringstream conf;
  conf << "[sdl]\r\nfullscreen=false\r\noutput=surface\r\n";
  if (request.sound == DosBoxSound::kOff) {
    conf << "[mixer]\r\nnosound=true\r\n[speaker]\r\npcspeaker=false\r\ntandy=off\r\ndisney=false\r\n"
         << "[sblaster]\r\nsbtype=none\r\n[gus]\r\ngus=false\r\n[midi]\r\nmpu401=none\r\nmididevice=none\r\n";
  }
  conf << "[autoexec]\r\n@echo off\r\n";
  for (const auto& [letter, folder] : request.drives.Entries()) {
    // Z: is DOSBox's own drive.
    if (letter == 'Z' || !Mountable(folder) || !std::filesystem::is_directory(folder)) {
      continue;
    }
    conf << "mount " << letter << " \"" << BatchText(folder) << "\"\r\n";
  }
  conf << "mount " << *scratch_letter << " \"" << BatchText(scratch) << "\"\r\n";

  std::string_view path = current.substr(2);
  if (path.size() > 1 && path.back() == '\\') {
    path.remove_suffix(1);
  }
  const std::string directory = BatchText(path);
  const std::string program = BatchText(request.program);
  const std::string program_path =
      std::string(current.substr(0, 2)) + directory + (directory == "\\" ? "" : "\\") + program;
  // A cd that fails leaves DOSBox where it was, so the program is looked for both by its full path and
  // where DOSBox now stands; only when both find it is the mark left and the program started.
  conf << current.substr(0, 2) << "\r\ncd " << directory << "\r\n";
  conf << "if not exist " << program_path << " goto end\r\n";
  conf << "if not exist " << program << " goto end\r\n";
  conf << "echo started> " << *scratch_letter << ":\\" << kDosBoxStartedMark << "\r\n";
  conf << program;
  if (!tail.empty()) {
    conf << (tail.front() == ' ' ? "" : " ") << BatchText(tail);
  }
  conf << "\r\n:end\r\nexit\r\n";
  return conf.str();
}

int RunInDosBox(const DosView& dos, std::string_view program, std::string_view tail, RunOutcome* outcome) {
  const std::string dosbox = FindOnPath("dosbox");
  if (dosbox.empty()) {
    return kDosFileNotFound;
  }
  const std::optional<std::string> current = dos.CurrentDirectory();
  if (!current) {
    return kDosInvalidData;
  }
  // DOSBox writes its own configuration into HOME; a scratch one keeps the user's home untouched.
  const std::optional<std::string> made = MakeTemporaryHostFolder("tolvex-dosbox-");
  if (!made) {
    return kDosFileNotFound;
  }
  const std::string& scratch = *made;
  std::error_code ignored;
  const bool sound = HostHasSound();
  const std::optional<std::string> conf = DosBoxConfiguration(
      {dos.Drives(), *current, program, tail, sound ? DosBoxSound::kOn : DosBoxSound::kOff, scratch});
  if (!conf) {
    std::filesystem::remove_all(scratch, ignored);
    return kDosInvalidData;
  }
  const std::string conf_path = scratch + "/tolvex.conf";
  std::filesystem::create_directory(scratch + "/home", ignored);
  {
    std::ofstream out(conf_path, std::ios::binary);
    out << *conf;
  }
  std::map<std::string, std::string> environment = {{"HOME", scratch + "/home"}};
  if (!sound) {
    environment["SDL_AUDIODRIVER"] = "dummy";
  }
  const HostRun run = RunHostProgram({dosbox,
                                      {dosbox, "-conf", conf_path, "-noconsole"},
                                      environment,
                                      EndSignals::kPassOn,
                                      ErrorStream::kWatched,
                                      Notices::kNone});
  const bool started = std::filesystem::exists(scratch + "/" + std::string(kDosBoxStartedMark), ignored);
  std::filesystem::remove_all(scratch, ignored);
  if (run.end_signal != 0) {
    EndBySignal(run.end_signal);
  }
  if (!run.started || !started) {
    return kDosFileNotFound;
  }
  if (outcome) {
    *outcome = OutcomeOf(run);
  }
  return kDosOk;
}

}  // namespace tolvex

/*
 * Runs a DOS program by writing a DOSBox configuration whose autoexec section mounts the drives,
 * changes directory, starts the program and exits, then waiting for DOSBox to end. RunInDosBox
 * gathers the current directory and the host's sound state; DosBoxConfiguration turns them into
 * text, or into nothing when they can't be passed on. The scratch folder is made only after that
 * text exists, serves one run and is removed afterwards.
 */
#include "platform/dosbox_route.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host_process.h"
#include "platform/program_runner.h"

namespace tolvex {

namespace {

bool HasShellCharacter(std::string_view text) {
  return text.find_first_of("%<>|") != std::string_view::npos;
}

// Without a sound device SDL's audio start prints errors and DOSBox waits on it; we then ask for none.
bool HostHasSound() {
  struct stat info {};
  if (stat("/dev/snd", &info) == 0) {
    return true;
  }
  if (std::getenv("PULSE_SERVER")) {
    return true;
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::string dir(runtime);
    return stat((dir + "/pulse/native").c_str(), &info) == 0 ||
           stat((dir + "/pipewire-0").c_str(), &info) == 0;
  }
  return false;
}

}  // namespace

std::optional<std::string> DosBoxConfiguration(const DriveTable& drives, std::string_view current_directory,
                                               std::string_view program, std::string_view tail, bool sound) {
  // Cut before the check, so a % at index 126 is dropped and doesn't stop the run.
  const std::string_view passed_tail = tail.substr(0, kDosTailLimit);
  if (HasShellCharacter(passed_tail) || HasShellCharacter(program)) {
    return std::nullopt;
  }
  // The drive, colon and backslash must be there, since the substr calls below split the path at
  // index 2.
  if (current_directory.size() < 3 || current_directory[1] != ':' || current_directory[2] != '\\') {
    return std::nullopt;
  }
  std::ostringstream conf;
  conf << "[sdl]\r\nfullscreen=false\r\noutput=surface\r\n";
  if (!sound) {
    conf << "[mixer]\r\nnosound=true\r\n[speaker]\r\npcspeaker=false\r\ntandy=off\r\ndisney=false\r\n"
         << "[sblaster]\r\nsbtype=none\r\n[gus]\r\ngus=false\r\n[midi]\r\nmpu401=none\r\nmididevice=none\r\n";
  }
  conf << "[autoexec]\r\n@echo off\r\n";
  for (const auto& [letter, folder] : drives.Entries()) {
    // Z: is DOSBox's own drive; a folder name holding a quote can't be written in a mount command.
    if (letter == 'Z' || folder.find('"') != std::string::npos || !std::filesystem::is_directory(folder)) {
      continue;
    }
    conf << "mount " << letter << " \"" << folder << "\"\r\n";
  }
  std::string_view path = current_directory.substr(2);
  // "C:\GAMES\" becomes "\GAMES", while the root "C:\" keeps its lone backslash.
  if (path.size() > 1 && path.back() == '\\') {
    path.remove_suffix(1);
  }
  conf << current_directory.substr(0, 2) << "\r\ncd " << path << "\r\n";
  conf << program;
  if (!passed_tail.empty()) {
    // A tail that brings its own leading space gets no second one.
    conf << (passed_tail.front() == ' ' ? "" : " ") << passed_tail;
  }
  conf << "\r\nexit\r\n";
  return conf.str();
}

int RunInDosBox(const DosView& dos, std::string_view program, std::string_view tail) {
  const std::string dosbox = FindOnPath("dosbox");
  if (dosbox.empty()) {
    return kDosFileNotFound;
  }
  const std::optional<std::string> current = dos.CurrentDirectory();
  if (!current) {
    return kDosInvalidData;
  }
  const bool sound = HostHasSound();
  const std::optional<std::string> conf = DosBoxConfiguration(dos.Drives(), *current, program, tail, sound);
  if (!conf) {
    return kDosInvalidData;
  }
  // DOSBox writes its own configuration into HOME; a scratch one keeps the user's home untouched.
  std::string scratch = (std::filesystem::temp_directory_path() / "tolvex-dosbox-XXXXXX").string();
  // mkdtemp fills in the X's inside scratch itself, so paths built from it must come after this
  // call.
  if (!mkdtemp(scratch.data())) {
    return kDosFileNotFound;
  }
  const std::string conf_path = scratch + "/tolvex.conf";
  std::filesystem::create_directory(scratch + "/home");
  {
    // The block closes the stream, so the text is written out before DOSBox reads it.
    std::ofstream out(conf_path, std::ios::binary);
    out << *conf;
  }
  std::map<std::string, std::string> environment = {{"HOME", scratch + "/home"}};
  if (!sound) {
    environment["SDL_AUDIODRIVER"] = "dummy";
  }
  const HostRun run = SpawnAndWait(dosbox, {dosbox, "-conf", conf_path, "-noconsole"}, environment);
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  // Tells only whether DOSBox started, not how the program ended.
  return run.started ? 0 : kDosFileNotFound;
}

}  // namespace tolvex

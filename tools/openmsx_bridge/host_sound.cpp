/*
 * Finds out whether the host can play sound and has a MIDI sequencer, by looking at device nodes,
 * sockets and environment variables without opening any device. The places to look come in through
 * SoundPlaces, so a caller can point the checks at another folder or environment. The answers
 * decide on the environment setting for openMSX and on which of its error lines may be dropped.
 */
#include "tools/openmsx_bridge/host_sound.h"

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <system_error>

namespace tolvex {

namespace {

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool AlsaPlaybackDevice(const std::string& folder) {
  // The whole name must match, so "pcmC0D0p" counts and "pcmC0D0c" does not.
  static const std::regex kPlayback("pcmC[0-9]+D[0-9]+p");
  std::error_code error;
  // With an error code nothing is thrown: a folder that is missing or cannot be read simply yields
  // no device.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (std::regex_match(entry->path().filename().string(), kPlayback)) {
      return true;
    }
  }
  return false;
}

}  // namespace

SoundPlaces HostSoundPlaces() {
  SoundPlaces places;
  places.environment = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  return places;
}

bool HostHasSoundOutput(const SoundPlaces& places) {
  if (AlsaPlaybackDevice(places.alsa_devices)) {
    return true;
  }
  const auto variable = [&places](const char* name) {
    // An empty std::function throws when called, so without one every variable counts as unset.
    return places.environment ? places.environment(name) : std::nullopt;
  };
  if (const auto server = variable("PULSE_SERVER"); server && !server->empty()) {
    return true;
  }
  if (const auto runtime = variable("XDG_RUNTIME_DIR"); runtime && !runtime->empty()) {
    return Exists(*runtime + "/pulse/native") || Exists(*runtime + "/pipewire-0");
  }
  return false;
}

std::optional<std::pair<std::string, std::string>> SilentAudioIfNoSound(const SoundPlaces& places) {
  constexpr const char* kAudioDriver = "SDL_AUDIODRIVER";
  // A variable that is set but empty still counts as the user's choice.
  if ((places.environment && places.environment(kAudioDriver)) || HostHasSoundOutput(places)) {
    return std::nullopt;
  }
  return std::pair<std::string, std::string>(kAudioDriver, "dummy");
}

bool HostHasSequencer(const SoundPlaces& places) {
  std::error_code error;
  // Only a definite "not found" means no sequencer. If the check fails in another way, the device
  // counts as present and the error lines stay visible.
  return std::filesystem::symlink_status(places.alsa_devices + "/seq", error).type() !=
         std::filesystem::file_type::not_found;
}

bool IsMissingSequencerLine(std::string_view line) {
  // The reason is the C library's text for the error, which the locale may translate.
  static const std::regex kAlsa(
      R"(ALSA lib seq_hw\.c:[0-9]+:\(snd_seq_hw_open\) open /dev/snd/seq failed: [^\r\n]+)");
  static const std::regex kOpenMsx("error: Could not open sequencer: [^\r\n]+");
  // std::regex_match has no form for a string_view, hence the copy.
  const std::string text(line);
  return std::regex_match(text, kAlsa) || std::regex_match(text, kOpenMsx);
}

}  // namespace tolvex

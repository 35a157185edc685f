// Whether the host has a sound output, and the audio device openMSX is given for a host without one.
#include "tools/openmsx_bridge/host_sound.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/bridge/bridge_test_files.h"

namespace tolvex {
namespace {

// Both tests feed SoundPlaces a chosen device folder and environment lookup, so the results do not
// depend on the sound setup of the machine that runs them. The table puts each case through
// HostHasSoundOutput and SilentAudioIfNoSound and expects opposite answers: the dummy SDL driver
// is offered exactly when no output is found. The second test covers the exception, where a driver
// already set in the environment means no replacement even without sound.
TEST(HostSound, DevicesAndSoundServers) {
  testing::TempFolder folder;
  folder.Write("runtime-pulse/pulse/native", "");
  folder.Write("runtime-pipewire/pipewire-0", "");
  folder.Write("runtime-none/dbus", "");
  // ALSA ends a PCM node's name in p for playback and c for capture, so pcmC0D0p counts as output
  // while pcmC0D0c does not.
  folder.Write("snd-playback/pcmC0D0p", "");
  folder.Write("snd-capture/pcmC0D0c", "");
  folder.Write("snd-capture/controlC0", "");
  folder.Write("snd-capture/seq", "");
  const auto at = [&folder](const char* name) { return (folder.path() / name).string(); };
  struct Case {
    const char* what;
    std::string alsa_devices;
    std::map<std::string, std::string> environment;
    bool sound;
  };
  const Case cases[] = {
      {"no /dev/snd, no session", at("missing"), {}, false},
      {"an ALSA playback device", at("snd-playback"), {}, true},
      {"ALSA capture, control and sequencer only", at("snd-capture"), {}, false},
      {"a PulseAudio server named", at("missing"), {{"PULSE_SERVER", "tcp:host"}}, true},
      {"PULSE_SERVER empty", at("missing"), {{"PULSE_SERVER", ""}}, false},
      {"PulseAudio's socket", at("missing"), {{"XDG_RUNTIME_DIR", at("runtime-pulse")}}, true},
      {"PipeWire's socket", at("missing"), {{"XDG_RUNTIME_DIR", at("runtime-pipewire")}}, true},
      {"a session without a sound server", at("missing"), {{"XDG_RUNTIME_DIR", at("runtime-none")}}, false},
  };
  for (const Case& c : cases) {
    SoundPlaces places;
    places.alsa_devices = c.alsa_devices;
    // An unset variable gives nullopt and a set but empty one gives "", which keeps the empty
    // PULSE_SERVER case distinct from having no session.
    places.environment = [&c](const std::string& name) -> std::optional<std::string> {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(HostHasSoundOutput(places), c.sound) << c.what;
    const auto silent = SilentAudioIfNoSound(places);
    EXPECT_EQ(silent.has_value(), !c.sound) << c.what;
    // EXPECT_EQ does not stop the test, so the optional is checked again before it is
    // dereferenced.
    if (silent) {
      EXPECT_EQ(silent->first, "SDL_AUDIODRIVER");
      EXPECT_EQ(silent->second, "dummy");
    }
  }
}

TEST(HostSound, TheUsersOwnAudioDeviceStands) {
  SoundPlaces places;
  places.alsa_devices = "/nonexistent/snd";
  places.environment = [](const std::string& name) -> std::optional<std::string> {
    return name == "SDL_AUDIODRIVER" ? std::optional<std::string>("pulseaudio") : std::nullopt;
  };
  EXPECT_FALSE(SilentAudioIfNoSound(places));
}

}  // namespace
}  // namespace tolvex

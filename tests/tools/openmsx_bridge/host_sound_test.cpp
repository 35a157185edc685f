// Whether the host has a sound output, and the audio device openMSX is given for a host without one.
#include "tools/openmsx_bridge/host_sound.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/tools/openmsx_bridge/bridge_test_files.h"

namespace tolvex {
namespace {

// Empty ordinary files take the place of device nodes and sockets, so the cases hold only as long
// as the code under test goes by names and doesn't ask what type a file is. The host's own devices
// and session don't come into it, because both the device folder and the environment are supplied
// by the test.
TEST(HostSound, DevicesAndSoundServers) {
  tests::TempFolder folder;
  folder.Write("runtime-pulse/pulse/native", "");
  folder.Write("runtime-pipewire/pipewire-0", "");
  folder.Write("runtime-none/dbus", "");
  folder.Write("snd-playback/pcmC0D0p", "");
  folder.Write("snd-capture/pcmC0D0c", "");
  folder.Write("snd-capture/controlC0", "");
  folder.Write("snd-capture/seq", "");
  // Turns a name into a full path inside the temporary folder without creating anything; "missing"
  // is never written above, so it names a folder that doesn't exist.
  const auto at = [&folder](const char* name) { return (folder.path() / name).string(); };
  struct Case {
    const char* what;
    std::string alsa_devices;
    std::map<std::string, std::string> environment;
    bool sound;
  };
  // A PCM node counts only when its name ends in p: pcmC0D0p gives sound, pcmC0D0c doesn't.
  // PULSE_SERVER set to an empty string has to count the same as unset, and a runtime folder that
  // holds only dbus isn't taken for a sound server.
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
    // An unset variable gives nullopt, while one set to "" gives an optional holding an empty
    // string, which is what the "PULSE_SERVER empty" case relies on. The lambda refers to c, so
    // places mustn't outlive this pass of the loop.
    places.environment = [&c](const std::string& name) -> std::optional<std::string> {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(HostHasSoundOutput(places), c.sound) << c.what;
    // The replacement device has to appear exactly when there is no sound; no case sets
    // SDL_AUDIODRIVER, which would change that.
    const auto silent = SilentAudioIfNoSound(places);
    EXPECT_EQ(silent.has_value(), !c.sound) << c.what;
    if (silent) {
      EXPECT_EQ(silent->first, "SDL_AUDIODRIVER");
      EXPECT_EQ(silent->second, "dummy");
    }
  }
}

TEST(HostSound, TheUsersOwnAudioDeviceStands) {
  SoundPlaces places;
  places.alsa_devices = "/nonexistent/snd";
  // The sound server variables stay unset and the device folder doesn't exist, so the user's
  // SDL_AUDIODRIVER is the one thing that can hold back the dummy device here.
  places.environment = [](const std::string& name) -> std::optional<std::string> {
    return name == "SDL_AUDIODRIVER" ? std::optional<std::string>("pulseaudio") : std::nullopt;
  };
  EXPECT_FALSE(SilentAudioIfNoSound(places));
}

TEST(HostSound, TheSequencerDevice) {
  tests::TempFolder folder;
  folder.Write("snd-seq/seq", "");
  folder.Write("snd-playback/pcmC0D0p", "");
  // With nullptr for the environment there is nothing to call, so the answer has to come from the
  // folder alone.
  EXPECT_TRUE(HostHasSequencer({(folder.path() / "snd-seq").string(), nullptr}));
  EXPECT_FALSE(HostHasSequencer({(folder.path() / "snd-playback").string(), nullptr}));
  EXPECT_FALSE(HostHasSequencer({(folder.path() / "missing").string(), nullptr}));
}

TEST(HostSound, TheMissingSequencerLinesAndNoOthers) {
  struct Case {
    std::string line;
    bool missing_sequencer;
  };
  // The accepted lines differ in source line number and in the language of the reason, but a
  // reason must be there: the same text ending in "failed: " is refused. The match starts at the
  // first character, respects case, and fails on a trailing carriage return or on a longer device
  // name such as seq2.
  const Case cases[] = {
      {"ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed: No such file or directory", true},
      {"ALSA lib seq_hw.c:12:(snd_seq_hw_open) open /dev/snd/seq failed: Datei oder Verzeichnis nicht "
       "gefunden",
       true},
      {"error: Could not open sequencer: No such file or directory", true},
      {"ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed: ", false},
      {"ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed", false},
      {"ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default", false},
      {"ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq2 failed: No such file or directory", false},
      {"x ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed: No such file or directory",
       false},
      {"error: Could not open sequencer: ", false},
      {"error: Could not open sequencer", false},
      {"Error: Could not open sequencer: No such file or directory", false},
      {"error: Could not open sequencer: No such file or directory\r", false},
      {"warning: Could not open sequencer: No such file or directory", false},
      {"error: No machine named No_Such_Machine", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsMissingSequencerLine(c.line), c.missing_sequencer) << c.line;
  }
}

}  // namespace
}  // namespace tolvex

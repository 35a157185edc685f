#pragma once
// Whether the host has anywhere to play sound. Without any, openMSX's audio library tries every ALSA device
// it knows of and prints a page of errors on every start; openMSX is then started on a silent device.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

struct SoundPlaces {
  std::string alsa_devices = "/dev/snd";  // ALSA's device nodes: pcmC<card>D<device>p plays
  // The environment: a sound server (PulseAudio, PipeWire) runs for the user's session.
  std::function<std::optional<std::string>(const std::string& name)> environment;
};

// The host's own devices and environment.
SoundPlaces HostSoundPlaces();

// True when an ALSA playback device exists, or a sound server is named or has its socket in the
// session's runtime folder.
bool HostHasSoundOutput(const SoundPlaces& places);

// The environment for openMSX: a silent audio device when the host has no sound output, unless the user
// already chose the audio library's device.
std::optional<std::pair<std::string, std::string>> SilentAudioIfNoSound(const SoundPlaces& places);

// openMSX probes for MIDI at every start and, on a host without ALSA's sequencer device, prints two lines
// about it whatever its settings: ALSA's "open /dev/snd/seq failed" and its own "Could not open
// sequencer". With the device there, those lines tell of a real fault and are left alone.
bool HostHasSequencer(const SoundPlaces& places);

// True for exactly those two lines (without their line end).
bool IsMissingSequencerLine(std::string_view line);

}  // namespace tolvex

#pragma once
// The emulator's own command line as the launcher hands it over: option files named by "@NAME", options,
// and the ROM images, read into what was asked for.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/openmsx_bridge/outcome.h"

namespace tolvex {

struct EmulatorRequest {
  uint8_t emulator_type = 0;  // 0 MSX1, 1 MSX2, 2 MSX2+
  // The first cartridge's megaROM mapper, 0 to 5; none leaves it to the emulator's own detection.
  std::optional<int> mapper_type;
  std::vector<std::string> roms;                    // DOS paths, first cartridge first
  std::optional<std::string> disk_a, disk_b, tape;  // DOS paths of images
  // The messages asked for ("-verbose"): 0 is silent.
  uint8_t verbose = 0;

  // The settings, each within the range the launcher's screen gives it; none means not given, which
  // leaves the emulator at its own default.
  std::optional<int> video;                       // 0 320x200, 1 320x240, 2 640x480, 3 256x212
  std::optional<int> sound_device;                // 0 no sound, 1 to 5 a sound card, 255 autodetect
  std::optional<int> scc;                         // 0 off, 1 on
  std::optional<int> fmpac;                       // 0 off, 1 to 3 an FM-PAC
  std::optional<int> volume;                      // 0 to 15
  std::optional<int> joystick;                    // 0 off, 1 port 1, 2 port 2
  std::optional<int> swap_buttons;                // 0 or 1
  std::optional<int> ram_pages;                   // 4 to 16 pages of 16 kB
  std::optional<int> vram_pages;                  // 2 to 8 pages of 16 kB
  std::optional<int> sound_quality;               // 0 to 5
  std::optional<int> stereo;                      // 0 to 100
  std::optional<int> interrupt_freq;              // 0 to 200 Hz; below 10 the emulator's default
  std::optional<int> cpu_speed;                   // 0 to 500 % of the machine's own clock
  std::optional<int> update_period;               // 0 to 10 interrupts per screen update; 0 the default
  std::optional<std::string> printer, sound_log;  // DOS names of files to write

  // Options openMSX has nothing for, each once, in the order first seen (a real floppy drive as
  // "-diska A:").
  std::vector<std::string> ignored;
  // Option-file lines not taken, each saying where it stands and why: unknown options, values out of
  // range, lines that are no option.
  std::vector<std::string> skipped;
};

// The lines of the option file "@NAME" names, or why it cannot be read.
using OptionFileReader = std::function<Outcome<std::vector<std::string>>(std::string_view name)>;

// On the command line an option's value is the next argument and any other argument is a ROM image; in
// an option file each line is one option, its value the rest of the line, and blank lines are skipped.
// Option names are matched without regard to case; a later option wins over an earlier one.
// An option file keeps lines the launcher does not know, so nothing in one stops the run: its unknown
// options, bad values and stray lines land in `skipped`. On the command line, which the launcher builds
// itself, an unknown option, a missing value or a third ROM image is an error that says where it stands.
Outcome<EmulatorRequest> ParseEmulatorCommandLine(const std::vector<std::string>& args,
                                                  const OptionFileReader& read_file);

}  // namespace tolvex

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
  // The megaROM mapper, 0 to 5; none leaves it to the emulator's own detection.
  std::optional<int> mapper_type;
  std::vector<std::string> roms;                    // DOS paths, first cartridge first
  std::optional<std::string> disk_a, disk_b, tape;  // DOS paths of images
  // The messages asked for ("-verbose"): 0 is silent.
  uint8_t verbose = 0;
  // Options openMSX has nothing for, each once, in the order first seen (a real floppy drive as
  // "-diska A:").
  std::vector<std::string> ignored;
};

// The lines of the option file "@NAME" names, or nothing when it cannot be read.
using OptionFileReader = std::function<std::optional<std::vector<std::string>>(std::string_view name)>;

// On the command line an option's value is the next argument and any other argument is a ROM image; in
// an option file each line is one option, its value the rest of the line, and blank lines are skipped.
// Option names are matched without regard to case; a later option wins over an earlier one. Unknown
// options, missing or bad values, and more than two ROM images are errors that say where they stand.
Outcome<EmulatorRequest> ParseEmulatorCommandLine(const std::vector<std::string>& args,
                                                  const OptionFileReader& read_file);

}  // namespace tolvex

#pragma once
// LauncherSettings: everything the user sets on the main screen and everything handed to the emulator.
// The launcher's context owns the one instance; a fresh record is all zeros and empty texts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/rom_database.h"
#include "platform/text/fixed_text.h"

namespace tolvex {

// The file choice that means no file is chosen (compared case-sensitively).
inline constexpr std::string_view kNoFile = "None";

// Option lines of FMSX.CFG that the launcher does not understand are kept and written back. The emulator
// had room for ten; we keep up to a hundred so that a longer hand-written file survives a round trip.
inline constexpr std::size_t kExtraOptionLimit = 100;
inline constexpr std::size_t kExtraOptionLength = 20;

struct LauncherSettings {
  FixedText<255> RomPath;
  FixedText<255> DiskPath;
  FixedText<255> TapePath;

  // The file choices, each declared in model/file_choices.
  FixedText<255> FirstRomFile;
  FixedText<255> SecondRomFile;
  FixedText<255> DiskAFile;  // a file name, or "A:" / "B:" for a real floppy drive
  FixedText<255> DiskBFile;
  FixedText<255> TapeFile;
  FixedText<255> PrinterFile;
  FixedText<255> SoundLogFile;
  // Where each chosen image was picked. The three directories above follow the latest choice of their
  // kind, so an image chosen before may lie in another directory; empty means the directory of its kind.
  // Not kept between runs, like the choices themselves.
  FixedText<255> FirstRomDirectory;
  FixedText<255> SecondRomDirectory;
  FixedText<255> DiskADirectory;
  FixedText<255> DiskBDirectory;
  FixedText<255> TapeDirectory;

  uint8_t EmulatorType = 0;  // 0 MSX1, 1 MSX2, 2 MSX2+
  uint8_t VideoMode = 0;
  uint8_t Chipset = 0;  // 2 is "Autodetect", written to the emulator as 255
  uint8_t ModeSwitches = 0;
  uint8_t SoundDevice = 0;  // 6 is "Autodetect", written to the emulator as 255
  uint8_t MegaromType = 0;  // 6 is "Default": no mapper given to the emulator
  uint8_t Joystick = 0;
  uint8_t SwapButtons = 0;
  uint8_t Scc = 0;
  uint8_t FmPac = 0;
  uint8_t Verbose = 0;
  uint16_t ScreenAdjust = 0;

  uint8_t Volume = 0;
  uint8_t Reverb = 0;
  uint8_t Chorus = 0;
  uint16_t Stereo = 0;        // 0: not given to the emulator
  uint8_t InterruptFreq = 0;  // 0 to 9: the emulator's default
  uint16_t CpuSpeed = 0;      // percent
  uint8_t UpdatePeriod = 0;   // 0: the emulator's default
  uint16_t SoundQuality = 0;  // 0: not set; n stands for the emulator's quality n - 1
  uint8_t RamPages = 0;       // pages minus 4
  uint8_t VramPages = 0;      // pages minus 2

  std::array<FixedText<kExtraOptionLength>, kExtraOptionLimit> ExtraOptions;
  uint8_t ExtraOptionCount = 0;

  RomInfo FirstRomInfo;
  RomInfo SecondRomInfo;

  uint8_t QuitRequested = 0;
  uint8_t LaunchFailed = 0;

  friend bool operator==(const LauncherSettings&, const LauncherSettings&) = default;
};

// Puts the emulator options that the reset covers back to their defaults. Joystick, SwapButtons,
// ScreenAdjust and SoundQuality, the directories, the file choices, the extra lines, the ROM records and
// the flags are left as they are. The colour scheme is the caller's: start-up sets the launcher's colours
// itself before anything is drawn.
void SetDefaultSettings(LauncherSettings& settings);

}  // namespace tolvex

#include "model/configuration_reader.h"

#include <array>
#include <optional>
#include <string>

#include "dialogs/path_helpers.h"
#include "model/configuration_writer.h"

namespace tolvex {

namespace {

constexpr std::size_t kLineLimit = 255;

// A number as the writer writes it: 0 to 500 in decimal, with no sign, leading zero or blank.
std::optional<int> ParseOptionNumber(std::string_view text) {
  if (text.empty() || text.size() > 3) {
    return std::nullopt;
  }
  if (text.size() > 1 && text[0] == '0') {
    return std::nullopt;
  }
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  if (value > 500) {
    return std::nullopt;
  }
  return value;
}

struct NumberedOption {
  std::string_view prefix;  // in upper case, up to the number
  void (*apply)(LauncherSettings&, int);
};

// Byte-wide settings keep the low eight bits of what the line computes (-MSX0 gives 255), 16-bit ones the
// value; nothing is checked against a setting's own range.
constexpr std::array<NumberedOption, 22> kNumberedOptions{{
    {"-MSX", [](LauncherSettings& s, int n) { s.EmulatorType = static_cast<uint8_t>(n - 1); }},
    {"-VIDEO ", [](LauncherSettings& s, int n) { s.VideoMode = static_cast<uint8_t>(n); }},
    {"-CHIPSET ", [](LauncherSettings& s, int n) { s.Chipset = static_cast<uint8_t>(n); }},
    {"-MODESWITCH ", [](LauncherSettings& s, int n) { s.ModeSwitches = static_cast<uint8_t>(n); }},
    {"-SOUND ", [](LauncherSettings& s, int n) { s.SoundDevice = static_cast<uint8_t>(n); }},
    {"-VOLUME ", [](LauncherSettings& s, int n) { s.Volume = static_cast<uint8_t>(n); }},
    {"-ROM ", [](LauncherSettings& s, int n) { s.MegaromType = static_cast<uint8_t>(n); }},
    {"-STEREO ", [](LauncherSettings& s, int n) { s.Stereo = static_cast<uint16_t>(n); }},
    {"-JOYSTICK ", [](LauncherSettings& s, int n) { s.Joystick = static_cast<uint8_t>(n); }},
    {"-REVERB ", [](LauncherSettings& s, int n) { s.Reverb = static_cast<uint8_t>(n); }},
    {"-RAM ", [](LauncherSettings& s, int n) { s.RamPages = static_cast<uint8_t>(n - 4); }},
    {"-VRAM ", [](LauncherSettings& s, int n) { s.VramPages = static_cast<uint8_t>(n - 2); }},
    {"-SCC ", [](LauncherSettings& s, int n) { s.Scc = n == 0 ? 0 : 1; }},
    {"-FMPAC ", [](LauncherSettings& s, int n) { s.FmPac = static_cast<uint8_t>(n); }},
    {"-SWAPBUTTONS ", [](LauncherSettings& s, int n) { s.SwapButtons = n == 1 ? 1 : 0; }},
    {"-CHORUS ", [](LauncherSettings& s, int n) { s.Chorus = static_cast<uint8_t>(n); }},
    {"-IFREQ ", [](LauncherSettings& s, int n) { s.InterruptFreq = static_cast<uint8_t>(n); }},
    {"-UPERIOD ", [](LauncherSettings& s, int n) { s.UpdatePeriod = static_cast<uint8_t>(n); }},
    {"-CPUSPEED ", [](LauncherSettings& s, int n) { s.CpuSpeed = static_cast<uint16_t>(n); }},
    {"-ADJUST ", [](LauncherSettings& s, int n) { s.ScreenAdjust = static_cast<uint16_t>(n); }},
    {"-SOUNDQUALITY ", [](LauncherSettings& s, int n) { s.SoundQuality = static_cast<uint16_t>(n + 1); }},
    {"-VERBOSE ", [](LauncherSettings& s, int n) { s.Verbose = static_cast<uint8_t>(n); }},
}};

// The writer's file-choice lines: understood, but the choices are never taken back from the file.
constexpr std::array<std::string_view, 5> kFileChoicePrefixes{"-PRINT", "-TAPE ", "-LOGSN", "-DISKB",
                                                              "-DISKA"};

bool ApplyRecognisedLine(LauncherSettings& settings, std::string_view upper) {
  if (upper == "-MSX2+") {
    settings.EmulatorType = 2;
    return true;
  }
  for (const NumberedOption& option : kNumberedOptions) {
    if (!upper.starts_with(option.prefix)) {
      continue;
    }
    if (const std::optional<int> n = ParseOptionNumber(upper.substr(option.prefix.size()))) {
      option.apply(settings, *n);
      return true;
    }
  }
  return false;
}

bool IsFileChoiceLine(std::string_view upper) {
  for (std::string_view prefix : kFileChoicePrefixes) {
    if (upper.starts_with(prefix)) {
      return true;
    }
  }
  return false;
}

void StoreExtraLine(LauncherSettings& settings, std::string_view line) {
  if (settings.ExtraOptionCount >= kExtraOptionLimit) {
    return;
  }
  settings.ExtraOptions[settings.ExtraOptionCount] = line;
  ++settings.ExtraOptionCount;
}

void ApplyOptionLine(LauncherSettings& settings, std::string_view line) {
  const std::string upper = UpperCase(line);
  if (ApplyRecognisedLine(settings, upper)) {
    return;
  }
  if (IsFileChoiceLine(upper)) {
    return;
  }
  if (line.starts_with('-')) {
    StoreExtraLine(settings, line);
  }
}

void ApplyDirectoryLine(LauncherSettings& settings, std::string_view line) {
  if (line.empty()) {
    return;
  }
  const std::string upper = UpperCase(line);
  // The key word is not checked: the first letter picks the directory and six characters are dropped.
  const std::string directory = upper.size() > 6 ? upper.substr(6) : std::string();
  switch (upper[0]) {
    case 'R':
      settings.RomPath = directory;
      break;
    case 'D':
      settings.DiskPath = directory;
      break;
    case 'T':
      settings.TapePath = directory;
      break;
    default:
      break;
  }
}

void ReadOptionLines(LauncherSettings& settings, TextFileReader& reader) {
  std::string line;
  while (reader.ReadLine(line, kLineLimit)) {
    ApplyOptionLine(settings, line);
  }
}

void ReadDirectoryLines(LauncherSettings& settings, TextFileReader& reader) {
  std::string line;
  while (reader.ReadLine(line, kLineLimit)) {
    ApplyDirectoryLine(settings, line);
  }
}

}  // namespace

void ReadOptionFile(LauncherSettings& settings, TextFileReader* file) {
  SetDefaultSettings(settings);
  if (file) {
    ReadOptionLines(settings, *file);
  }
  // The writer turns "Autodetect" into the emulator's 255; this turns it back.
  if (settings.Chipset == 255) {
    settings.Chipset = 2;
  }
  if (settings.SoundDevice == 255) {
    settings.SoundDevice = 6;
  }
  // A file that broke off while being read may have given only some of its values; the defaults are a
  // better start than such a mix. The extra lines read so far are kept.
  if (file && file->Failed()) {
    SetDefaultSettings(settings);
  }
}

void ReadConfiguration(LauncherSettings& settings, DosView& dos) {
  settings.ExtraOptionCount = 0;
  ReadOptionFile(settings, dos.OpenText(kOptionFileName).get());
  std::unique_ptr<TextFileReader> directories = dos.OpenText(kDirectoryFileName);
  if (!directories) {
    return;
  }
  ReadDirectoryLines(settings, *directories);
}

}  // namespace tolvex

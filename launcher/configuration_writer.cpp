/*
 * Turns the launcher's settings into the text of two configuration files and puts both on the
 * disk. The Format functions only build strings, line by line through LineBuilder;
 * WriteConfiguration hands the results to ReplaceFileSafely and collects the failures. Some
 * settings are shifted or translated on the way, and some values are expressed by leaving their
 * line out.
 */
#include "launcher/configuration_writer.h"

#include "launcher/safe_file_write.h"

namespace tolvex {

namespace {

constexpr std::size_t kLineLimit = 255;

class LineBuilder {
 public:
  // The limit counts name and value together, without the CR LF; a longer line loses its tail.
  void Add(std::string_view line) {
    text_.append(line.substr(0, kLineLimit));
    text_.append("\r\n");
  }
  // Nothing is put between name and value, so a name brings its own blank: "-msx" has none and
  // gives -msx1 or -msx2.
  void Add(std::string_view name, long value) { Add(std::string(name) + std::to_string(value)); }
  void Add(std::string_view name, std::string_view text) { Add(std::string(name) + std::string(text)); }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// A real floppy drive is given to the emulator by its letter; an image by its full path.
std::string DiskText(const LauncherSettings& settings, const FixedText<255>& choice,
                     const FixedText<255>& picked_in) {
  if (choice == "A:" || choice == "B:") {
    return choice.str();
  }
  return ChosenImagePath(picked_in, settings.DiskPath, choice);
}

}  // namespace

std::string FormatOptionFile(const LauncherSettings& s) {
  LineBuilder out;
  out.Add("-verbose ", s.Verbose);
  if (s.EmulatorType <= 1) {
    out.Add("-msx", s.EmulatorType + 1);
  } else {
    out.Add("-msx2+");
  }
  out.Add("-video ", s.VideoMode);
  // The emulator asks for autodetection with 255; the launcher counts its choices from 0.
  out.Add("-chipset ", s.Chipset == 2 ? 255 : s.Chipset);
  out.Add("-modeswitch ", s.ModeSwitches);
  out.Add("-fmpac ", s.FmPac);
  // Choice 6 is written as 255, as chipset choice 2 is; other choices go out unchanged.
  out.Add("-sound ", s.SoundDevice == 6 ? 255 : s.SoundDevice);
  out.Add(s.Scc != 0 ? "-scc 1" : "-scc 0");
  out.Add("-volume ", s.Volume);
  out.Add("-chorus ", s.Chorus);
  out.Add("-reverb ", s.Reverb);
  out.Add("-joystick ", s.Joystick);
  // RamPages 0 is written as 4, and VramPages 0 below as 2.
  out.Add("-ram ", s.RamPages + 4);
  out.Add("-vram ", s.VramPages + 2);
  // 0 writes no line, so the values behind it move down: 1 is written as 0, 2 as 1.
  if (s.SoundQuality > 0) {
    out.Add("-soundquality ", s.SoundQuality - 1);
  }
  if (s.Stereo > 0) {
    out.Add("-stereo ", s.Stereo);
  }
  out.Add("-adjust ", s.ScreenAdjust);
  out.Add(s.SwapButtons != 0 ? "-swapbuttons 1" : "-swapbuttons 0");
  // 6 is the launcher's default mapper type and is expressed by writing no -rom line.
  if (s.MegaromType != 6) {
    out.Add("-rom ", s.MegaromType);
  }
  if (s.InterruptFreq > 9) {
    out.Add("-ifreq ", s.InterruptFreq);
  }
  out.Add("-cpuspeed ", s.CpuSpeed);
  if (s.UpdatePeriod > 0) {
    out.Add("-uperiod ", s.UpdatePeriod);
  }
  if (s.DiskAFile != kNoFile) {
    out.Add("-diska ", DiskText(s, s.DiskAFile, s.DiskADirectory));
  }
  if (s.DiskBFile != kNoFile) {
    out.Add("-diskb ", DiskText(s, s.DiskBFile, s.DiskBDirectory));
  }
  if (s.TapeFile != kNoFile) {
    out.Add("-tape ", ChosenImagePath(s.TapeDirectory, s.TapePath, s.TapeFile));
  }
  if (s.PrinterFile != kNoFile) {
    out.Add("-printer ", s.PrinterFile);
  }
  if (s.SoundLogFile != kNoFile) {
    out.Add("-logsnd ", s.SoundLogFile);
  }
  // The second test keeps a count larger than the array from reading past its end.
  for (std::size_t i = 0; i < s.ExtraOptionCount && i < s.ExtraOptions.size(); ++i) {
    out.Add(s.ExtraOptions[i]);
  }
  return out.Take();
}

// An empty directory still gets its line, holding just the name and its blank.
std::string FormatDirectoryFile(const LauncherSettings& s) {
  LineBuilder out;
  out.Add("rpath ", s.RomPath);
  out.Add("dpath ", s.DiskPath);
  out.Add("tpath ", s.TapePath);
  return out.Take();
}

SaveFailures WriteConfiguration(const LauncherSettings& settings, DosView& dos) {
  SaveFailures failures;
  // Both texts are built before the first file is replaced; an empty result means both were
  // written.
  for (const auto& [name, text] : {std::pair{kOptionFileName, FormatOptionFile(settings)},
                                   std::pair{kDirectoryFileName, FormatDirectoryFile(settings)}}) {
    if (const std::optional<SaveFailure> failure = ReplaceFileSafely(dos, name, text)) {
      failures.push_back(*failure);
    }
  }
  return failures;
}

}  // namespace tolvex

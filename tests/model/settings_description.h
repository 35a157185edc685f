#pragma once
// One line per field of LauncherSettings, so that a failed comparison shows which fields differ.
#include <sstream>
#include <string>

#include "model/settings.h"

namespace tolvex {

inline std::string Describe(const LauncherSettings& s) {
  std::ostringstream out;
  auto text = [&](const char* name, std::string_view value) { out << name << "=\"" << value << "\"\n"; };
  auto number = [&](const char* name, unsigned value) { out << name << "=" << value << "\n"; };
  text("RomPath", s.RomPath);
  text("DiskPath", s.DiskPath);
  text("TapePath", s.TapePath);
  text("FirstRomFile", s.FirstRomFile);
  text("SecondRomFile", s.SecondRomFile);
  text("DiskAFile", s.DiskAFile);
  text("DiskBFile", s.DiskBFile);
  text("TapeFile", s.TapeFile);
  text("PrinterFile", s.PrinterFile);
  text("SoundLogFile", s.SoundLogFile);
  number("EmulatorType", s.EmulatorType);
  number("VideoMode", s.VideoMode);
  number("Chipset", s.Chipset);
  number("ModeSwitches", s.ModeSwitches);
  number("SoundDevice", s.SoundDevice);
  number("MegaromType", s.MegaromType);
  number("Joystick", s.Joystick);
  number("SwapButtons", s.SwapButtons);
  number("Scc", s.Scc);
  number("FmPac", s.FmPac);
  number("Verbose", s.Verbose);
  number("ScreenAdjust", s.ScreenAdjust);
  number("Volume", s.Volume);
  number("Reverb", s.Reverb);
  number("Chorus", s.Chorus);
  number("Stereo", s.Stereo);
  number("InterruptFreq", s.InterruptFreq);
  number("CpuSpeed", s.CpuSpeed);
  number("UpdatePeriod", s.UpdatePeriod);
  number("SoundQuality", s.SoundQuality);
  number("RamPages", s.RamPages);
  number("VramPages", s.VramPages);
  number("ExtraOptionCount", s.ExtraOptionCount);
  for (std::size_t i = 0; i < s.ExtraOptionCount && i < s.ExtraOptions.size(); ++i) {
    out << "ExtraOptions[" << i << "]=\"" << s.ExtraOptions[i].str() << "\"\n";
  }
  text("FirstRomInfo.FileName", s.FirstRomInfo.FileName);
  text("SecondRomInfo.FileName", s.SecondRomInfo.FileName);
  number("QuitRequested", s.QuitRequested);
  number("LaunchFailed", s.LaunchFailed);
  return out.str();
}

// The record as start-up has it just before the configuration files are read: every directory the
// program's own, no file chosen, the options at their defaults.
inline LauncherSettings StartingSettings() {
  LauncherSettings s;
  s.RomPath = "C:\\EMU\\";
  s.DiskPath = "C:\\EMU\\";
  s.TapePath = "C:\\EMU\\";
  for (FixedText<255>* choice : {&s.FirstRomFile, &s.SecondRomFile, &s.DiskAFile, &s.DiskBFile, &s.TapeFile,
                                 &s.SoundLogFile, &s.PrinterFile}) {
    *choice = kNoFile;
  }
  SetDefaultSettings(s);
  return s;
}

}  // namespace tolvex

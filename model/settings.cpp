#include "model/settings.h"

namespace tolvex {

void SetDefaultSettings(LauncherSettings& settings) {
  settings.Volume = 15;
  settings.EmulatorType = 0;
  settings.VideoMode = 0;
  settings.SoundDevice = 0;
  settings.Chipset = 0;
  settings.ModeSwitches = 0;
  settings.MegaromType = 6;
  settings.Reverb = 0;
  settings.Chorus = 0;
  settings.Scc = 1;
  settings.FmPac = 0;
  settings.InterruptFreq = 0;
  settings.CpuSpeed = 100;
  settings.UpdatePeriod = 0;
  settings.Stereo = 0;
  settings.VramPages = 0;
  settings.RamPages = 0;
  settings.Verbose = 0;
}

}  // namespace tolvex

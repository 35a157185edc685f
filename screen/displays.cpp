#include "screen/displays.h"

#include <array>
#include <string>
#include <utility>

#include "gui/buttons.h"
#include "screen/layout.h"

namespace tolvex {

namespace {

template <std::size_t N>
std::string_view Listed(const std::array<std::string_view, N>& texts, unsigned value) {
  return value < N ? texts[value] : std::string_view{};
}

std::string Caption(std::string_view label, std::string_view value) {
  std::string caption(label);
  caption += value;
  return caption;
}

void ShowScreenButton(Launcher& launcher, uint16_t number, uint16_t x, uint16_t y, uint16_t width,
                      std::string_view caption) {
  MakeButton(launcher.gui, number, x, y, width, caption, "", -1);
}

}  // namespace

std::string_view EmulatorTypeText(uint8_t value) {
  static constexpr std::array<std::string_view, 3> kTexts = {"MSX1", "MSX2", "MSX2+"};
  return Listed(kTexts, value);
}

std::string_view VideoModeText(uint8_t value) {
  static constexpr std::array<std::string_view, 4> kTexts = {"320x200", "320x240", "640x480", "256x212"};
  return Listed(kTexts, value);
}

std::string_view ChipsetText(uint8_t value) {
  static constexpr std::array<std::string_view, 3> kTexts = {"VESA", "S3", "Autodetect"};
  return Listed(kTexts, value);
}

std::string_view ModeSwitchesText(uint8_t value) {
  return value == 1 ? "Allow VGA mode switches" : "No VGA mode switches";
}

std::string_view SoundDeviceText(uint8_t value) {
  static constexpr std::array<std::string_view, 7> kTexts = {"No sound",      "Internal speaker",  "Adlib",
                                                             "Sound Blaster", "Gravis Ultrasound", "SB AWE32",
                                                             "Autodetect"};
  return Listed(kTexts, value);
}

std::string_view MegaromTypeText(uint8_t value) {
  static constexpr std::array<std::string_view, 7> kTexts = {
      "Konami 8kB", "Konami 16kB", "Konami5 8kB", "Konami4 8kB", "ASCII 8kB", "ASCII 16kB", "Default"};
  return Listed(kTexts, value);
}

// One bit at a time: the button steps through no messages and then each kind of message alone.
std::string_view VerboseText(uint8_t value) {
  static constexpr std::array<std::pair<uint8_t, std::string_view>, 6> kTexts = {{
      {0, "Silent"},
      {1, "Startup messages"},
      {2, "V9938 ops"},
      {4, "Disk"},
      {8, "Memory"},
      {16, "Illegal Z80 ops"},
  }};
  for (const auto& [bits, text] : kTexts) {
    if (bits == value) {
      return text;
    }
  }
  return {};
}

std::string_view SccText(uint8_t value) {
  return value == 0 ? "Off" : "On";
}

std::string_view FmPacText(uint8_t value) {
  static constexpr std::array<std::string_view, 4> kTexts = {"Off", "OPL2", "MPU401", "MPU401 & OPL2"};
  return Listed(kTexts, value);
}

std::string_view JoystickText(uint8_t value) {
  static constexpr std::array<std::string_view, 3> kTexts = {"Off", "Port 1", "Port 2"};
  return Listed(kTexts, value);
}

std::string_view SwapButtonsText(uint8_t value) {
  return value == 0 ? "Noswap" : "Swap";
}

std::string_view ScreenAdjustText(uint16_t value) {
  static constexpr std::array<std::string_view, 4> kTexts = {"Off", "Horiz", "Vertic", "Fully"};
  return Listed(kTexts, value);
}

void ShowEmulatorType(Launcher& launcher) {
  ShowScreenButton(launcher, kEmulatorTypeButton, 48, 90, 30,
                   Caption("Emulator type: ", EmulatorTypeText(launcher.settings.EmulatorType)));
}

void ShowVideoMode(Launcher& launcher) {
  ShowScreenButton(launcher, kVideoModeButton, 48, 105, 30,
                   Caption("Video: ", VideoModeText(launcher.settings.VideoMode)));
}

void ShowChipset(Launcher& launcher) {
  ShowScreenButton(launcher, kChipsetButton, 48, 120, 30,
                   Caption("Chipset: ", ChipsetText(launcher.settings.Chipset)));
}

void ShowModeSwitches(Launcher& launcher) {
  ShowScreenButton(launcher, kModeSwitchesButton, 48, 135, 30,
                   ModeSwitchesText(launcher.settings.ModeSwitches));
}

void ShowSoundDevice(Launcher& launcher) {
  ShowScreenButton(launcher, kSoundDeviceButton, 48, 150, 30,
                   Caption("Sound: ", SoundDeviceText(launcher.settings.SoundDevice)));
}

void ShowMegaromType(Launcher& launcher) {
  ShowScreenButton(launcher, kMegaromTypeButton, 48, 165, 24,
                   Caption("Megaromtype: ", MegaromTypeText(launcher.settings.MegaromType)));
  ShowScreenButton(launcher, kSaveRomInfoButton, 256, 165, 4, "Save");
}

void ShowVerbose(Launcher& launcher) {
  ShowScreenButton(launcher, kVerboseButton, 305, 305, 32,
                   Caption("Verbose: ", VerboseText(launcher.settings.Verbose)));
}

void ShowScc(Launcher& launcher) {
  ShowScreenButton(launcher, kSccButton, 48, 275, 8, Caption("Scc: ", SccText(launcher.settings.Scc)));
}

void ShowFmPac(Launcher& launcher) {
  ShowScreenButton(launcher, kFmPacButton, 128, 275, 20,
                   Caption("FMPac: ", FmPacText(launcher.settings.FmPac)));
}

void ShowJoystick(Launcher& launcher) {
  ShowScreenButton(launcher, kJoystickButton, 305, 275, 32,
                   Caption("Joystick emulation: ", JoystickText(launcher.settings.Joystick)));
}

void ShowSwapButtons(Launcher& launcher) {
  ShowScreenButton(launcher, kSwapButtonsButton, 305, 290, 32,
                   Caption("Swap buttons: ", SwapButtonsText(launcher.settings.SwapButtons)));
}

void ShowScreenAdjust(Launcher& launcher) {
  ShowScreenButton(launcher, kScreenAdjustButton, 48, 305, 30,
                   Caption("Emulate VDP scr.adj: ", ScreenAdjustText(launcher.settings.ScreenAdjust)));
}

void ShowSoundLog(Launcher& launcher) {
  ShowScreenButton(launcher, kSoundLogFileButton, 48, 290, 30,
                   Caption("Sound Log: ", launcher.settings.SoundLogFile));
}

void ShowFileFields(Launcher& launcher) {
  const LauncherSettings& s = launcher.settings;
  ShowScreenButton(launcher, kFirstRomFileButton, 305, 90, 32, Caption("First rom-file:", s.FirstRomFile));
  ShowScreenButton(launcher, kSecondRomFileButton, 305, 105, 32,
                   Caption("Second rom-file:", s.SecondRomFile));
  ShowScreenButton(launcher, kDiskAFileButton, 305, 120, 27, Caption("Disk A image :", s.DiskAFile));
  ShowScreenButton(launcher, kDiskBFileButton, 305, 135, 27, Caption("Disk B image :", s.DiskBFile));
  ShowScreenButton(launcher, kTapeFileButton, 305, 150, 32, Caption("MSX TapeImage: ", s.TapeFile));
  ShowScreenButton(launcher, kPrinterFileButton, 305, 165, 32, Caption("Printer file: ", s.PrinterFile));
  ShowLaunchButton(launcher);
}

// The Launch button names the ROM the emulator starts with first, or the emulator itself.
void ShowLaunchButton(Launcher& launcher) {
  const LauncherSettings& s = launcher.settings;
  std::string caption = "Launch FMSX";
  if (s.FirstRomFile != kNoFile) {
    caption = Caption("Launch ", s.FirstRomFile);
  } else if (s.SecondRomFile != kNoFile) {
    caption = Caption("Launch ", s.SecondRomFile);
  }
  MakeButton(launcher.gui, kLaunchButton, 305, 324, 32, caption, kEnterHotkey, -1);
}

// The file line is made under the name line's number and then redefined by it, so it stays on the screen
// looking like a button but answers no click.
void ShowRomInfo(Launcher& launcher, int which) {
  if (which != 1 && which != 2) {
    return;
  }
  const RomInfo& info = which == 1 ? launcher.settings.FirstRomInfo : launcher.settings.SecondRomInfo;
  const int8_t window = which == 1 ? kFirstRomWindow : kSecondRomWindow;
  const uint16_t first = which == 1 ? kFirstRomNameButton : kSecondRomNameButton;
  Gui& gui = launcher.gui;
  MakeButton(gui, first, 0, 3, 31, Caption("File:", info.FileName), "", window);
  MakeButton(gui, first, 0, 18, 31,
             info.FullName.empty() ? std::string("Name: Unknown") : info.FullName.str(), "", window);
  MakeButton(
      gui, first + 1, 0, 33, 31,
      info.Publisher.empty() ? std::string("Publisher: Unknown") : Caption("Publisher:", info.Publisher), "",
      window);
  MakeButton(gui, first + 2, 0, 48, 31,
             info.Info.empty() ? std::string("Info: Unknown") : Caption("Info:", info.Info), "", window);
}

}  // namespace tolvex

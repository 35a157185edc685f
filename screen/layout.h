#pragma once
// The numbers of the main screen's windows, buttons and sliders. A button's number is also the event code
// PollEvents reports for it.
#include <cstdint>

namespace tolvex {

enum MainWindow : uint8_t { kMainWindow = 0, kFirstRomWindow = 1, kSecondRomWindow = 2 };

enum MainButton : uint8_t {
  kEmulatorTypeButton = 0,
  kVideoModeButton = 1,
  kChipsetButton = 2,
  kModeSwitchesButton = 3,
  kSoundDeviceButton = 4,
  kMegaromTypeButton = 5,
  kFirstRomFileButton = 7,
  kSecondRomFileButton = 8,
  kLaunchButton = 9,
  kExitButton = 10,
  kDiskAFileButton = 11,
  kDiskBFileButton = 12,
  kVerboseButton = 13,
  kSccButton = 14,
  kFmPacButton = 15,
  kTapeFileButton = 16,
  kJoystickButton = 17,
  kSwapButtonsButton = 18,
  kSaveRomInfoButton = 19,
  kScreenAdjustButton = 20,
  kDiskADriveAButton = 21,
  kDiskADriveBButton = 22,
  kDiskBDriveAButton = 23,
  kDiskBDriveBButton = 24,
  kFirstRomNameButton = 25,
  kFirstRomPublisherButton = 26,
  kFirstRomInfoButton = 27,
  kSecondRomNameButton = 28,
  kSecondRomPublisherButton = 29,
  kSecondRomInfoButton = 30,
  kPrinterFileButton = 31,
  kSoundLogFileButton = 32,
};

// Number 6 is never made.
constexpr uint8_t kUnusedMainButton = 6;
constexpr uint8_t kLastMainButton = 32;

enum MainSlider : uint8_t {
  kVolumeSlider = 0,
  kReverbSlider = 1,
  kChorusSlider = 2,
  kInterruptFreqSlider = 3,
  kCpuSpeedSlider = 4,
  kUpdatePeriodSlider = 5,
  kStereoSlider = 6,
  kSoundQualitySlider = 7,
  kRamPagesSlider = 8,
  kVramPagesSlider = 9,
};

constexpr uint8_t kMainSliderCount = 10;

}  // namespace tolvex

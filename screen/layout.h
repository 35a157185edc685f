#pragma once
// The numbers of the main screen's windows and of its buttons other than the option buttons, which are
// declared with their options. A button's number is also the event code PollEvents reports for it.
#include <algorithm>
#include <cstdint>

#include "model/option_declarations.h"

namespace tolvex {

enum MainWindow : uint8_t { kMainWindow = 0, kFirstRomWindow = 1, kSecondRomWindow = 2 };

enum MainButton : uint8_t {
  kFirstRomFileButton = 7,
  kSecondRomFileButton = 8,
  kLaunchButton = 9,
  kExitButton = 10,
  kDiskAFileButton = 11,
  kDiskBFileButton = 12,
  kTapeFileButton = 16,
  kSaveRomInfoButton = 19,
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

// The highest number a main-screen button has.
inline uint8_t LastMainButton() {
  return std::max<uint8_t>(kSoundLogFileButton, LastOptionButtonNumber());
}

}  // namespace tolvex

#pragma once
// The numbers of the main screen's windows and of its buttons other than the option buttons and the file
// choices' buttons, which are declared with their options and choices. A button's number is also the event
// code PollEvents reports for it.
#include <algorithm>
#include <cstdint>

#include "model/file_choices.h"
#include "model/option_declarations.h"

namespace tolvex {

// The ROM windows are the ones the ROM choices' slots name.
enum MainWindow : uint8_t { kMainWindow = 0, kFirstRomWindow = 1, kSecondRomWindow = 2 };

// The ROM information lines are the ones the ROM choices' slots name by their first line.
enum MainButton : uint8_t {
  kLaunchButton = 9,
  kExitButton = 10,
  kSaveRomInfoButton = 19,
  kFirstRomNameButton = 25,
  kFirstRomPublisherButton = 26,
  kFirstRomInfoButton = 27,
  kSecondRomNameButton = 28,
  kSecondRomPublisherButton = 29,
  kSecondRomInfoButton = 30,
};

// Number 6 is never made.
constexpr uint8_t kUnusedMainButton = 6;

// The highest number a main-screen button has.
inline uint8_t LastMainButton() {
  return std::max(
      {static_cast<uint8_t>(kSecondRomInfoButton), LastOptionButtonNumber(), LastFileChoiceButton()});
}

}  // namespace tolvex

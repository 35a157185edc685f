#pragma once
// A replay script: the steps a person takes at the keyboard and the mouse, one per line, with the gaps
// between them.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/devices/keyboard.h"

namespace tolvex {

inline constexpr uint64_t kDefaultStepGapMs = 20;

enum class StepKind : uint8_t {
  kMove,          // the pointer to x, y
  kPress,         // buttons held down as well
  kRelease,       // buttons let go
  kMoveAndPress,  // the first half of a click
  kKeys,          // keystrokes queued at once
  kSetTime,       // the clock set to time_ms
  kShot,          // a screenshot into file
  kDrop,          // the pointer to x, y and the host file there dropped on the screen
  kWheel,         // the mouse wheel turned by notches
  kClipboard,     // the desktop's clipboard holds text
  kPrimary,       // the desktop's primary selection holds text
};

struct Step {
  int line = 0;  // the script line it came from; a click's two halves share it
  StepKind kind = StepKind::kMove;
  uint64_t gap_before_ms = kDefaultStepGapMs;  // due this long after the step before it applied
  int x = 0;
  int y = 0;
  uint8_t buttons = 0;  // MouseButton bits
  std::vector<Keystroke> keys;
  uint64_t time_ms = 0;  // since midnight
  std::string file;      // the shot's file, or the dropped file's host path
  int notches = 0;       // towards the user when positive
  std::string text;      // UTF-8, for the clipboard and the primary selection
};

struct Script {
  std::vector<Step> steps;
  uint64_t end_gap_ms = kDefaultStepGapMs;  // from the last step's applying to the script's end
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Reads the whole script before anything runs, so that a typing error on the last line costs no run.
std::variant<Script, ScriptError> ParseScript(std::string_view text);

}  // namespace tolvex

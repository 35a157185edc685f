#pragma once
// Feeds a script into the headless machine at its input polls, on the virtual clock.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/headless_machine.h"
#include "tools/replay/script.h"

namespace tolvex {

// Thrown from the poll hook when the script is over (ended, stuck, or a step failed); it unwinds the
// program wherever it is polling.
struct ScriptStop {
  std::string message;
};

// A due step that keystrokes still unread have held back this many polls is stuck.
inline constexpr uint64_t kStuckAfterPolls = 100000;

class ScriptDriver {
 public:
  ScriptDriver(Script script, HeadlessMachine& machine);

  // Call at every input poll, after the clock has advanced: applies the steps that are due.
  void OnPoll();

 private:
  void Apply(const Step& step);

  Script script_;
  HeadlessMachine& machine_;
  std::size_t next_step_ = 0;
  uint64_t last_applied_ms_;
  uint64_t held_polls_ = 0;
};

}  // namespace tolvex

#pragma once
// Timed input for dialog tests: a list of steps fed through the headless machine's poll hook, the way a
// person would act. Each step is due 20 ms after the previous one applied (Wait changes that gap); a key
// waits until the keys before it have been read. Polling long after the last step means the dialog under
// test did not return: the hook throws, so the test fails instead of hanging.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/keyboard.h"
#include "platform/mouse_service.h"

namespace tolvex::testing {

class ScriptedInput {
 public:
  explicit ScriptedInput(HeadlessMachine& machine) : machine_(machine) {
    machine_.SetPollHook([this] { OnPoll(); });
  }
  ~ScriptedInput() { machine_.SetPollHook(nullptr); }
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  ScriptedInput& Move(int x, int y) {
    return Then([this, x, y] { machine_.Mouse().MoveTo(x, y); });
  }
  ScriptedInput& Press(uint8_t buttons = kLeftButton) {
    return Then([this, buttons] { machine_.Mouse().SetButtons(buttons); });
  }
  ScriptedInput& Release() { return Press(0); }
  ScriptedInput& Click(int x, int y, uint8_t buttons = kLeftButton) {
    return Move(x, y).Press(buttons).Release();
  }
  ScriptedInput& Key(Keystroke key) {
    steps_.push_back({gap_ms_, true, [this, key] { machine_.Keys().Push(key); }});
    gap_ms_ = kDefaultGapMs;
    return *this;
  }
  ScriptedInput& Key(std::string_view name) { return Key(KeystrokeForName(name).value()); }
  ScriptedInput& Type(std::string_view text) {
    for (char c : text) {
      Key(KeystrokeForCharacter(static_cast<uint8_t>(c)));
    }
    return *this;
  }
  // The gap before the next step.
  ScriptedInput& Wait(uint64_t ms) {
    gap_ms_ = ms;
    return *this;
  }
  // Runs inside the dialog's polling, at its due time: for probing the screen while the dialog is up.
  ScriptedInput& Then(std::function<void()> action) {
    steps_.push_back({gap_ms_, false, std::move(action)});
    gap_ms_ = kDefaultGapMs;
    return *this;
  }

  bool Finished() const { return next_ == steps_.size(); }
  std::size_t Polls() const { return polls_; }

 private:
  static constexpr uint64_t kDefaultGapMs = 20;
  static constexpr uint64_t kGiveUpMs = 60'000;

  struct Step {
    uint64_t gap_ms;
    bool is_key;
    std::function<void()> apply;
  };

  void OnPoll() {
    ++polls_;
    const uint64_t now = machine_.NowMs();
    if (!started_) {
      started_ = true;
      last_applied_ms_ = now;
    }
    if (Finished()) {
      if (now - last_applied_ms_ > kGiveUpMs) {
        throw std::runtime_error("the dialog was still waiting for input " + std::to_string(kGiveUpMs) +
                                 " ms after the script's last step");
      }
      return;
    }
    const Step& step = steps_[next_];
    if (now < last_applied_ms_ + step.gap_ms || (step.is_key && machine_.Keys().Waiting())) {
      return;
    }
    last_applied_ms_ = now;
    ++next_;
    step.apply();
  }

  HeadlessMachine& machine_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  uint64_t gap_ms_ = kDefaultGapMs;
  uint64_t last_applied_ms_ = 0;
  bool started_ = false;
  std::size_t polls_ = 0;
};

}  // namespace tolvex::testing

#pragma once
// Timed mouse and keyboard input for tests on a HeadlessMachine, fed through its poll hook.
//
//   HeadlessMachine machine(setup);            // or the machine of a StartedGui
//   ScriptedInput input(machine);
//   input.Move(100, 50).Press().Wait(300).Move(10, 10).Release();
//   input.Wait(50).Key("Enter").Type("abc");
//   PollEvents(gui, Hotkeys::Click);                     // the program polls; the input arrives on time
//
// Timing: the script has a cursor that starts at the machine's clock when the ScriptedInput is made;
// Wait(ms) moves it on, WaitUntil(ms) sets it to a clock time (milliseconds since midnight). Every other
// call schedules one event at the cursor. An event applies at the first input poll at which the virtual
// clock has reached its time (every poll advances the clock by 1 ms); events due together apply at the
// same poll, in the order they were given. Keystrokes are pushed into the BIOS queue when due and stay
// there until the program reads them.
//
// A program that keeps waiting for input the script never gives would hang the test: once every event
// has applied, the program may poll IdleLimit() more times, then the hook throws ScriptedInput::Exhausted.
//
// Only one ScriptedInput may drive a machine at a time; it takes the poll hook and gives it back empty.
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_service.h"
#include "platform/headless/headless_machine.h"

namespace tolvex {

class ScriptedInput {
 public:
  struct Exhausted : std::runtime_error {
    Exhausted() : std::runtime_error("scripted input exhausted: the program kept polling") {}
  };

  explicit ScriptedInput(HeadlessMachine& machine) : machine_(machine), cursor_ms_(machine.NowMs()) {
    machine_.SetPollHook([this] { OnPoll(); });
  }
  ~ScriptedInput() { machine_.SetPollHook(nullptr); }
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // --- The cursor.
  ScriptedInput& Wait(uint64_t ms) {
    cursor_ms_ += ms;
    return *this;
  }
  ScriptedInput& WaitUntil(uint64_t clock_ms) {
    cursor_ms_ = clock_ms;
    return *this;
  }
  uint64_t CursorMs() const { return cursor_ms_; }

  // --- Mouse. The position is clamped to the mouse range in force when the event applies.
  ScriptedInput& Move(int x, int y) {
    return Do([this, x, y] { machine_.Mouse().MoveTo(x, y); });
  }
  // Exactly these buttons held (bit 0 left, bit 1 right, bit 2 middle).
  ScriptedInput& Buttons(uint8_t held) {
    return Do([this, held] { machine_.Mouse().SetButtons(held); });
  }
  ScriptedInput& Press(uint8_t buttons = kLeftButton) {
    return Do([this, buttons] { SetHeld(Held() | buttons); });
  }
  ScriptedInput& Release(uint8_t buttons = kLeftButton | kRightButton | kMiddleButton) {
    return Do([this, buttons] { SetHeld(Held() & ~buttons); });
  }
  // Move and press together, release hold_ms later.
  ScriptedInput& Click(int x, int y, uint64_t hold_ms = 20, uint8_t buttons = kLeftButton) {
    return Move(x, y).Press(buttons).Wait(hold_ms).Release(buttons);
  }

  // --- Keyboard.
  ScriptedInput& Key(Keystroke key) {
    return Do([this, key] { machine_.Keys().Push(key); });
  }
  // A named key (Enter, Escape, Up, F1, ... or one printable character); an unknown name is a test error.
  ScriptedInput& Key(std::string_view name) {
    const auto key = KeystrokeForName(name);
    if (!key) {
      throw std::invalid_argument("unknown key name: " + std::string(name));
    }
    return Key(*key);
  }
  // One keystroke per byte, all due at the cursor.
  ScriptedInput& Type(std::string_view text) {
    for (const char c : text) {
      Key(KeystrokeForCharacter(static_cast<uint8_t>(c)));
    }
    return *this;
  }

  // --- Anything else at the cursor (a clock change, a check made mid-run).
  ScriptedInput& Do(std::function<void()> action) {
    events_.push_back(Event{cursor_ms_, std::move(action)});
    return *this;
  }

  // --- State.
  bool Done() const { return events_.empty(); }
  std::size_t PendingEvents() const { return events_.size(); }
  uint64_t Polls() const { return polls_; }
  uint64_t IdleLimit() const { return idle_limit_; }
  void SetIdleLimit(uint64_t polls) { idle_limit_ = polls; }

 private:
  struct Event {
    uint64_t due_ms;
    std::function<void()> action;
  };

  uint8_t Held() const { return machine_.Mouse().Read().buttons; }
  void SetHeld(int held) { machine_.Mouse().SetButtons(static_cast<uint8_t>(held)); }

  void OnPoll() {
    ++polls_;
    // Events keep the order they were given even if a WaitUntil went back in time.
    while (!events_.empty() && events_.front().due_ms <= machine_.NowMs()) {
      Event event = std::move(events_.front());
      events_.pop_front();
      event.action();
      idle_polls_ = 0;
    }
    if (events_.empty() && ++idle_polls_ > idle_limit_) {
      throw Exhausted();
    }
  }

  HeadlessMachine& machine_;
  uint64_t cursor_ms_;
  std::deque<Event> events_;
  uint64_t polls_ = 0;
  uint64_t idle_polls_ = 0;
  uint64_t idle_limit_ = 200000;
};

}  // namespace tolvex

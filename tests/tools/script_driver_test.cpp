#include "tools/replay/script_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace tolvex {
namespace {

constexpr uint64_t kStartMs = 12ull * 3600 * 1000;  // 12:00:00.00

// A change of the buttons held, at the poll that applied it, in milliseconds after the start.
struct ButtonChange {
  uint64_t at_ms;
  uint8_t buttons;
  friend bool operator==(const ButtonChange&, const ButtonChange&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ButtonChange& change) {
    return out << "{" << change.at_ms << " ms: " << int{change.buttons} << "}";
  }
};

// A headless machine with a script driver on its polls, watching the buttons at every poll.
class ScriptDriverTest : public ::testing::Test {
 protected:
  void Load(const std::string& text) {
    std::variant<Script, ScriptError> parsed = ParseScript(text);
    ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << text;
    driver_ = std::make_unique<ScriptDriver>(std::get<Script>(std::move(parsed)), machine_);
    machine_.SetPollHook([this] {
      driver_->OnPoll();
      const uint8_t buttons = machine_.Mouse().Read().buttons;
      if (buttons != last_buttons_) {
        changes_.push_back(ButtonChange{machine_.NowMs() - kStartMs, buttons});
        last_buttons_ = buttons;
      }
    });
  }

  // Runs a program's polling loop until the script stops it; returns the stop's message.
  std::string RunUntilStopped(const std::function<void()>& pass) {
    try {
      for (int passes = 0; passes < 10'000'000; ++passes) {
        pass();
      }
    } catch (const ScriptStop& stop) {
      stopped_at_ms_ = machine_.NowMs() - kStartMs;
      return stop.message;
    }
    ADD_FAILURE() << "the script never stopped";
    return "";
  }
  std::string PollMouseUntilStopped() {
    return RunUntilStopped([this] { machine_.ReadMouse(); });
  }

  HeadlessMachine machine_{MachineSetup{}};
  std::unique_ptr<ScriptDriver> driver_;
  std::vector<ButtonChange> changes_;
  uint8_t last_buttons_ = 0;
  uint64_t stopped_at_ms_ = 0;
};

TEST_F(ScriptDriverTest, EachStepIsDueItsGapAfterTheStepBeforeApplied) {
  struct Case {
    std::string script;
    uint32_t delay_per_pass_ms;  // what the program's loop waits besides polling once
    std::vector<ButtonChange> changes;
    uint64_t ended_at_ms;
  };
  const Case cases[] = {
      {"", 0, {}, 20},
      {"press\nrelease\n", 0, {{20, 1}, {40, 0}}, 60},
      {"wait 500\npress\nrelease\n", 0, {{500, 1}, {520, 0}}, 540},
      {"wait 100\nwait 200\npress\n", 0, {{300, 1}}, 320},
      {"press\nwait 1000\n", 0, {{20, 1}}, 1020},
      {"press right\npress\nrelease right\nrelease\n", 0, {{20, 2}, {40, 3}, {60, 1}, {80, 0}}, 100},
      // A click holds the button for one gap; two in a row are a double click, a pause parts them.
      {"click 5 5\n", 0, {{20, 1}, {40, 0}}, 60},
      {"click 5 5\nclick 5 5\n", 0, {{20, 1}, {40, 0}, {60, 1}, {80, 0}}, 100},
      {"click 5 5\nwait 500\nclick 5 5\n", 0, {{20, 1}, {40, 0}, {540, 1}, {560, 0}}, 580},
      // A zero gap is due at once: the first poll applies it, together with the next zero-gap step.
      {"wait 0\npress\n", 0, {{1, 1}}, 21},
      {"wait 0\npress\nwait 0\nrelease\n", 0, {}, 21},
      // The program's delays move the clock too: each step applies at the first poll after it fell due.
      {"press\nrelease\n", 100, {{102, 1}, {203, 0}}, 304},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("script: [" + c.script + "], delay per pass " + std::to_string(c.delay_per_pass_ms));
    machine_.SetNowMs(kStartMs);
    changes_.clear();
    last_buttons_ = 0;
    machine_.Mouse().SetButtons(0);
    Load(c.script);
    const std::string stop = RunUntilStopped([&] {
      machine_.ReadMouse();
      machine_.Delay(c.delay_per_pass_ms);
    });
    EXPECT_EQ(stop, "script ended");
    EXPECT_EQ(changes_, c.changes);
    EXPECT_EQ(stopped_at_ms_, c.ended_at_ms);
  }
}

TEST_F(ScriptDriverTest, AClickMovesAndPressesAtTheSamePoll) {
  Load("move 10 20\nclick 300 200\n");
  std::vector<std::string> readings;
  MouseReading last{};
  const std::string stop = RunUntilStopped([&] {
    const MouseReading now = machine_.ReadMouse();
    if (now.x != last.x || now.y != last.y || now.buttons != last.buttons) {
      readings.push_back(std::to_string(now.x) + "," + std::to_string(now.y) + " " +
                         std::to_string(now.buttons));
      last = now;
    }
  });
  EXPECT_EQ(stop, "script ended");
  EXPECT_EQ(readings, (std::vector<std::string>{"320,240 0", "10,20 0", "300,200 1", "300,200 0"}));
}

// A drop moves the pointer where the file was let go, and hands the file to the machine with that place.
TEST_F(ScriptDriverTest, ADropMovesThePointerAndDropsTheFileThere) {
  Load("drop 400 380 no/such/GAME.ROM\n");
  std::optional<DroppedFile> dropped;
  MouseReading at_drop{};
  const std::string stop = RunUntilStopped([&] {
    const MouseReading now = machine_.ReadMouse();
    if (!dropped) {
      dropped = machine_.TakeDroppedFile();
      at_drop = now;
    }
  });
  EXPECT_EQ(stop, "script ended");
  ASSERT_TRUE(dropped.has_value());
  EXPECT_EQ(dropped->host_name, "GAME.ROM");
  EXPECT_FALSE(dropped->dos_path.has_value()) << "no such file";
  EXPECT_EQ(dropped->x, 400);
  EXPECT_EQ(dropped->y, 380);
  EXPECT_EQ(at_drop.x, 400);
  EXPECT_EQ(at_drop.y, 380);
}

TEST_F(ScriptDriverTest, KeystrokesStillUnreadHoldTheNextStep) {
  Load("type aB#\npress\n");
  std::vector<Keystroke> read;
  std::size_t waiting_at_first_read = 0;
  uint64_t last_read_ms = 0;
  // This program looks at the keyboard only from 100 ms on.
  const std::string stop = RunUntilStopped([&] {
    machine_.ReadMouse();
    if (machine_.NowMs() < kStartMs + 100) {
      return;
    }
    while (machine_.KeyWaiting()) {
      if (read.empty()) {
        waiting_at_first_read = machine_.Keys().Size();
      }
      read.push_back(machine_.ReadKeystroke());
      last_read_ms = machine_.NowMs() - kStartMs;
    }
  });
  EXPECT_EQ(stop, "script ended");
  EXPECT_EQ(waiting_at_first_read, 3u);  // the whole text was queued at once
  EXPECT_EQ(read, (std::vector<Keystroke>{{'a', 30}, {'B', 48}, {'#', 4}}));
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_GE(last_read_ms, 100u);
  EXPECT_EQ(changes_[0], (ButtonChange{last_read_ms + 1, 1}));
}

TEST_F(ScriptDriverTest, AStepHeldForAHundredThousandPollsIsStuck) {
  Load("key a\n# nobody reads the keyboard\n\nmove 1 1\n");
  EXPECT_EQ(PollMouseUntilStopped(), "script stuck at line 4");
  // Due at 40 ms, held at every poll from then on.
  EXPECT_EQ(stopped_at_ms_, 40 + kStuckAfterPolls - 1);
}

TEST_F(ScriptDriverTest, TimeSetsTheClockAndTheNextGapCountsFromThere) {
  struct Case {
    std::string script;
    uint64_t press_at_ms;  // since midnight
    uint32_t hundredths_at_press;
  };
  const Case cases[] = {
      {"time 08:30:00.00\npress\n", 30'600'020, 3'060'002},
      {"time 23:59:59.99\nwait 100\npress\n", 86'400'090, 9},  // the time of day wraps at midnight
      {"wait 1000\ntime 12:00:00.00\npress\n", kStartMs + 20, 4'320'002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("script: [" + c.script + "]");
    machine_.SetNowMs(kStartMs);
    Load(c.script);
    uint64_t press_at_ms = 0;
    uint32_t hundredths_at_press = 0;
    const std::string stop = RunUntilStopped([&] {
      const uint32_t hundredths = machine_.TimeOfDay();
      if (press_at_ms == 0 && machine_.Mouse().Read().buttons != 0) {
        press_at_ms = machine_.NowMs();
        hundredths_at_press = hundredths;
      }
    });
    EXPECT_EQ(stop, "script ended");
    EXPECT_EQ(press_at_ms, c.press_at_ms);
    EXPECT_EQ(hundredths_at_press, c.hundredths_at_press);
    machine_.Mouse().SetButtons(0);
  }
}

}  // namespace
}  // namespace tolvex

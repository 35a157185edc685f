// The test helper that other test folders build on: its timing must be what its comment promises.
#include "tests/gui/scripted_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvex {
namespace {

TEST(ScriptedInput, EventsApplyAtTheFirstPollTheyAreDue) {
  HeadlessMachine machine(MachineSetup{});
  const uint64_t start = machine.NowMs();
  ScriptedInput input(machine);
  std::vector<uint64_t> applied_at;
  // Records the clock at the moment an event is applied. The 1 expected for the first note shows
  // that a poll moves the clock on by 1 ms before it looks at the script.
  const auto note = [&] { applied_at.push_back(machine.NowMs() - start); };
  input.Do(note).Move(10, 20).Press().Wait(5).Do(note).Release().Wait(0).Do(note).WaitUntil(start + 9).Do(
      note);
  EXPECT_EQ(machine.ReadMouse().buttons, kLeftButton) << "events due at once apply at the first poll";
  EXPECT_EQ(machine.ReadMouse().x, 10);
  for (int i = 0; i < 10; ++i) {
    machine.ReadMouse();
  }
  // Wait counts from when the previous event was due, not from when it was applied: the first
  // events were due at 0 and applied at 1, yet Wait(5) lands on 5, not 6. Wait(0) shares that
  // moment.
  EXPECT_EQ(applied_at, (std::vector<uint64_t>{1, 5, 5, 9}));
  EXPECT_EQ(machine.ReadMouse().buttons, 0);
  EXPECT_TRUE(input.Done());
}

TEST(ScriptedInput, KeysWaitInTheQueueUntilRead) {
  HeadlessMachine machine(MachineSetup{});
  ScriptedInput input(machine);
  input.Key("Enter").Type("ab").Wait(3).Key("Up");
  EXPECT_TRUE(machine.KeyWaiting());
  // Enter, a and b are due at once, so the poll in KeyWaiting queues all three; Up is due 3 ms
  // later and is not counted yet.
  EXPECT_EQ(machine.Keys().Size(), 3u);
  EXPECT_EQ(machine.ReadKeystroke().character, 13);
  EXPECT_EQ(machine.ReadKeystroke().character, 'a');
  EXPECT_EQ(machine.ReadKeystroke().character, 'b');
  const Keystroke up = machine.ReadKeystroke();  // polls until the key is due
  EXPECT_EQ(up.character, 0);
  EXPECT_EQ(up.scan, 0x48);
  EXPECT_THROW(input.Key("NoSuchKey"), std::invalid_argument);
}

TEST(ScriptedInput, ClickHoldsThenReleasesOnlyItsButton) {
  HeadlessMachine machine(MachineSetup{});
  ScriptedInput input(machine);
  input.Press(kRightButton).Click(5, 6, 10);
  EXPECT_EQ(machine.ReadMouse().buttons, kLeftButton | kRightButton);
  // Ten more polls carry the clock past the 10 ms hold.
  for (int i = 0; i < 10; ++i) {
    machine.ReadMouse();
  }
  EXPECT_EQ(machine.ReadMouse().buttons, kRightButton);
}

TEST(ScriptedInput, AProgramThatOutwaitsTheScriptIsStopped) {
  HeadlessMachine machine(MachineSetup{});
  ScriptedInput input(machine);
  input.SetIdleLimit(50);
  input.Wait(10).Press();
  EXPECT_THROW(
      {
        while (true) {
          machine.ReadMouse();
        }
      },
      ScriptedInput::Exhausted);
  // Ten polls reach the Press and 50 idle ones may follow, so the stop cannot come before poll 60.
  EXPECT_GE(input.Polls(), 60u);
}

}  // namespace
}  // namespace tolvex

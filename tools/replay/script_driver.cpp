/*
 * Plays the parsed steps into the machine, one poll at a time. OnPoll looks at the next step,
 * returns while it is not yet due or while earlier keystrokes are unread, and otherwise has Apply
 * carry it out and moves on. Time is measured from when the previous step was really applied, so a
 * delay pushes back everything after it. The run is ended by throwing ScriptStop through the
 * polling program.
 */
#include "tools/replay/script_driver.h"

#include <utility>

namespace tolvex {

ScriptDriver::ScriptDriver(Script script, HeadlessMachine& machine)
    : script_(std::move(script)), machine_(machine), last_applied_ms_(machine.NowMs()) {}

// A step waits for the keystrokes of the steps before it to be read: a person watches the program take
// what was typed before going on.
void ScriptDriver::OnPoll() {
  for (;;) {
    const uint64_t now = machine_.NowMs();
    if (next_step_ == script_.steps.size()) {
      // Unread keystrokes don't delay the end; only the end gap counts.
      if (now >= last_applied_ms_ + script_.end_gap_ms) {
        throw ScriptStop{"script ended"};
      }
      return;
    }
    const Step& step = script_.steps[next_step_];
    if (now < last_applied_ms_ + step.gap_before_ms) {
      return;
    }
    if (machine_.Keys().Waiting()) {
      // Counts polls, not time, and only those where the step is already due. The line reported is
      // that of the step held back, not of the keys left unread.
      if (++held_polls_ >= kStuckAfterPolls) {
        throw ScriptStop{"script stuck at line " + std::to_string(step.line)};
      }
      return;
    }
    Apply(step);
    // The clock is read again because the step may have set it. If it went from 50000 back to
    // 1000, a gap of 20 is due at 1020, not at 50020.
    last_applied_ms_ = machine_.NowMs();
    held_polls_ = 0;
    // The loop then tries the next step, so one with a zero gap can be applied in the same poll.
    ++next_step_;
  }
}

void ScriptDriver::Apply(const Step& step) {
  MouseService& mouse = machine_.Mouse();
  switch (step.kind) {
    case StepKind::kMove:
      mouse.MoveTo(step.x, step.y);
      break;
    case StepKind::kMoveAndPress:
      // Moved first, so that the button goes down at the new position.
      mouse.MoveTo(step.x, step.y);
      mouse.SetButtons(static_cast<uint8_t>(mouse.Read().buttons | step.buttons));
      break;
    case StepKind::kPress:
      mouse.SetButtons(static_cast<uint8_t>(mouse.Read().buttons | step.buttons));
      break;
    case StepKind::kRelease:
      // Clears only this step's buttons; others held by earlier press steps stay down.
      mouse.SetButtons(static_cast<uint8_t>(mouse.Read().buttons & ~step.buttons));
      break;
    case StepKind::kKeys:
      // All of a step's keys are queued in one poll, with no gap between them.
      for (const Keystroke& key : step.keys) {
        machine_.Keys().Push(key);
      }
      break;
    case StepKind::kSetTime:
      machine_.SetNowMs(step.time_ms);
      break;
    case StepKind::kDrop:
      // The pointer is where the user let go of the dragged file.
      mouse.MoveTo(step.x, step.y);
      machine_.DropHostFile(step.file, step.x, step.y);
      break;
    case StepKind::kWheel:
      mouse.TurnWheel(step.notches);
      break;
    case StepKind::kClipboard:
      machine_.SetHostSelection(Machine::Selection::kClipboard, step.text);
      break;
    case StepKind::kPrimary:
      machine_.SetHostSelection(Machine::Selection::kPrimary, step.text);
      break;
    case StepKind::kShot:
      if (!machine_.SaveScreenshot(step.file)) {
        throw ScriptStop{"cannot write " + step.file + " at line " + std::to_string(step.line)};
      }
      break;
  }
}

}  // namespace tolvex

#pragma once
// The machine in a real SDL2 window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/sdl/window_icon.h"

union SDL_Event;

namespace tolvex {

class SdlDisplay;
struct EventState;

struct SdlMachineOptions {
  // Which SDL renderer draws the window; the software one unless a measurement says otherwise.
  bool accelerated_renderer = false;
  WindowIcon icon;
};

class SdlMachine : public Machine {
 public:
  explicit SdlMachine(MachineSetup setup, SdlMachineOptions options = {});
  ~SdlMachine() override;

  // How many frames went to the window so far (for measurements).
  uint64_t PresentCount() const { return present_count_; }
  // Presents now if anything changed since the last frame, whatever the pace.
  void PresentPending();

 protected:
  bool OpenDisplay() override;
  void CloseDisplay() override;
  void ApplyPendingHide();
  void Poll() override;
  uint32_t ClockHundredths() override;
  void Sleep(uint32_t milliseconds) override;
  void BeforeProgramRun() override;
  void AfterProgramRun() override;
  std::string HostSelectionText(Selection which) override;

 private:
  struct FrameKey {
    uint64_t raster = 0;
    uint64_t colours = 0;
    uint64_t mouse = 0;
    friend bool operator==(const FrameKey&, const FrameKey&) = default;
  };

  FrameKey CurrentFrameKey() const;
  bool FramePending() const;
  void Present();
  enum class Pump { kFirst, kAlreadyDone };
  // Applies the queued events the button hold lets through; true when any was applied.
  bool HandleQueuedEvents(Pump pump);
  // One event taken from the queue; motion_only ends when it was anything but pointer motion.
  void ApplyQueuedEvent(SDL_Event& event, bool& motion_only);
  // Waits for an event (applying what arrives) no longer than the time given, presenting a pending
  // frame as soon as the pace allows, so nothing stays unshown across the wait.
  void WaitAndHandle(uint32_t timeout_ms);
  // Instead of a wait while the pointer moves: sleeps until the next batch of motions is due, applies
  // what came meanwhile and presents it.
  void SamplePointer();
  // While the desktop draws the pointer and no button is down its moves are not reported: where it went
  // is asked when the program wakes for something else.
  void ReadDesktopPointer();

  SdlMachineOptions options_;
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<EventState> event_state_;
  // Polls left before another button change may apply, so that a press and its release that arrive
  // together are both seen by the program, as a person's click always is.
  int button_hold_polls_ = 0;
  uint64_t button_change_ms_ = 0;
  bool events_held_ = false;
  // Polls left that do not wait for an event, because input arrived shortly before.
  int busy_polls_ = 0;
  // When input last arrived or the program last drew: the longer ago, the longer an idle poll of a loop
  // that watches the clock waits.
  uint64_t last_activity_ms_ = 0;
  // Polls since the program last read the clock (counted up to the point where it no longer matters),
  // and the machine's count of clock reads at the last poll.
  int polls_since_clock_read_ = 0;
  uint64_t clock_reads_seen_ = 0;
  // When the window system's connection was last read.
  uint64_t last_pump_ms_ = 0;
  // The last input that arrived was pointer motion and nothing else; when its last batch was read.
  bool pointer_moving_ = false;
  uint64_t pointer_sampled_ms_ = 0;
  FrameKey presented_;
  FrameKey seen_at_last_poll_;
  bool repaint_ = true;
  bool shown_before_run_ = false;
  bool hide_pending_ = false;
  uint64_t last_present_ms_ = 0;
  uint64_t present_count_ = 0;
};

struct SdlStart {
  SdlMachineOptions options;
  // A host folder in which the user's files are looked for first, instead of the program's own; empty
  // for the program's own.
  std::string files_folder;
};

// Makes the SDL machine (C: is the host's root, the program's own path from the host) and runs the
// program on it; returns the program's exit code.
int RunOnSdl(const std::function<int(Machine&)>& program, const SdlStart& start = {});

}  // namespace tolvex

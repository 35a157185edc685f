#include "platform/sdl/sdl_machine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/sdl/idle_wait.h"
#include "platform/sdl/own_path.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_drops.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/wall_clock.h"

namespace tolvex {

namespace {

// The window is brought up to date at most this often while the program keeps drawing...
constexpr uint64_t kPresentIntervalMs = 8;
// After input the program needs a few polls (mouse, clock, keyboard) before it has drawn its answer; those
// polls do not wait, so the answer is not held up by one wait per poll.
constexpr int kBusyPollsAfterInput = 16;
// While the pointer moves, a hand on a mouse sends a motion every few milliseconds, and waking for each one
// costs more than redrawing the pointer it asks for. The motions are then read in batches this far apart,
// which is as often as a monitor shows the pointer; a press or a key in between waits at most this long.
constexpr uint64_t kPointerSampleMs = 16;
// A button change is held back until this many polls and this much time have passed since the previous
// one, so a press and release that arrive together (a tap on a touchpad, a synthetic click) still look like
// a short press to a program that reads the mouse several times before it acts on the press.
constexpr int kButtonHoldPolls = 2;
constexpr uint64_t kButtonHoldMs = 30;
// How many queued events one look at SDL's queue takes out at most.
constexpr int kEventsTakenTogether = 32;
// A loop whose picture changes with the time (a blinking text cursor) reads the clock in every pass, and a
// pass polls the input a few times. A loop that has not read it for this many polls waits for input
// alone: nothing it shows can change until an event comes, so its wait has no end but the event.
constexpr int kClockWatchPolls = 16;
// SDL's wait without a time limit.
constexpr uint32_t kWaitForever = UINT32_MAX;

}  // namespace

SdlMachine::SdlMachine(MachineSetup setup, SdlMachineOptions options)
    : Machine(std::move(setup)), options_(options), event_state_(std::make_unique<EventState>()) {}

SdlMachine::~SdlMachine() = default;

// SDL starts only here: the program may write to standard output before it opens the screen, and a
// missing display must make opening the screen fail, not the program's start.
bool SdlMachine::OpenDisplay() {
  if (!display_) {
    DisplayOptions display_options;
    display_options.renderer =
        options_.accelerated_renderer ? RendererKind::kAccelerated : RendererKind::kSoftware;
    display_options.on_connection_lost = [this] { DisplayLost(); };
    display_options.icon = options_.icon;
    display_ = SdlDisplay::Open(display_options);
    if (!display_) {
      return false;
    }
  } else {
    hide_pending_ = false;
    if (!display_->Shown()) {
      display_->Show();
    }
  }
  repaint_ = true;
  last_activity_ms_ = SDL_GetTicks64();
  return true;
}

// Leaving graphics mode: the window goes away until the screen is opened again. It goes at the next poll
// or program run rather than at once: a program that ends right after leaving graphics then destroys a
// mapped window, since unmapping it just before its destruction makes Xlib report a bad window now and
// then, which ends the process with status 1.
void SdlMachine::CloseDisplay() {
  hide_pending_ = true;
}

void SdlMachine::ApplyPendingHide() {
  if (hide_pending_ && display_) {
    display_->Hide();
  }
  hide_pending_ = false;
}

// A pointer the desktop draws changes the picture only by its looks, not by its moves.
SdlMachine::FrameKey SdlMachine::CurrentFrameKey() const {
  const uint64_t mouse =
      display_ && display_->PointerOnDesktop() ? Mouse().LookGeneration() : Mouse().Generation();
  return FrameKey{Screen().Generation(), Colours().Generation(), mouse};
}

bool SdlMachine::FramePending() const {
  return display_ && display_->Shown() && (repaint_ || CurrentFrameKey() != presented_);
}

void SdlMachine::Present() {
  const FrameKey now = CurrentFrameKey();
  const bool pointer_only = !repaint_ && now.raster == presented_.raster && now.colours == presented_.colours;
  display_->Present(Screen(), Colours(), Mouse(),
                    pointer_only ? FrameChange::kPointerOnly : FrameChange::kWhole);
  presented_ = CurrentFrameKey();
  repaint_ = false;
  last_present_ms_ = SDL_GetTicks64();
  ++present_count_;
}

void SdlMachine::PresentPending() {
  if (FramePending()) {
    Present();
  }
}

bool SdlMachine::HandleQueuedEvents(Pump pump) {
  if (pump == Pump::kFirst) {
    SDL_PumpEvents();
    last_pump_ms_ = SDL_GetTicks64();
  }
  bool applied = false;
  bool motion_only = true;
  events_held_ = false;
  // A moving pointer queues several motions between two reads: they are taken out together, up to the
  // first button change the hold keeps back.
  SDL_Event events[kEventsTakenTogether];
  int queued = kEventsTakenTogether;
  while (!events_held_ && queued == kEventsTakenTogether) {
    queued = SDL_PeepEvents(events, kEventsTakenTogether, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    int admitted = 0;
    bool change_taken = false;
    for (; admitted < queued; ++admitted) {
      if (IsButtonEvent(events[admitted]) && ButtonBit(events[admitted].button.button) != 0) {
        // A button change waits out the hold of the one before it, taken now or earlier.
        if (change_taken || button_hold_polls_ > 0 || SDL_GetTicks64() - button_change_ms_ < kButtonHoldMs) {
          events_held_ = true;
          break;
        }
        change_taken = true;
      }
    }
    if (admitted == 0) {
      break;
    }
    SDL_PeepEvents(events, admitted, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < admitted; ++i) {
      ApplyQueuedEvent(events[i], motion_only);
    }
    applied = true;
  }
  if (applied) {
    last_activity_ms_ = SDL_GetTicks64();
    pointer_moving_ = motion_only;
  }
  return applied;
}

void SdlMachine::ApplyQueuedEvent(SDL_Event& event, bool& motion_only) {
  if (const std::optional<WindowDrop> drop = TakeWindowDrop(event)) {
    const std::optional<ScreenPoint> point =
        ScreenPointAt(display_->Geometry(), drop->window_x, drop->window_y);
    DropHostFile(drop->host_path, point ? point->x : -1, point ? point->y : -1);
    motion_only = false;
    return;
  }
  const EventOutcome outcome = ApplyEvent(event, display_->Geometry(), Mouse(), Keys(), *event_state_);
  if (outcome == EventOutcome::kWindowChanged) {
    display_->RefreshGeometry();
    repaint_ = true;
  } else if (outcome == EventOutcome::kToggleFullScreen) {
    display_->ToggleFullScreen();
    repaint_ = true;
  }
  if (IsButtonEvent(event) && ButtonBit(event.button.button) != 0) {
    button_hold_polls_ = kButtonHoldPolls;
    button_change_ms_ = SDL_GetTicks64();
  }
  motion_only = motion_only && event.type == SDL_MOUSEMOTION;
}

void SdlMachine::WaitAndHandle(uint32_t timeout_ms) {
  if (FramePending()) {
    const uint64_t since_ms = SDL_GetTicks64() - last_present_ms_;
    if (since_ms >= kPresentIntervalMs) {
      Present();
    } else {
      timeout_ms = std::min<uint32_t>(timeout_ms, static_cast<uint32_t>(kPresentIntervalMs - since_ms));
    }
  }
  // The wait has read the window system's queue already.
  const bool event_queued = display_->WaitForEvent(timeout_ms);
  last_pump_ms_ = SDL_GetTicks64();
  if (event_queued && HandleQueuedEvents(Pump::kAlreadyDone)) {
    busy_polls_ = kBusyPollsAfterInput;
  }
  ReadDesktopPointer();
  if (FramePending() && SDL_GetTicks64() - last_present_ms_ >= kPresentIntervalMs) {
    Present();
  }
}

// A held press or release comes with its own place, and a drag reports every move: neither asks.
void SdlMachine::ReadDesktopPointer() {
  if (!display_->Shown() || !display_->PointerOnDesktop() || events_held_ || Mouse().Read().buttons != 0) {
    return;
  }
  if (const std::optional<WindowPoint> point = display_->PointerInWindow()) {
    if (const std::optional<ScreenPoint> pixel = ScreenPointAt(display_->Geometry(), point->x, point->y)) {
      Mouse().MoveTo(pixel->x, pixel->y);
    }
  }
}

void SdlMachine::SamplePointer() {
  const uint64_t next_ms = pointer_sampled_ms_ + kPointerSampleMs;
  if (const uint64_t now_ms = SDL_GetTicks64(); now_ms < next_ms) {
    SDL_Delay(static_cast<uint32_t>(next_ms - now_ms));
  }
  pointer_sampled_ms_ = SDL_GetTicks64();
  // Still moving only when this batch brings motions alone.
  pointer_moving_ = false;
  if (HandleQueuedEvents(Pump::kFirst)) {
    busy_polls_ = kBusyPollsAfterInput;
  }
  if (FramePending()) {
    Present();
  }
}

// Every input poll of the program passes here, so the window stays live inside each of its loops.
void SdlMachine::Poll() {
  ApplyPendingHide();
  if (!display_) {
    return;
  }
  if (button_hold_polls_ > 0) {
    --button_hold_polls_;
  }
  if (ClockReads() != clock_reads_seen_) {
    clock_reads_seen_ = ClockReads();
    polls_since_clock_read_ = 0;
  } else if (polls_since_clock_read_ < kClockWatchPolls) {
    ++polls_since_clock_read_;
  }
  const bool drawn_since_last_poll = CurrentFrameKey() != seen_at_last_poll_;
  if (drawn_since_last_poll) {
    last_activity_ms_ = SDL_GetTicks64();
  }
  if (busy_polls_ == 0 && !drawn_since_last_poll && !events_held_) {
    // Nothing happened since the last poll: wait for an event; a loop that watches the clock the longer
    // the quieter it has been, any other until the event comes. The wait returns at once when events
    // arrived meanwhile, so this is the same look at the queue a busy poll takes.
    if (pointer_moving_) {
      SamplePointer();
    } else if (polls_since_clock_read_ < kClockWatchPolls) {
      WaitAndHandle(IdleWaitMs(SDL_GetTicks64() - last_activity_ms_));
    } else {
      WaitAndHandle(kWaitForever);
    }
  } else {
    // Reading the window system's connection costs a system call even when nothing came; the polls in
    // which the program answers input come many to the millisecond, and one read a millisecond is soon
    // enough for what follows.
    const Pump pump = SDL_GetTicks64() != last_pump_ms_ ? Pump::kFirst : Pump::kAlreadyDone;
    if (HandleQueuedEvents(pump)) {
      busy_polls_ = kBusyPollsAfterInput;
    } else if (busy_polls_ > 0) {
      --busy_polls_;
    }
    if (FramePending() && SDL_GetTicks64() - last_present_ms_ >= kPresentIntervalMs) {
      Present();
    }
  }
  seen_at_last_poll_ = CurrentFrameKey();
}

uint32_t SdlMachine::ClockHundredths() {
  return LocalTimeOfDayHundredths();
}

// The window keeps moving the pointer and taking keys during a delay, as the mouse driver's interrupt
// handler and the keyboard BIOS would.
void SdlMachine::Sleep(uint32_t milliseconds) {
  ApplyPendingHide();
  if (!display_ || !display_->Shown()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  const uint64_t deadline_ms = SDL_GetTicks64() + milliseconds;
  for (;;) {
    const uint64_t now_ms = SDL_GetTicks64();
    if (now_ms >= deadline_ms) {
      break;
    }
    const auto remaining_ms = static_cast<uint32_t>(deadline_ms - now_ms);
    if (events_held_) {
      PresentPending();
      SDL_Delay(remaining_ms);
      break;
    }
    WaitAndHandle(remaining_ms);
  }
  PresentPending();
}

void SdlMachine::BeforeProgramRun() {
  ApplyPendingHide();
  shown_before_run_ = display_ && display_->Shown();
  if (shown_before_run_) {
    display_->Hide();
  }
}

// What was typed or clicked while the other program had the screen was meant for that program.
void SdlMachine::AfterProgramRun() {
  if (!display_) {
    return;
  }
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  events_held_ = false;
  button_hold_polls_ = 0;
  busy_polls_ = 0;
  pointer_moving_ = false;
  // Keystrokes typed before the window went and not read yet belong to that time too. A button still down
  // was pressed elsewhere: it reads as up, and only a press in the window counts as one (held keys are
  // left out by the key filter).
  Keys().Clear();
  Mouse().SetButtons(0);
  Mouse().TakeWheel();
  last_activity_ms_ = SDL_GetTicks64();
  if (shown_before_run_) {
    display_->Show();
    repaint_ = true;
  }
}

// SDL asks the window system for the selection's owner to convert it to UTF-8 and waits for the answer
// (under X, a second at most).
std::string SdlMachine::HostSelectionText(Selection which) {
  if (!display_) {
    return {};
  }
  char* text = nullptr;
  if (which == Selection::kClipboard) {
    text = SDL_GetClipboardText();
  } else {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    text = SDL_GetPrimarySelectionText();
#endif
  }
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

int RunOnSdl(const std::function<int(Machine&)>& program, const SdlStart& start) {
  MachineSetup setup;
  setup.drives.Map('C', "/");
  const DosView dos(setup.drives);
  setup.own_path = OwnDosPath(dos);
  if (!start.files_folder.empty()) {
    setup.files_folder = DosFormOfHostFolder(dos, start.files_folder);
  }
  SdlMachine machine(std::move(setup), start.options);
  try {
    return program(machine);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace tolvex

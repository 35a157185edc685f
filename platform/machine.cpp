#include "platform/machine.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "platform/run/program_runner.h"
#include "platform/text/cp437_text.h"

namespace tolvex {

// Standard output may be a pipe whose reader has gone (tolvex | head -c0): a write to it then fails
// quietly instead of ending the program before it has saved and said goodbye.
Machine::Machine(MachineSetup setup)
    : dos_(std::move(setup.drives)),
      own_path_(std::move(setup.own_path)),
      files_folder_(std::move(setup.files_folder)),
      mouse_present_(setup.mouse_present),
      output_(setup.output ? setup.output : &std::cout) {
  std::signal(SIGPIPE, SIG_IGN);
}

Machine::~Machine() = default;

// Setting a video mode clears the screen and reloads the standard colour table.
bool Machine::InitGraph() {
  if (!OpenDisplay()) {
    return false;
  }
  raster_.Clear();
  colours_.Reset();
  graphics_open_ = true;
  return true;
}

void Machine::CloseGraph() {
  if (graphics_open_) {
    CloseDisplay();
    graphics_open_ = false;
  }
}

MouseReading Machine::ReadMouse() {
  Poll();
  return mouse_.Read();
}

void Machine::SetMouseRange(int min_x, int min_y, int max_x, int max_y) {
  mouse_.SetVerticalRange(min_y, max_y);
  mouse_.SetHorizontalRange(min_x, max_x);
}

bool Machine::KeyWaiting() {
  Poll();
  return keys_.Waiting();
}

Keystroke Machine::ReadKeystroke() {
  while (!keys_.Waiting()) {
    Poll();
  }
  const Keystroke key = keys_.Pop();
  shift_flags_ = key.shifts;
  return key;
}

std::string Machine::SelectionText(Selection which) {
  return Utf8ToCp437(HostSelectionText(which));
}

uint32_t Machine::TimeOfDay(ClockUse use) {
  if (use == ClockUse::kShown) {
    ++clock_reads_;
  }
  Poll();
  return ClockHundredths();
}

void Machine::Delay(uint32_t milliseconds) {
  Sleep(milliseconds);
}

// A desktop drops a handful of files at a time; a queue that nothing takes stays small all the same.
constexpr std::size_t kMostDroppedFilesWaiting = 64;

void Machine::DropHostFile(std::string_view host_path, int x, int y) {
  if (dropped_.size() >= kMostDroppedFilesWaiting) {
    return;
  }
  DroppedFile file;
  file.dos_path = dos_.DosPathOf(host_path);
  if (!file.dos_path) {
    file.no_dos_path = dos_.WhyNoDosPath(host_path);
  }
  const std::size_t slash = host_path.find_last_of('/');
  file.host_name = std::string(slash == std::string_view::npos ? host_path : host_path.substr(slash + 1));
  file.x = x;
  file.y = y;
  dropped_.push_back(std::move(file));
}

std::optional<DroppedFile> Machine::TakeDroppedFile() {
  if (dropped_.empty()) {
    return std::nullopt;
  }
  DroppedFile file = std::move(dropped_.front());
  dropped_.pop_front();
  return file;
}

void Machine::DisableBreak() {
  std::signal(SIGINT, SIG_IGN);
}

void Machine::WriteLine(std::string_view line) {
  *output_ << line << '\n';
  output_->flush();
}

void Machine::Exit(int code) {
  output_->flush();
  throw ProgramExit{code};
}

// The handler's Exit is caught here instead of unwinding through the window system's library, which
// called from the middle of its own work; the process then ends with the code the handler chose.
void Machine::DisplayLost() {
  int code = 1;
  std::function<void()> handler = std::move(display_lost_);
  if (handler) {
    try {
      handler();
    } catch (const ProgramExit& exit) {
      code = exit.code;
    }
  }
  output_->flush();
  std::exit(code);
}

int Machine::RunProgram(std::string_view bare_name, std::string_view tail, RunOutcome* outcome) {
  output_->flush();
  BeforeProgramRun();
  const int result = tolvex::RunProgram(dos_, bare_name, tail, outcome);
  AfterProgramRun();
  return result;
}

}  // namespace tolvex

#pragma once
// The machine the launcher runs on: the DOS services it relies on (BGI graphics, the VGA colour table, the
// int 33h mouse, the BIOS keyboard, the clock, DOS files and program execution, the text screen), in one
// object. The back ends (a real SDL window, or headless with a virtual clock) supply input, time and
// presentation; everything else is shared.
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_service.h"
#include "platform/devices/raster.h"
#include "platform/devices/vga_colours.h"
#include "platform/dos/dos_view.h"
#include "platform/run/program_runner.h"

namespace tolvex {

// Thrown by Machine::Exit: the program ends with this exit code. The entry points catch it.
struct ProgramExit {
  int code = 0;
};

// A file dropped on the screen from the desktop, seen as DOS sees files.
struct DroppedFile {
  std::optional<std::string> dos_path;  // nothing when the file lies on no drive (or is gone)
  std::string host_name;                // the file's own name on the host; its DOS name may be an alias
  DosView::NoDosPath no_dos_path = DosView::NoDosPath::kOnNoDrive;  // why, when there is no DOS path
  int x = -1;  // the screen pixel it was dropped on; -1, -1 when not known
  int y = -1;
};

struct MachineSetup {
  DriveTable drives;               // default: C: is the host's root
  std::string own_path;            // the program's own full path in DOS form
  bool mouse_present = true;       // false: no mouse service installed
  std::ostream* output = nullptr;  // standard output; null means std::cout
  // Where the user's files are looked for first, in DOS form ending in a backslash, when that is not the
  // program's own folder; empty when it is.
  std::string files_folder;
};

class Machine {
 public:
  explicit Machine(MachineSetup setup);
  virtual ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // --- Graphics: open and close the 640 x 480 16-colour screen, the raster and the colour table.
  bool InitGraph();  // false when the display can't be opened; opening clears the screen and the colours
  void CloseGraph();
  bool GraphicsOpen() const { return graphics_open_; }
  Raster& Screen() { return raster_; }
  const Raster& Screen() const { return raster_; }
  VgaColours& Colours() { return colours_; }
  const VgaColours& Colours() const { return colours_; }

  // --- Mouse service (int 33h).
  bool MousePresent() const { return mouse_present_; }
  void ResetMouse() { mouse_.Reset(); }
  void ShowPointer() { mouse_.Show(); }
  void HidePointer() { mouse_.Hide(); }
  MouseReading ReadMouse();  // an input poll
  void SetMouseRange(int min_x, int min_y, int max_x, int max_y);
  void SetMouseSensitivity(int horizontal, int vertical) { mouse_.SetSensitivity(horizontal, vertical); }
  void SetPointerShape(const PointerShape& shape) { mouse_.SetShape(shape); }
  MouseService& Mouse() { return mouse_; }
  const MouseService& Mouse() const { return mouse_; }

  // --- BIOS keyboard (int 16h).
  bool KeyWaiting();          // an input poll; consumes nothing
  Keystroke ReadKeystroke();  // waits for a keystroke, polling
  // The shift flags (function 2) as they were when the keystroke last read was typed.
  uint8_t ShiftFlags() const { return shift_flags_; }
  KeyQueue& Keys() { return keys_; }

  // --- The desktop's clipboard and its primary selection (the text last selected, which a middle click
  // pastes under X), as code page 437 bytes; characters the code page lacks are left out. Empty when the
  // desktop holds no text there.
  enum class Selection : uint8_t { kClipboard, kPrimary };
  std::string SelectionText(Selection which);

  // --- Files dropped on the screen: the back end (or a test) drops a host file at a screen pixel, the
  // program takes them oldest first. Only so many wait; a drop beyond them is lost.
  void DropHostFile(std::string_view host_path, int x, int y);
  std::optional<DroppedFile> TakeDroppedFile();
  void DiscardDroppedFiles() { dropped_.clear(); }

  // --- Clock.
  // What the program does with the time it reads: shows something that changes with it (a blinking
  // cursor), or only compares the times at which input came (a double click). A back end that waits for
  // events wakes by itself only for a loop that does the first.
  enum class ClockUse : uint8_t { kShown, kInputTimes };
  // Hundredths of a second since midnight; an input poll.
  uint32_t TimeOfDay(ClockUse use = ClockUse::kShown);
  void Delay(uint32_t milliseconds);

  // --- Process, text screen and standard output.
  void DisableBreak();  // Ctrl+Break (SIGINT from a terminal) no longer stops the program
  void RestoreTextMode() {}
  void WriteLine(std::string_view line);  // a line on standard output
  [[noreturn]] void Exit(int code);       // throws ProgramExit
  // What the program does when the display goes away for good under it: the handler writes what it must
  // and ends the program with Exit. Without one the program ends with exit code 1.
  void SetDisplayLostHandler(std::function<void()> handler) { display_lost_ = std::move(handler); }

  // --- Files and programs.
  DosView& Dos() { return dos_; }
  const DosView& Dos() const { return dos_; }
  const std::string& OwnPath() const { return own_path_; }
  const std::string& FilesFolder() const { return files_folder_; }
  // Runs a program of the current directory with the command tail and waits for it (the window is hidden
  // meanwhile). Returns the system's error code; how a started program ended goes into `outcome`.
  int RunProgram(std::string_view bare_name, std::string_view tail, RunOutcome* outcome = nullptr);

 protected:
  // Back ends. Poll is called at every input poll; it feeds the mouse and the keyboard and presents.
  virtual bool OpenDisplay() = 0;
  virtual void CloseDisplay() = 0;
  virtual void Poll() = 0;
  virtual uint32_t ClockHundredths() = 0;
  // How many times the program has read the clock for something it shows; counted before the poll that
  // read makes, so that the poll can tell a loop that watches the time from one that only waits for input.
  uint64_t ClockReads() const { return clock_reads_; }
  virtual void Sleep(uint32_t milliseconds) = 0;
  // The selection's text as the desktop gives it, UTF-8.
  virtual std::string HostSelectionText(Selection) { return {}; }
  virtual void BeforeProgramRun() {}
  virtual void AfterProgramRun() {}
  // For a back end whose display has gone: runs the handler and ends the process. It returns to nobody, as
  // the window system's library that found the loss cannot go on.
  [[noreturn]] void DisplayLost();

 private:
  Raster raster_;
  VgaColours colours_;
  MouseService mouse_;
  KeyQueue keys_;
  uint8_t shift_flags_ = 0;
  uint64_t clock_reads_ = 0;
  std::deque<DroppedFile> dropped_;
  DosView dos_;
  std::string own_path_;
  std::string files_folder_;
  bool mouse_present_;
  bool graphics_open_ = false;
  std::ostream* output_;
  std::function<void()> display_lost_;
};

}  // namespace tolvex

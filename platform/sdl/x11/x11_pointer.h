#pragma once
// The pointer over an SDL window under X, read and reported without SDL: while the desktop draws the
// pointer, the server reports its moves only while a button is down (a drag), and the program asks where
// it is when it next wakes for something else.
#include <SDL_video.h>

#include <memory>
#include <optional>

#include "platform/sdl/x11/x11_window.h"

namespace tolvex {

enum class MoveReports {
  kEveryMove,        // each move over the window is an event
  kWhileButtonDown,  // only the moves of a drag; a press or release still carries its place
};

class X11Pointer {
 public:
  // Nothing when the window is not an X window.
  static std::unique_ptr<X11Pointer> ForWindow(SDL_Window* window);
  ~X11Pointer();
  X11Pointer(const X11Pointer&) = delete;
  X11Pointer& operator=(const X11Pointer&) = delete;

  void Report(MoveReports reports);
  // Where the pointer is in the window's coordinates (outside the window too); nothing while it is on
  // another screen.
  std::optional<WindowPoint> Position();

 private:
  X11Pointer() = default;

  struct Connection;
  std::unique_ptr<Connection> connection_;
  MoveReports reports_ = MoveReports::kEveryMove;
};

}  // namespace tolvex

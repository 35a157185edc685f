#pragma once
// Small parts of the picture sent straight to the X window beneath an SDL window. SDL's own window update
// waits for the X server to answer each time (its picture lies in memory it shares with the server); these
// parts travel inside the request itself, so nothing waits, and a moving pointer costs no round trip.
#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/devices/frame.h"

namespace tolvex {

class X11Patches {
 public:
  // Nothing when the window is not an X window, or its pixels are not 32-bit XRGB8888 words.
  static std::unique_ptr<X11Patches> ForWindow(SDL_Window* window);
  ~X11Patches();
  X11Patches(const X11Patches&) = delete;
  X11Patches& operator=(const X11Patches&) = delete;

  // rect's pixels (its own rows, stride_px apart), each a factor x factor block, with rect's top-left
  // pixel at window point (x, y). Queued; Flush sends what is queued.
  void Put(const uint32_t* pixels, int stride_px, const ScreenRect& rect, int factor, int x, int y);
  void Flush();

 private:
  X11Patches() = default;

  struct Connection;
  std::unique_ptr<Connection> connection_;
  std::vector<uint32_t> scaled_;
};

}  // namespace tolvex

#include "platform/sdl/x11/x11_connection.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tolvex {

namespace {

// Xlib's handler is a bare function for all connections (SDL keeps two), so what it calls is kept here.
std::function<void()>& LostHandler() {
  static std::function<void()> handler;
  return handler;
}

int OnIoError(Display*) {
  std::function<void()> handler = std::move(LostHandler());
  if (handler) {
    handler();
  }
  std::fputs("the connection to the X server was lost\n", stderr);
  std::exit(1);
}

}  // namespace

void WatchX11Connection(std::function<void()> on_lost) {
  LostHandler() = std::move(on_lost);
  XSetIOErrorHandler(&OnIoError);
}

}  // namespace tolvex

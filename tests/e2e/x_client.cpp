// e2e_x: the two things the end-to-end scripts need from X that the command-line tools do not give.
//   e2e_x close WINDOW
//     what a window manager does when its close button is clicked: a WM_DELETE_WINDOW message of the
//     WM_PROTOCOLS kind sent to the window (Xvfb runs no window manager, and xdotool's windowclose
//     destroys the window instead of asking it to close).
//   e2e_x first-frame NAME X Y RRGGBB TIMEOUT_MS
//     prints "ready" once it watches, then waits for a viewable top-level window named NAME (in a window
//     manager's frame or not) whose screen pixel X, Y (through the window's whole scaling) has that
//     colour, and prints the wall-clock nanoseconds at which the window was first seen viewable and at
//     which the pixel showed, and the window's id. Exit 1 when the time runs out.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e/window_picture.h"

namespace {

constexpr int kUsage = 2;
constexpr auto kPollInterval = std::chrono::microseconds(500);

int Usage() {
  std::cerr << "usage: e2e_x close WINDOW\n"
               "       e2e_x first-frame NAME X Y RRGGBB TIMEOUT_MS\n";
  return kUsage;
}

// A window may go away or change between two requests; such errors only mean "not yet".
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

int64_t WallClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int Close(Display* display, Window window) {
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
  Atom* listed = nullptr;
  int count = 0;
  bool takes_delete = false;
  if (XGetWMProtocols(display, window, &listed, &count) != 0) {
    for (int i = 0; i < count; ++i) {
      takes_delete = takes_delete || listed[i] == delete_window;
    }
    XFree(listed);
  }
  if (!takes_delete) {
    std::cerr << "e2e_x: window " << window << " does not take WM_DELETE_WINDOW\n";
    return 1;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(delete_window);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

// A window manager puts each top-level window into a frame of its own, so the window is looked for among the
// root's children and, a few levels down, among theirs.
std::optional<Window> ViewableWindowNamed(Display* display, Window under, const std::string& name,
                                          int depth) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) {
    return std::nullopt;
  }
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* window_name = nullptr;
    XWindowAttributes attributes{};
    if (XFetchName(display, children[i], &window_name) != 0 && window_name != nullptr) {
      if (name == window_name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found = children[i];
      }
      XFree(window_name);
    }
  }
  for (unsigned i = 0; i < count && !found && depth > 0; ++i) {
    found = ViewableWindowNamed(display, children[i], name, depth - 1);
  }
  if (children != nullptr) {
    XFree(children);
  }
  return found;
}

std::optional<Window> ViewableWindowNamed(Display* display, const std::string& name) {
  constexpr int kFrameDepth = 3;
  return ViewableWindowNamed(display, DefaultRootWindow(display), name, kFrameDepth);
}

std::optional<uint32_t> ScreenPixel(Display* display, Window window, int x, int y) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  const std::optional<tolvex::e2e::Placement> placement =
      tolvex::e2e::PlacementIn(attributes.width, attributes.height);
  if (!placement) {
    return std::nullopt;
  }
  XImage* image = XGetImage(display, window, placement->x + x * placement->factor,
                            placement->y + y * placement->factor, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return std::nullopt;
  }
  const unsigned long pixel = XGetPixel(image, 0, 0);
  auto channel = [pixel](unsigned long mask) {
    int shift = 0;
    while (mask != 0 && ((mask >> shift) & 1) == 0) {
      ++shift;
    }
    return static_cast<uint32_t>((pixel & mask) >> shift) & 0xff;
  };
  const uint32_t rgb =
      channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
  XDestroyImage(image);
  return rgb;
}

int FirstFrame(Display* display, const std::string& name, int x, int y, uint32_t want, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::optional<Window> window;
  int64_t viewable_ns = 0;
  std::cout << "ready" << std::endl;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!window) {
      window = ViewableWindowNamed(display, name);
      viewable_ns = WallClockNs();
    }
    if (window && ScreenPixel(display, *window, x, y) == want) {
      std::cout << viewable_ns << " " << WallClockNs() << " " << *window << "\n";
      return 0;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  std::cerr << "e2e_x: no window \"" << name << "\" showed " << tolvex::e2e::HexColour(want) << " at " << x
            << "," << y << " within " << timeout_ms << " ms\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (!((command == "close" && argc == 3) || (command == "first-frame" && argc == 7))) {
    return Usage();
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "e2e_x: cannot open the display\n";
    return 1;
  }
  XSetErrorHandler(IgnoreXError);
  int code = 0;
  try {
    if (command == "close") {
      code = Close(display, static_cast<Window>(std::stoul(argv[2], nullptr, 0)));
    } else {
      code = FirstFrame(display, argv[2], std::stoi(argv[3]), std::stoi(argv[4]),
                        static_cast<uint32_t>(std::stoul(argv[5], nullptr, 16)), std::stoi(argv[6]));
    }
  } catch (const std::exception&) {
    code = Usage();
  }
  XCloseDisplay(display);
  return code;
}

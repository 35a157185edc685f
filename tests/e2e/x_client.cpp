// e2e_x: what the end-to-end scripts need from X that the command-line tools do not give.
//   e2e_x close WINDOW
//     what a window manager does when its close button is clicked: a WM_DELETE_WINDOW message of the
//     WM_PROTOCOLS kind sent to the window (Xvfb runs no window manager, and xdotool's windowclose
//     destroys the window instead of asking it to close).
//   e2e_x first-frame NAME X Y RRGGBB TIMEOUT_MS
//     prints "ready" once it watches, then waits for a viewable top-level window named NAME (in a window
//     manager's frame or not) whose screen pixel X, Y (through the window's whole scaling) has that
//     colour, and prints the wall-clock nanoseconds at which the window was first seen viewable and at
//     which the pixel showed, and the window's id. Exit 1 when the time runs out.
//   e2e_x drag WINDOW PATH...
//     what a file manager does when files dragged from it are let go over a window, where the pointer is
//     (the user moves the pointer, xdotool here): the XDND conversation (enter, position, the target's
//     status, drop, the file list handed over as text/uri-list, the target's finish). Exit 1 when the
//     target declines or does not answer.
//   e2e_x keys WINDOW
//     a second client listening for key presses on WINDOW (a window id, or root) beside the program that
//     owns it: prints "ready" once it listens, then "press KEYCODE" for every key press the server
//     delivers there, the server's repeats of a held key included, until it is ended.
//   e2e_x maximize WINDOW
//     what a window manager's maximize button asks for: a _NET_WM_STATE message to the root window that
//     adds both maximized states to the window (xdotool has no such command).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/window_picture.h"

namespace {

constexpr int kUsage = 2;
constexpr auto kPollInterval = std::chrono::microseconds(500);

int Usage() {
  std::cerr << "usage: e2e_x close WINDOW\n"
               "       e2e_x first-frame NAME X Y RRGGBB TIMEOUT_MS\n"
               "       e2e_x drag WINDOW PATH...\n"
               "       e2e_x keys WINDOW\n"
               "       e2e_x maximize WINDOW\n";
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

int Maximize(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  constexpr long kAdd = 1;
  constexpr long kFromApplication = 1;
  event.xclient.data.l[0] = kAdd;
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  event.xclient.data.l[3] = kFromApplication;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XSync(display, False);
  return 0;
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

// A file URI: the path's bytes outside the unreserved set and the slash are %-escaped.
std::string FileUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

class DragSource {
 public:
  DragSource(Display* display, Window target) : display_(display), target_(target) {
    auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    aware_ = atom("XdndAware");
    enter_ = atom("XdndEnter");
    position_ = atom("XdndPosition");
    status_ = atom("XdndStatus");
    drop_ = atom("XdndDrop");
    leave_ = atom("XdndLeave");
    finished_ = atom("XdndFinished");
    selection_ = atom("XdndSelection");
    copy_ = atom("XdndActionCopy");
    uri_list_ = atom("text/uri-list");
    source_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  }
  ~DragSource() { XDestroyWindow(display_, source_); }
  DragSource(const DragSource&) = delete;
  DragSource& operator=(const DragSource&) = delete;

  int Drag(const std::vector<std::string>& paths) {
    const std::optional<long> version = TargetVersion();
    if (!version) {
      std::cerr << "e2e_x: window " << target_ << " takes no drops (no XdndAware)\n";
      return 1;
    }
    for (const std::string& path : paths) {
      uri_text_ += FileUri(path) + "\r\n";
    }
    XSetSelectionOwner(display_, selection_, source_, CurrentTime);
    Window root = 0;
    Window child = 0;
    int root_x = 0;
    int root_y = 0;
    int window_x = 0;
    int window_y = 0;
    unsigned buttons = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &root_x, &root_y, &window_x,
                  &window_y, &buttons);
    Send(enter_,
         {static_cast<long>(source_), std::min(*version, 5L) << 24, static_cast<long>(uri_list_), 0, 0});
    Send(position_, {static_cast<long>(source_), 0, (static_cast<long>(root_x) << 16) | root_y, CurrentTime,
                     static_cast<long>(copy_)});
    const std::optional<XClientMessageEvent> status = AwaitMessage(status_);
    if (!status || (status->data.l[1] & 1) == 0) {
      Send(leave_, {static_cast<long>(source_), 0, 0, 0, 0});
      std::cerr << "e2e_x: the window " << (status ? "declined the drop" : "did not answer the drag") << "\n";
      return 1;
    }
    Send(drop_, {static_cast<long>(source_), 0, CurrentTime, 0, 0});
    const std::optional<XClientMessageEvent> finished = AwaitMessage(finished_);
    if (!finished) {
      std::cerr << "e2e_x: the window did not finish the drop\n";
      return 1;
    }
    return 0;
  }

 private:
  std::optional<long> TargetVersion() {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, target_, aware_, 0, 1, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success ||
        data == nullptr || count == 0) {
      if (data != nullptr) {
        XFree(data);
      }
      return std::nullopt;
    }
    const long version = *reinterpret_cast<long*>(data);
    XFree(data);
    return version;
  }

  void Send(Atom type, std::initializer_list<long> values) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target_;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    int i = 0;
    for (const long value : values) {
      event.xclient.data.l[i++] = value;
    }
    XSendEvent(display_, target_, False, NoEventMask, &event);
    XFlush(display_);
  }

  // Hands the file list over when the target asks for it.
  void AnswerSelectionRequest(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    if (request.selection == selection_ && request.target == uri_list_ && request.property != None) {
      XChangeProperty(display_, request.requestor, request.property, uri_list_, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(uri_text_.data()),
                      static_cast<int>(uri_text_.size()));
      reply.xselection.property = request.property;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
  }

  std::optional<XClientMessageEvent> AwaitMessage(Atom type) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      while (XPending(display_) > 0) {
        XEvent event{};
        XNextEvent(display_, &event);
        if (event.type == SelectionRequest) {
          AnswerSelectionRequest(event.xselectionrequest);
        } else if (event.type == ClientMessage && event.xclient.message_type == type) {
          return event.xclient;
        }
      }
      std::this_thread::sleep_for(kPollInterval);
    }
    return std::nullopt;
  }

  Display* display_;
  Window target_;
  Window source_;
  Atom aware_, enter_, position_, status_, drop_, leave_, finished_, selection_, copy_, uri_list_;
  std::string uri_text_;
};

int Keys(Display* display, Window window) {
  XSelectInput(display, window, KeyPressMask);
  XSync(display, False);
  std::cout << "ready" << std::endl;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == KeyPress) {
      std::cout << "press " << event.xkey.keycode << std::endl;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (!(((command == "close" || command == "maximize") && argc == 3) ||
        (command == "first-frame" && argc == 7) || (command == "drag" && argc >= 4) ||
        (command == "keys" && argc == 3))) {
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
    } else if (command == "keys") {
      const std::string window = argv[2];
      code = Keys(display, window == "root" ? DefaultRootWindow(display)
                                            : static_cast<Window>(std::stoul(window, nullptr, 0)));
    } else if (command == "maximize") {
      code = Maximize(display, static_cast<Window>(std::stoul(argv[2], nullptr, 0)));
    } else if (command == "drag") {
      DragSource source(display, static_cast<Window>(std::stoul(argv[2], nullptr, 0)));
      code = source.Drag(std::vector<std::string>(argv + 3, argv + argc));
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

#include "platform/sdl/x11/x11_pointer.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/extensions/XInput2.h>
#endif

#include <vector>

namespace tolvex {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// One device's share of what a client asked the input extension to report on a window.
struct InputSelection {
  int device = 0;
  std::vector<unsigned char> mask;
};

// What this client selected from the input extension on the window.
std::vector<InputSelection> SelectedInput(Display* display, ::Window window) {
  std::vector<InputSelection> selections;
  int count = 0;
  XIEventMask* masks = XIGetSelectedEvents(display, window, &count);
  for (int i = 0; i < count; ++i) {
    selections.push_back(InputSelection{
        masks[i].deviceid, std::vector<unsigned char>(masks[i].mask, masks[i].mask + masks[i].mask_len)});
  }
  if (masks != nullptr) {
    XFree(masks);
  }
  return selections;
}

// The selections again, with or without one event type.
void SelectInput(Display* display, ::Window window, std::vector<InputSelection> selections, int event,
                 bool wanted) {
  std::vector<XIEventMask> masks;
  for (InputSelection& selection : selections) {
    if (selection.mask.size() <= static_cast<std::size_t>(event >> 3)) {
      if (!wanted) {
        continue;
      }
      selection.mask.resize(static_cast<std::size_t>(XIMaskLen(event)));
    }
    if (wanted) {
      XISetMask(selection.mask.data(), event);
    } else {
      XIClearMask(selection.mask.data(), event);
    }
    masks.push_back(
        XIEventMask{selection.device, static_cast<int>(selection.mask.size()), selection.mask.data()});
  }
  if (!masks.empty()) {
    XISelectEvents(display, window, masks.data(), static_cast<int>(masks.size()));
  }
}

bool Selects(const std::vector<InputSelection>& selections, int event) {
  for (const InputSelection& selection : selections) {
    if (selection.mask.size() > static_cast<std::size_t>(event >> 3) &&
        XIMaskIsSet(selection.mask.data(), event)) {
      return true;
    }
  }
  return false;
}

}  // namespace

struct X11Pointer::Connection {
  Display* display = nullptr;
  ::Window window = 0;
  // What SDL asked the server to report on the window, every move included: the core events, and the
  // input extension's on the window (its motions stand for the core ones) and on the root window (the
  // devices' own motions, wherever the pointer is).
  long events = 0;
  std::vector<InputSelection> window_input;
  std::vector<InputSelection> root_input;
};

std::unique_ptr<X11Pointer> X11Pointer::ForWindow(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) {
    return nullptr;
  }
  Display* display = x11->display;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, x11->window, &attributes) == 0 ||
      (attributes.your_event_mask & PointerMotionMask) == 0) {
    return nullptr;
  }
  std::unique_ptr<X11Pointer> pointer(new X11Pointer());
  int opcode = 0;
  int event = 0;
  int error = 0;
  const bool input_extension = XQueryExtension(display, "XInputExtension", &opcode, &event, &error) != 0;
  pointer->connection_ = std::make_unique<Connection>(Connection{
      display, x11->window, attributes.your_event_mask,
      input_extension ? SelectedInput(display, x11->window) : std::vector<InputSelection>{},
      input_extension ? SelectedInput(display, DefaultRootWindow(display)) : std::vector<InputSelection>{}});
  return pointer;
}

X11Pointer::~X11Pointer() = default;

void X11Pointer::Report(MoveReports reports) {
  if (reports == reports_) {
    return;
  }
  reports_ = reports;
  Connection& c = *connection_;
  const bool every_move = reports == MoveReports::kEveryMove;
  XSelectInput(c.display, c.window,
               every_move ? c.events : (c.events & ~PointerMotionMask) | ButtonMotionMask);
  if (Selects(c.window_input, XI_Motion)) {
    SelectInput(c.display, c.window, c.window_input, XI_Motion, every_move);
  }
  if (Selects(c.root_input, XI_RawMotion)) {
    SelectInput(c.display, DefaultRootWindow(c.display), c.root_input, XI_RawMotion, every_move);
  }
  XFlush(c.display);
}

std::optional<WindowPoint> X11Pointer::Position() {
  return PointerOverX11Window({connection_->display, connection_->window});
}

#else

struct X11Pointer::Connection {};

std::unique_ptr<X11Pointer> X11Pointer::ForWindow(SDL_Window*) {
  return nullptr;
}
X11Pointer::~X11Pointer() = default;
void X11Pointer::Report(MoveReports) {}
std::optional<WindowPoint> X11Pointer::Position() {
  return std::nullopt;
}

#endif

}  // namespace tolvex

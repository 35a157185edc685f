/*
 * Sits between the window system and SDL's queue. Under X, a raw event updates the held-key state
 * and may leave a note for the SDL events that follow it: either that a key press and its text are
 * to be dropped, or where a button event took place. The next raw event clears both notes before
 * it is looked at, so neither is applied to events made from a later one.
 */
#include "platform/sdl/event_filter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <span>

namespace tolvex {

EventFilter::EventFilter() {
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  // SDL holds this pointer until the destructor takes the filter away, so the object must stay
  // where it is.
  SDL_SetEventFilter(&EventFilter::Filter, this);
}

EventFilter::~EventFilter() {
  SDL_SetEventFilter(nullptr, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

int EventFilter::Filter(void* self, SDL_Event* event) {
  return static_cast<EventFilter*>(self)->Admit(*event) ? 1 : 0;
}

bool EventFilter::Admit(SDL_Event& event) {
  switch (event.type) {
    case SDL_SYSWMEVENT:
      dropping_ = Dropping::kNothing;
      button_place_.reset();
      if (event.syswm.msg != nullptr) {
        WindowSystemEvent(*event.syswm.msg);
      }
      // Read here only; the queue does not need them.
      return false;
    case SDL_KEYDOWN:
      if (dropping_ == Dropping::kKeyPress) {
        // The press is gone; the text made from it comes next and has to go too.
        dropping_ = Dropping::kText;
        return false;
      }
      break;
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT:
      if (dropping_ == Dropping::kText) {
        // The state is left as it is, since one press may bring more than one text event.
        return false;
      }
      break;
    case SDL_MOUSEMOTION:
      // A press in a window SDL did not think the pointer was over first brings a motion to SDL's own
      // idea of the place.
      if (button_place_) {
        // The place is kept after a motion, because the button event it belongs to is still to
        // come.
        event.motion.x = button_place_->x;
        event.motion.y = button_place_->y;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (button_place_) {
        event.button.x = button_place_->x;
        event.button.y = button_place_->y;
        button_place_.reset();
      }
      break;
    default:
      break;
  }
  dropping_ = Dropping::kNothing;
  return true;
}

void EventFilter::WindowSystemEvent(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message.subsystem != SDL_SYSWM_X11) {
    return;
  }
  const XEvent& x = message.msg.x11.event;
  switch (x.type) {
    case FocusIn:
      // NotifyPointer marks focus that reaches the window only because the pointer is in it, so it
      // is told apart from focus of the window's own.
      held_.FocusGained(x.xfocus.detail == NotifyPointer ? FocusBy::kPointer : FocusBy::kFocus);
      break;
    case FocusOut:
      held_.FocusLost(x.xfocus.detail == NotifyPointer ? FocusBy::kPointer : FocusBy::kFocus);
      break;
    case EnterNotify:
      held_.PointerEntered(x.xcrossing.focus != 0);
      break;
    case LeaveNotify:
      held_.PointerLeft();
      break;
    case ButtonPress:
    case ButtonRelease:
      button_place_ = Place{x.xbutton.x, x.xbutton.y};
      held_.OtherEvent();
      break;
    case KeymapNotify:
      held_.KeyMap(std::span<const uint8_t, HeldKeys::kKeyMapBytes>(
          reinterpret_cast<const uint8_t*>(x.xkeymap.key_vector), HeldKeys::kKeyMapBytes));
      break;
    case KeyPress:
      // A new press leaves the state at kNothing, and SDL's key event then passes.
      if (held_.Pressed(static_cast<uint8_t>(x.xkey.keycode), static_cast<uint32_t>(x.xkey.time)) ==
          Press::kHeldOver) {
        dropping_ = Dropping::kKeyPress;
      }
      break;
    case KeyRelease:
      held_.Released(static_cast<uint8_t>(x.xkey.keycode),
                     x.xkey.send_event ? KeyEventOrigin::kSentByProgram : KeyEventOrigin::kKeyboard,
                     static_cast<uint32_t>(x.xkey.time));
      break;
    default:
      held_.OtherEvent();
      break;
  }
#else
  (void)message;
#endif
}

}  // namespace tolvex

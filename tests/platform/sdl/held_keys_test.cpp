#include "platform/sdl/held_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sdl/event_filter.h"

// Xlib's names are macros (None among them), so its headers come after the test framework's.
#include <SDL_syswm.h>

namespace tolvex {
namespace {

constexpr uint8_t kReturn = 36;
constexpr uint8_t kKeypadEnter = 104;

std::array<uint8_t, HeldKeys::kKeyMapBytes> KeysDown(std::initializer_list<uint8_t> keycodes) {
  std::array<uint8_t, HeldKeys::kKeyMapBytes> map{};
  for (const uint8_t keycode : keycodes) {
    map[keycode / 8] = static_cast<uint8_t>(map[keycode / 8] | (1u << (keycode % 8)));
  }
  return map;
}

TEST(HeldKeysTest, AKeyDownWhenTheFocusCameIsHeldOverUntilTheKeyboardLetsGoOfIt) {
  HeldKeys held;
  held.FocusGained(FocusBy::kFocus);
  held.KeyMap(KeysDown({kReturn}));
  EXPECT_EQ(held.Pressed(kReturn, 100), Press::kHeldOver);
  EXPECT_EQ(held.Pressed(kReturn, 140), Press::kHeldOver);  // the server's repeats
  EXPECT_EQ(held.Pressed(kKeypadEnter, 150), Press::kNew);  // any other key works at once
  held.Released(kReturn, KeyEventOrigin::kSentByProgram, 0);
  EXPECT_EQ(held.Pressed(kReturn, 180), Press::kHeldOver);
  held.Released(kReturn, KeyEventOrigin::kKeyboard, 200);
  EXPECT_EQ(held.Pressed(kReturn, 900), Press::kNew);
}

// Without repeats-without-releases, each repeat is a release and a press at the same time.
TEST(HeldKeysTest, AReleaseAndPressAtTheSameTimeAreARepeat) {
  HeldKeys held;
  held.FocusGained(FocusBy::kFocus);
  held.KeyMap(KeysDown({kReturn}));
  held.Released(kReturn, KeyEventOrigin::kKeyboard, 500);
  EXPECT_EQ(held.Pressed(kReturn, 500), Press::kHeldOver);
  held.Released(kReturn, KeyEventOrigin::kKeyboard, 540);
  held.OtherEvent();
  EXPECT_EQ(held.Pressed(kReturn, 540), Press::kNew);
}

// What the window went through, then a press of Return: new or held over.
TEST(HeldKeysTest, TheKeyMapAfterTheFocusOrThePointerCameMarksTheKeysTheWindowDidNotSeePressed) {
  enum Step {
    kFocusIn,
    kFocusInByPointer,  // the focus went to the root window with the pointer in ours
    kFocusOut,
    kFocusOutByPointer,
    kEnter,             // the focus on the root window: the keys follow the pointer
    kEnterWithoutKeys,  // no focus, or on another window
    kLeave,
    kMapReturnDown,
    kMapNothingDown,
    kPress,
    kRelease,
    kSentRelease,
    kOther,
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Press expected;
  };
  const Case cases[] = {
      {"right after the focus", {kFocusIn, kMapReturnDown}, Press::kHeldOver},
      {"right after the focus came through the pointer",
       {kFocusInByPointer, kMapReturnDown},
       Press::kHeldOver},
      {"another event came between", {kFocusIn, kOther, kMapReturnDown}, Press::kNew},
      {"a key map on its own", {kMapReturnDown}, Press::kNew},
      // Mapped under the pointer with the focus on the root window, the window gets the keys before it
      // gets the focus.
      {"the pointer came in with the key down", {kEnter, kMapReturnDown}, Press::kHeldOver},
      // Until the focus comes, such a window gets only what programs send it.
      {"the pointer came in with the key down, no focus", {kEnterWithoutKeys, kMapReturnDown}, Press::kNew},
      {"pressed in the focused window, then the pointer left and came back",
       {kFocusIn, kMapNothingDown, kPress, kLeave, kEnter, kMapReturnDown},
       Press::kNew},
      {"pressed through the pointer, which left and came back",
       {kEnter, kMapNothingDown, kPress, kLeave, kEnter, kMapReturnDown},
       Press::kHeldOver},
      // The launch: the press reached the window, its release was only sent, the window went and came
      // back under the pointer.
      {"pressed, release sent, focus lost, the pointer came in",
       {kFocusIn, kMapNothingDown, kPress, kSentRelease, kFocusOut, kLeave, kEnter, kMapReturnDown},
       Press::kHeldOver},
      {"pressed through the pointer, focus went elsewhere, the pointer came in",
       {kEnter, kMapNothingDown, kPress, kFocusOutByPointer, kEnter, kMapReturnDown},
       Press::kHeldOver},
      {"held over, let go of out of sight",
       {kFocusIn, kMapReturnDown, kFocusOut, kEnter, kMapNothingDown},
       Press::kNew},
      {"held over, still down when the pointer came in",
       {kFocusIn, kMapReturnDown, kEnter, kMapReturnDown},
       Press::kHeldOver},
      {"held over, then let go of", {kFocusIn, kMapReturnDown, kRelease}, Press::kNew},
  };
  for (const Case& c : cases) {
    HeldKeys held;
    uint32_t time_ms = 0;
    for (const Step step : c.steps) {
      time_ms += 40;
      switch (step) {
        case kFocusIn:
          held.FocusGained(FocusBy::kFocus);
          break;
        case kFocusInByPointer:
          held.FocusGained(FocusBy::kPointer);
          break;
        case kFocusOut:
          held.FocusLost(FocusBy::kFocus);
          break;
        case kFocusOutByPointer:
          held.FocusLost(FocusBy::kPointer);
          break;
        case kEnter:
          held.PointerEntered(true);
          break;
        case kEnterWithoutKeys:
          held.PointerEntered(false);
          break;
        case kLeave:
          held.PointerLeft();
          break;
        case kMapReturnDown:
          held.KeyMap(KeysDown({kReturn}));
          break;
        case kMapNothingDown:
          held.KeyMap(KeysDown({}));
          break;
        case kPress:
          EXPECT_EQ(held.Pressed(kReturn, time_ms), Press::kNew) << c.what;
          break;
        case kRelease:
          held.Released(kReturn, KeyEventOrigin::kKeyboard, time_ms);
          break;
        case kSentRelease:
          held.Released(kReturn, KeyEventOrigin::kSentByProgram, time_ms);
          break;
        case kOther:
          held.OtherEvent();
          break;
      }
    }
    EXPECT_EQ(held.Pressed(kReturn, time_ms + 1000), c.expected) << c.what;
  }
}

TEST(HeldKeysTest, ANewFocusForgetsWhatWasHeldBefore) {
  HeldKeys held;
  held.FocusGained(FocusBy::kFocus);
  held.KeyMap(KeysDown({kReturn}));
  held.FocusGained(FocusBy::kFocus);
  std::array<uint8_t, HeldKeys::kKeyMapBytes> junk = KeysDown({});
  junk[0] = 0xff;  // key codes 0-7 do not exist; servers leave noise there
  held.KeyMap(junk);
  EXPECT_EQ(held.Pressed(kReturn, 10), Press::kNew);
  for (uint8_t keycode = 0; keycode < 8; ++keycode) {
    EXPECT_EQ(held.Pressed(keycode, 10), Press::kNew) << int{keycode};
  }
}

// The filter in SDL's queue: the window-system event, then what SDL made of it.
class EventFilterTest : public testing::Test {
 protected:
  bool WindowSystem(const XEvent& x) {
    message_.subsystem = SDL_SYSWM_X11;
    message_.msg.x11.event = x;
    SDL_Event event{};
    event.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message_;
    return filter_.Admit(event);
  }
  void FocusWith(std::initializer_list<uint8_t> keycodes) { Arrival(FocusIn, NotifyNonlinear, keycodes); }
  // The focus or the pointer arriving (detail as in the event), then the map of the keys down.
  void Arrival(int type, int detail, std::initializer_list<uint8_t> keycodes, bool focus = true) {
    Crossing(type, detail, focus);
    XEvent x{};
    x.type = KeymapNotify;
    const auto map = KeysDown(keycodes);
    for (std::size_t i = 0; i < map.size(); ++i) {
      x.xkeymap.key_vector[i] = static_cast<char>(map[i]);
    }
    WindowSystem(x);
  }
  // For the pointer's comings and goings, focus tells whether the focus is on the window or a window it
  // lies in.
  void Crossing(int type, int detail, bool focus = true) {
    XEvent x{};
    x.type = type;
    if (type == FocusIn || type == FocusOut) {
      x.xfocus.detail = detail;
    } else {
      x.xcrossing.detail = detail;
      x.xcrossing.focus = focus;
    }
    WindowSystem(x);
  }
  void Key(int type, uint8_t keycode, bool sent = false) {
    XEvent x{};
    x.type = type;
    x.xkey.keycode = keycode;
    x.xkey.send_event = sent;
    x.xkey.time = ++time_ms_;
    EXPECT_FALSE(WindowSystem(x)) << "the window system's events stay out of the queue";
  }
  bool Sdl(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return filter_.Admit(event);
  }

  EventFilter filter_;
  SDL_SysWMmsg message_{};
  unsigned long time_ms_ = 1000;
};

TEST_F(EventFilterTest, TheRepeatsOfAHeldOverKeyAndTheirTextStayOut) {
  FocusWith({kReturn, 38});  // Return and the A key
  Key(KeyPress, kReturn);
  EXPECT_FALSE(Sdl(SDL_KEYDOWN));
  Key(KeyPress, 38);
  EXPECT_FALSE(Sdl(SDL_KEYDOWN));
  EXPECT_FALSE(Sdl(SDL_TEXTINPUT));
  Key(KeyRelease, kReturn, true);
  EXPECT_TRUE(Sdl(SDL_KEYUP));
  Key(KeyPress, kReturn);
  EXPECT_FALSE(Sdl(SDL_KEYDOWN));
}

TEST_F(EventFilterTest, AFreshPressAndItsTextComeThrough) {
  FocusWith({kReturn});
  Key(KeyPress, 38);
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
  EXPECT_TRUE(Sdl(SDL_TEXTINPUT));
  Key(KeyRelease, kReturn);
  EXPECT_TRUE(Sdl(SDL_KEYUP));
  Key(KeyPress, kReturn);
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
}

// What SDL sends without a window-system event of its own (a key an input method let through) is never
// taken for the held key's.
TEST_F(EventFilterTest, OnlyTheEventsMadeOfTheHeldPressAreDropped) {
  FocusWith({kReturn});
  Key(KeyPress, kReturn);
  EXPECT_TRUE(Sdl(SDL_MOUSEMOTION));
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
  Key(KeyPress, kReturn);
  EXPECT_FALSE(Sdl(SDL_KEYDOWN));
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
  EXPECT_TRUE(Sdl(SDL_TEXTINPUT));
}

// The launch without a window manager, as the X server reports it: Enter reached the window and launched;
// its release was only sent after the window had gone, so the server holds Return and repeats it. Mapped
// again under the pointer while the focus is on the root window, the window gets a repeat before SDL gives
// it the focus.
TEST_F(EventFilterTest, ARepeatThatComesThroughThePointerBeforeTheFocusStaysOut) {
  FocusWith({});
  Key(KeyPress, kReturn);
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
  Crossing(FocusOut, NotifyAncestor);  // the window went
  Crossing(LeaveNotify, NotifyAncestor);
  Key(KeyRelease, kReturn, true);
  EXPECT_TRUE(Sdl(SDL_KEYUP));
  Arrival(EnterNotify, NotifyAncestor, {kReturn});  // mapped again, under the pointer
  Key(KeyPress, kReturn);
  EXPECT_FALSE(Sdl(SDL_KEYDOWN));
  Crossing(FocusOut, NotifyPointer);  // the focus given to the window
  Arrival(FocusIn, NotifyAncestor, {kReturn});
  Key(KeyPress, kReturn);
  EXPECT_FALSE(Sdl(SDL_KEYDOWN));
  Key(KeyRelease, kReturn);
  EXPECT_TRUE(Sdl(SDL_KEYUP));
  Key(KeyPress, kReturn);
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
}

// Mapped under the pointer with the focus nowhere, the window gets no keys from the keyboard until its focus
// comes; a press a program sends it meanwhile is taken.
TEST_F(EventFilterTest, ThePointerComingInWithoutTheFocusMarksNothing) {
  FocusWith({});
  Crossing(FocusOut, NotifyNonlinear);
  Arrival(EnterNotify, NotifyAncestor, {kReturn}, false);
  Key(KeyPress, kReturn, true);
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
}

// A key pressed in the window keeps its repeats while the pointer goes out and comes back.
TEST_F(EventFilterTest, TheRepeatsOfAKeyPressedInTheFocusedWindowComeThroughAfterThePointerCameBack) {
  FocusWith({});
  Key(KeyPress, kReturn);
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
  Crossing(LeaveNotify, NotifyAncestor);
  Arrival(EnterNotify, NotifyAncestor, {kReturn});
  Key(KeyPress, kReturn);
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
}

// SDL gives a button event its own last idea of the pointer's place, which is old when the moves before the
// press were not reported; the filter gives it the place of the window system's press or release instead,
// and to the motion SDL may make first. Events that come of anything else keep their places.
TEST_F(EventFilterTest, APressOrReleaseTakesThePlaceOfItsOwnWindowSystemEvent) {
  const auto button = [this](int type, int x, int y) {
    XEvent press{};
    press.type = type;
    press.xbutton.x = x;
    press.xbutton.y = y;
    EXPECT_FALSE(WindowSystem(press));
  };
  const auto sdl_at = [this](Uint32 type, int stale_x, int stale_y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = stale_x;
      event.motion.y = stale_y;
    } else {
      event.button.x = stale_x;
      event.button.y = stale_y;
    }
    EXPECT_TRUE(filter_.Admit(event));
    return type == SDL_MOUSEMOTION ? std::pair{event.motion.x, event.motion.y}
                                   : std::pair{event.button.x, event.button.y};
  };
  button(ButtonPress, 300, 200);
  EXPECT_EQ(sdl_at(SDL_MOUSEMOTION, 10, 10), std::pair(300, 200)) << "SDL's motion before the press";
  EXPECT_EQ(sdl_at(SDL_MOUSEBUTTONDOWN, 10, 10), std::pair(300, 200)) << "the press";
  EXPECT_EQ(sdl_at(SDL_MOUSEMOTION, 11, 12), std::pair(11, 12)) << "a motion after the press";
  button(ButtonRelease, 400, 250);
  EXPECT_EQ(sdl_at(SDL_MOUSEBUTTONUP, 10, 10), std::pair(400, 250)) << "the release";
  button(ButtonPress, 50, 60);
  Key(KeyPress, 38);
  EXPECT_EQ(sdl_at(SDL_MOUSEBUTTONDOWN, 10, 10), std::pair(10, 10))
      << "a press SDL made without showing its source";
}

}  // namespace
}  // namespace tolvex

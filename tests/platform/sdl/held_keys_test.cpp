#include "platform/sdl/held_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/sdl/held_key_filter.h"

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
  held.FocusGained();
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
  held.FocusGained();
  held.KeyMap(KeysDown({kReturn}));
  held.Released(kReturn, KeyEventOrigin::kKeyboard, 500);
  EXPECT_EQ(held.Pressed(kReturn, 500), Press::kHeldOver);
  held.Released(kReturn, KeyEventOrigin::kKeyboard, 540);
  held.OtherEvent();
  EXPECT_EQ(held.Pressed(kReturn, 540), Press::kNew);
}

TEST(HeldKeysTest, OnlyTheKeyMapRightAfterTheFocusCounts) {
  struct Case {
    const char* what;
    bool focus_first;
    bool event_between;
    Press expected;
  };
  const Case cases[] = {
      {"right after the focus", true, false, Press::kHeldOver},
      {"the pointer entered, keys pressed in the window", false, false, Press::kNew},
      {"another event came between", true, true, Press::kNew},
  };
  for (const Case& c : cases) {
    HeldKeys held;
    if (c.focus_first) {
      held.FocusGained();
    }
    if (c.event_between) {
      held.OtherEvent();
    }
    held.KeyMap(KeysDown({kReturn}));
    EXPECT_EQ(held.Pressed(kReturn, 10), c.expected) << c.what;
  }
}

TEST(HeldKeysTest, ANewFocusForgetsWhatWasHeldBefore) {
  HeldKeys held;
  held.FocusGained();
  held.KeyMap(KeysDown({kReturn}));
  held.FocusGained();
  std::array<uint8_t, HeldKeys::kKeyMapBytes> junk = KeysDown({});
  junk[0] = 0xff;  // key codes 0-7 do not exist; servers leave noise there
  held.KeyMap(junk);
  EXPECT_EQ(held.Pressed(kReturn, 10), Press::kNew);
  for (uint8_t keycode = 0; keycode < 8; ++keycode) {
    EXPECT_EQ(held.Pressed(keycode, 10), Press::kNew) << int{keycode};
  }
}

// The filter in SDL's queue: the window-system event, then what SDL made of it.
class HeldKeyFilterTest : public ::testing::Test {
 protected:
  bool WindowSystem(const XEvent& x) {
    message_.subsystem = SDL_SYSWM_X11;
    message_.msg.x11.event = x;
    SDL_Event event{};
    event.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message_;
    return filter_.Admit(event);
  }
  void FocusWith(std::initializer_list<uint8_t> keycodes) {
    XEvent x{};
    x.type = FocusIn;
    WindowSystem(x);
    x = XEvent{};
    x.type = KeymapNotify;
    const auto map = KeysDown(keycodes);
    for (std::size_t i = 0; i < map.size(); ++i) {
      x.xkeymap.key_vector[i] = static_cast<char>(map[i]);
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

  HeldKeyFilter filter_;
  SDL_SysWMmsg message_{};
  unsigned long time_ms_ = 1000;
};

TEST_F(HeldKeyFilterTest, TheRepeatsOfAHeldOverKeyAndTheirTextStayOut) {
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

TEST_F(HeldKeyFilterTest, AFreshPressAndItsTextComeThrough) {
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
TEST_F(HeldKeyFilterTest, OnlyTheEventsMadeOfTheHeldPressAreDropped) {
  FocusWith({kReturn});
  Key(KeyPress, kReturn);
  EXPECT_TRUE(Sdl(SDL_MOUSEMOTION));
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
  Key(KeyPress, kReturn);
  EXPECT_FALSE(Sdl(SDL_KEYDOWN));
  EXPECT_TRUE(Sdl(SDL_KEYDOWN));
  EXPECT_TRUE(Sdl(SDL_TEXTINPUT));
}

}  // namespace
}  // namespace tolvex

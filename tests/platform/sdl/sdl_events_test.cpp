/*
 * Feeds hand-built SDL events one at a time to ApplyEvent and checks the outcome it returns
 * together with what it left in the mouse service and the key queue. The fixture's geometry,
 * mouse, queue and event state live through a whole test, so order matters: button bits add up,
 * and a key press influences the text event after it. Tests with independent key cases therefore
 * empty the queue before each one.
 */
#include "platform/sdl/sdl_events.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tolvex {
namespace {

SDL_Event Motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Button(Uint32 type, uint8_t button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// Leaves repeat at 0, a fresh press; a test of a held key sets it afterwards.
SDL_Event KeyDown(SDL_Keycode key, uint16_t modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The copy stops one byte short of the buffer and the event starts zeroed, so the text stays
  // terminated.
  std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
  return event;
}

SDL_Event Window(uint8_t what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// The window at 2x, and the mouse range the toolkit sets at start.
class ApplyEventTest : public testing::Test {
 protected:
  // Both ranges end one short of the last pixel of the 640 x 480 screen, so clamping shows even
  // for a point inside the window.
  ApplyEventTest() { mouse.SetHorizontalRange(0, 638), mouse.SetVerticalRange(0, 478); }

  EventOutcome Apply(const SDL_Event& event) { return ApplyEvent(event, geometry, mouse, keys, state); }

  WindowGeometry geometry{1280, 960, 1280, 960};
  MouseService mouse;
  KeyQueue keys;
  EventState state;
};

TEST_F(ApplyEventTest, PointerMovesToTheScreenPixelClampedToTheRange) {
  struct Case {
    int window_x, window_y;
    uint16_t x, y;
  };
  // At 2x a window point is halved and rounded down, then clamped: 201,101 gives 100,50; 1279,959
  // gives 639,479 and then 638,478; -40,5000 gives -20,2500 and then 0,478.
  const Case cases[] = {
      {201, 101, 100, 50}, {0, 0, 0, 0}, {1279, 959, 638, 478}, {-40, 5000, 0, 478}, {1277, 3, 638, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Apply(Motion(c.window_x, c.window_y)), EventOutcome::kInput);
    EXPECT_EQ(mouse.Read().x, c.x) << c.window_x << "," << c.window_y;
    EXPECT_EQ(mouse.Read().y, c.y) << c.window_x << "," << c.window_y;
  }
}

TEST_F(ApplyEventTest, ButtonsAreTheDriverBitsAndMoveThePointerToWhereTheyWentDown) {
  struct Step {
    Uint32 type;
    uint8_t button;
    uint8_t buttons_after;
  };
  // Left is 1, right 2 and middle 4, so the three held together read 7 and letting go of left
  // leaves 6. The X1 button has no bit, and a second release of middle leaves 0.
  const Step steps[] = {
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1},   {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 7}, {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 6},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 6},     {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 4},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0},   {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0},
  };
  int step_number = 0;
  for (const Step& step : steps) {
    // Each step has its own x, so a position left from the step before cannot pass: step 3 is at
    // 7,11, which is pixel 3,5.
    Apply(Button(step.type, step.button, 2 * step_number + 1, 11));
    EXPECT_EQ(mouse.Read().buttons, step.buttons_after) << "step " << step_number;
    if (step.button != SDL_BUTTON_X1) {
      EXPECT_EQ(mouse.Read().x, step_number) << "step " << step_number;
      EXPECT_EQ(mouse.Read().y, 5) << "step " << step_number;
    }
    ++step_number;
  }
}

// SDL's notch away from the user is up the list, towards the user down: the driver's counter counts
// down the list, and a flipped wheel (natural scrolling) is turned back first.
TEST_F(ApplyEventTest, WheelNotchesAddUpInTheCounterTowardsTheUser) {
  struct Case {
    const char* what;
    int y;
    uint32_t direction;
    int counter;
  };
  const Case cases[] = {
      {"away from the user", 1, SDL_MOUSEWHEEL_NORMAL, -1},
      {"three towards the user", -3, SDL_MOUSEWHEEL_NORMAL, 3},
      {"flipped", 2, SDL_MOUSEWHEEL_FLIPPED, 2},
      {"sideways only", 0, SDL_MOUSEWHEEL_NORMAL, 0},
  };
  for (const Case& c : cases) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = c.y;
    event.wheel.direction = c.direction;
    EXPECT_EQ(Apply(event), c.y == 0 ? EventOutcome::kIgnored : EventOutcome::kInput) << c.what;
    // The cases share one mouse, so taking the wheel has to empty the counter: otherwise the
    // second case would read 2, not 3.
    EXPECT_EQ(mouse.TakeWheel(), c.counter) << c.what;
  }
}

TEST_F(ApplyEventTest, ClosingTheWindowQueuesOneEscape) {
  EXPECT_EQ(Apply(Window(SDL_WINDOWEVENT_CLOSE)), EventOutcome::kInput);
  ASSERT_EQ(keys.Size(), 1u);
  EXPECT_EQ(keys.Pop(), (Keystroke{27, 1}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL follows the closing of its last window with a quit event; ignoring it keeps one close from
  // queueing two Escapes.
  EXPECT_EQ(Apply(quit), EventOutcome::kIgnored);
  EXPECT_FALSE(keys.Waiting());
}

TEST_F(ApplyEventTest, WindowChangesAskForARefresh) {
  for (const uint8_t what : {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN}) {
    EXPECT_EQ(Apply(Window(what)), EventOutcome::kWindowChanged) << int{what};
  }
  EXPECT_EQ(Apply(Window(SDL_WINDOWEVENT_FOCUS_GAINED)), EventOutcome::kIgnored);
}

// The switch takes a fresh press only; a held key's repeats and the keys alone stay ordinary keys.
TEST_F(ApplyEventTest, F11AndAltEnterSwitchFullScreenAndQueueNoKeystroke) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    uint16_t modifiers;
    uint8_t repeat;
    EventOutcome outcome;
  };
  // Right Alt+Enter has to be caught before the ordinary key conversion, since
  // KeystrokeForKeyPress gives Enter for it and a keystroke would be queued.
  const Case cases[] = {
      {"F11", SDLK_F11, KMOD_NONE, 0, EventOutcome::kToggleFullScreen},
      {"left Alt+Enter", SDLK_RETURN, KMOD_LALT, 0, EventOutcome::kToggleFullScreen},
      {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, 0, EventOutcome::kToggleFullScreen},
      {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_LALT, 0, EventOutcome::kToggleFullScreen},
      {"F11 held", SDLK_F11, KMOD_NONE, 1, EventOutcome::kIgnored},
      {"Alt+Enter held", SDLK_RETURN, KMOD_LALT, 1, EventOutcome::kIgnored},
      {"Enter", SDLK_RETURN, KMOD_NONE, 0, EventOutcome::kInput},
  };
  for (const Case& c : cases) {
    keys.Clear();
    SDL_Event press = KeyDown(c.key, c.modifiers);
    press.key.repeat = c.repeat;
    EXPECT_EQ(Apply(press), c.outcome) << c.what;
    EXPECT_EQ(keys.Waiting(), c.outcome == EventOutcome::kInput) << c.what;
  }
}

// Text follows the key press that typed it; the press's modifiers decide whether it is text at all.
TEST_F(ApplyEventTest, TextTypedWithCtrlOrLeftAltIsDropped) {
  struct Case {
    const char* what;
    uint16_t modifiers;
    bool text_kept;
  };
  const Case cases[] = {
      {"plain", KMOD_NONE, true},     {"Shift", KMOD_LSHIFT, true}, {"AltGr", KMOD_RALT, true},
      {"left Alt", KMOD_LALT, false}, {"Ctrl", KMOD_LCTRL, false},
  };
  for (const Case& c : cases) {
    keys.Clear();
    Apply(KeyDown(SDLK_x, c.modifiers));
    // Ctrl+X queues a keystroke of its own at the press, so only what the text adds after it is
    // counted.
    const std::size_t from_press = keys.Size();
    Apply(Text("x"));
    EXPECT_EQ(keys.Size() - from_press, c.text_kept ? 1u : 0u) << c.what;
  }
  keys.Clear();
  Apply(KeyDown(SDLK_x, KMOD_LCTRL));
  // This press comes without Ctrl and replaces the earlier modifiers, so the text after it is
  // kept. It queues nothing itself, which leaves two keystrokes: 24 for Ctrl+X, X being the 24th
  // letter, and the typed y.
  Apply(KeyDown(SDLK_y, KMOD_NONE));
  Apply(Text("y"));
  ASSERT_EQ(keys.Size(), 2u) << "Ctrl released before the next key";
  EXPECT_EQ(keys.Pop(), (Keystroke{24, 45, kShiftCtrl}));
  EXPECT_EQ(keys.Pop(), (Keystroke{'y', 21}));
}

}  // namespace
}  // namespace tolvex

#include "platform/sdl/sdl_machine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/devices/frame.h"
#include "platform/sdl/idle_wait.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_display.h"

namespace tolvex {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(VideoDriverAcceptable, OffscreenAndDummyOnlyWhenChosen) {
  struct Case {
    const char* driver;
    bool chosen;
    bool acceptable;
  };
  const Case cases[] = {
      {"x11", false, true},        {"wayland", false, true}, {"KMSDRM", false, true},
      {"offscreen", false, false}, {"dummy", false, false},  {"offscreen", true, true},
      {"dummy", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VideoDriverAcceptable(c.driver, c.chosen), c.acceptable) << c.driver << " chosen " << c.chosen;
  }
}

TEST(SdlMachineDisplay, NoDisplayMeansTheScreenDoesNotOpen) {
  if (std::filesystem::exists("/dev/dri")) {
    GTEST_SKIP() << "SDL could open this machine's console display directly";
  }
  ScopedEnvironment display("DISPLAY", nullptr);
  ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
  SdlMachine machine{MachineSetup{}};
  EXPECT_FALSE(machine.InitGraph());
  EXPECT_FALSE(machine.GraphicsOpen());
}

TEST(SdlMachineDisplay, AnUnreachableX11DisplayDoesNotOpen) {
  ScopedEnvironment display("DISPLAY", ":189.7");
  ScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
  SdlMachine machine{MachineSetup{}};
  EXPECT_FALSE(machine.InitGraph());
}

// The time this thread has spent ready to run but waiting for a processor (Linux keeps it per thread);
// zero where it cannot be read. On a loaded machine that wait can take longer than anything a test
// measures, and it is the machine's doing, not the window's.
std::chrono::nanoseconds ProcessorWait() {
  std::ifstream stat("/proc/thread-self/schedstat");
  long long running_ns = 0;
  long long waiting_ns = 0;
  if (!(stat >> running_ns >> waiting_ns)) {
    return std::chrono::nanoseconds{0};
  }
  return std::chrono::nanoseconds{waiting_ns};
}

// Wall time since a start, less the time the thread waited for a processor meanwhile.
class OwnTime {
 public:
  OwnTime() : start_(std::chrono::steady_clock::now()), waited_(ProcessorWait()) {}
  std::chrono::nanoseconds Elapsed() const {
    return std::chrono::steady_clock::now() - start_ - (ProcessorWait() - waited_);
  }

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::nanoseconds waited_;
};

// SDL's offscreen driver, chosen on purpose: a real window and renderer without a display, fed with events
// the way the window system would queue them.
class OffscreenMachineTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(machine.InitGraph()) << SDL_GetError(); }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void PushButton(Uint32 type, uint8_t button) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = 10;
    event.button.y = 10;
    Push(event);
  }
  static void PushKey(SDL_Keycode key, uint16_t modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    Push(event);
  }
  static void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    Push(event);
  }
  // Polls until the input so far is long past and the frame is shown, so a test starts from an idle
  // window: the first poll that waits for an event says so. A poll kept from the processor is not one
  // that waited. The loop reads the clock, as a program whose picture changes with the time does, so its
  // waits end by themselves.
  void Settle() {
    for (int i = 0; i < 100; ++i) {
      const OwnTime poll;
      machine.TimeOfDay();
      if (poll.Elapsed() >= std::chrono::milliseconds(kAttentiveWaitMs / 2)) {
        return;
      }
    }
  }

  ScopedEnvironment driver{"SDL_VIDEODRIVER", "offscreen"};
  SdlMachine machine{MachineSetup{}};
};

// How long a loop that waits for the window's answer goes on before it gives up: far past the answer on
// any machine, busy or not, and only reached when the answer never comes.
constexpr auto kPatience = std::chrono::seconds(10);

// A press and its release that arrive together stay apart by two polls and 30 ms, so whichever of the
// program's polls comes first, the mouse reading after the next one shows the button down, and it stays
// down long enough for a program that reads the mouse several times before acting on a press. On a busy
// machine the 30 ms may pass within the polls: then the button may read up once they have.
TEST_F(OffscreenMachineTest, APressAndItsReleaseArrivingTogetherAreBothSeen) {
  struct Case {
    const char* first_polls;  // m: a mouse read, k: a key test
    int down_by_polls;        // the first readings that show the button down however long the polls take
  };
  const Case cases[] = {
      {"mmmm", 2},
      {"kmkmkm", 1},
      {"mkmkmk", 1},
  };
  // SDL's own clock counts whole milliseconds and is not the one measured here: allow some slack.
  constexpr auto kHeldAtLeast = std::chrono::milliseconds(28);
  for (const Case& c : cases) {
    Settle();
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    const auto pressed_at = std::chrono::steady_clock::now();
    std::string readings;
    for (const char* poll = c.first_polls; *poll; ++poll) {
      if (*poll != 'm') {
        machine.KeyWaiting();
        continue;
      }
      const uint8_t buttons = machine.ReadMouse().buttons;
      const auto since = std::chrono::steady_clock::now() - pressed_at;
      readings += static_cast<char>('0' + buttons);
      if (buttons == 0) {
        EXPECT_GE(since, kHeldAtLeast) << c.first_polls << ": " << readings;
        EXPECT_GT(static_cast<int>(readings.size()), c.down_by_polls) << c.first_polls << ": " << readings;
      }
    }
    EXPECT_EQ(readings.find("01"), std::string::npos) << c.first_polls << ": one press, " << readings;
    EXPECT_EQ(readings[0], '1') << c.first_polls;
    while (machine.ReadMouse().buttons != 0 && std::chrono::steady_clock::now() - pressed_at < kPatience) {
    }
    EXPECT_GE(std::chrono::steady_clock::now() - pressed_at, kHeldAtLeast) << c.first_polls;
    EXPECT_EQ(machine.ReadMouse().buttons, 0) << c.first_polls;
  }
}

TEST_F(OffscreenMachineTest, TwoQuickClicksAreTwoPresses) {
  Settle();
  for (int i = 0; i < 2; ++i) {
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  }
  int presses = 0;
  uint8_t before = 0;
  const auto start = std::chrono::steady_clock::now();
  // Each change is held for 30 ms, so the four take about 120 ms; a loaded machine may need longer.
  while ((presses < 2 || before != 0) && std::chrono::steady_clock::now() - start < kPatience) {
    const uint8_t now = machine.ReadMouse().buttons;
    presses += (now & 1) != 0 && (before & 1) == 0;
    before = now;
  }
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(before, 0);
}

TEST_F(OffscreenMachineTest, KeysAndTextBecomeKeystrokesInOrder) {
  Settle();
  PushKey(SDLK_RETURN);
  PushKey(SDLK_a);
  PushText("a");
  PushKey(SDLK_c, KMOD_LCTRL);
  PushText("c");
  PushKey(SDLK_F10);
  PushText("\xC3\xA9");
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  const Keystroke expected[] = {{13, 28}, {'a', 30}, {3, 46}, {0, 68}, {0x82, 0}, {27, 1}};
  for (const Keystroke& key : expected) {
    ASSERT_TRUE(machine.KeyWaiting());
    const Keystroke got = machine.ReadKeystroke();
    EXPECT_EQ(got.character, key.character);
    EXPECT_EQ(got.scan, key.scan);
  }
  EXPECT_FALSE(machine.KeyWaiting());
}

TEST_F(OffscreenMachineTest, ADelayKeepsTakingInput) {
  Settle();
  PushKey(SDLK_ESCAPE);
  machine.Delay(20);
  EXPECT_TRUE(machine.Keys().Waiting());
}

TEST_F(OffscreenMachineTest, InputMeantForTheOtherProgramIsDropped) {
  Settle();
  PushKey(SDLK_ESCAPE);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  const uint64_t before = machine.PresentCount();
  machine.RunProgram("NOSUCH.EXE", "");
  EXPECT_FALSE(machine.KeyWaiting());
  EXPECT_EQ(machine.ReadMouse().buttons, 0);
  Settle();
  EXPECT_GT(machine.PresentCount(), before) << "the window is shown and drawn again";
}

TEST_F(OffscreenMachineTest, ADrawingThatStopsIsShownByTheNextPolls) {
  Settle();
  const uint64_t before = machine.PresentCount();
  machine.Screen().PutPixel(5, 5, 14);
  machine.ReadMouse();
  machine.KeyWaiting();
  EXPECT_GT(machine.PresentCount(), before);
  const uint64_t shown = machine.PresentCount();
  Settle();
  EXPECT_EQ(machine.PresentCount(), shown) << "nothing changed, nothing presented";
}

TEST_F(OffscreenMachineTest, AProgramThatKeepsDrawingIsPresentedAtAPace) {
  Settle();
  const uint64_t before = machine.PresentCount();
  const auto start = std::chrono::steady_clock::now();
  // At least 120 ms of drawing, and on until the third present: a loaded machine may take the program off
  // the processor for most of that time.
  const auto minimum = std::chrono::milliseconds(120);
  int colour = 0;
  for (auto drawn = std::chrono::steady_clock::duration{};
       (drawn < minimum || machine.PresentCount() - before < 3) && drawn < kPatience;
       drawn = std::chrono::steady_clock::now() - start) {
    machine.Screen().PutPixel(1, 1, static_cast<uint8_t>(++colour & 15));
    machine.ReadMouse();
  }
  const auto elapsed_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  const uint64_t presents = machine.PresentCount() - before;
  EXPECT_GE(presents, 3u) << "the window stays live while the program draws";
  EXPECT_LE(presents, static_cast<uint64_t>(elapsed_ms / 8 + 2)) << "over " << elapsed_ms << " ms";
}

TEST_F(OffscreenMachineTest, IdlePollsWaitForAnEvent) {
  Settle();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) {
    machine.TimeOfDay();
    machine.ReadMouse();
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}

// A loop that reads no clock shows nothing that changes with the time: once its last clock read is a few
// polls behind, an idle poll waits for the next event however long that takes, instead of waking again
// and again to find nothing (a limited wait would take some 40 polls for this one event).
TEST_F(OffscreenMachineTest, ALoopThatReadsNoClockWaitsForTheNextEvent) {
  Settle();
  constexpr auto kEventAfter = std::chrono::milliseconds(1500);
  std::thread later([&] {
    std::this_thread::sleep_for(kEventAfter);
    PushKey(SDLK_ESCAPE);
  });
  const auto start = std::chrono::steady_clock::now();
  int polls = 1;
  while (!machine.KeyWaiting() && std::chrono::steady_clock::now() - start < kPatience) {
    ++polls;
  }
  later.join();
  EXPECT_TRUE(machine.KeyWaiting());
  EXPECT_GE(std::chrono::steady_clock::now() - start, kEventAfter - std::chrono::milliseconds(5));
  EXPECT_LT(polls, 30);
}

// The polls in which the program answers input do not wait, or each would hold its answer up.
TEST_F(OffscreenMachineTest, PollsAfterInputDoNotWait) {
  Settle();
  PushKey(SDLK_a);
  const OwnTime polls;
  for (int i = 0; i < 8; ++i) {
    machine.ReadMouse();
  }
  EXPECT_LT(polls.Elapsed(), std::chrono::milliseconds(40));
}

// The machine's one window (each test makes its own machine, and the offscreen driver destroys the old one).
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 1000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) {
      return window;
    }
  }
  return nullptr;
}

// How many window pixels differ from the whole frame as it would be composed now, scaled as presented.
int WindowPixelsOffTheFrame(const Machine& machine) {
  SDL_Window* window = TheWindow();
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    return -1;
  }
  std::vector<uint32_t> frame(kFramePixels);
  ComposeFrame(machine.Screen(), machine.Colours(), machine.Mouse(), frame.data());
  const PictureRect picture = FitPicture(surface->w, surface->h);
  const int factor = picture.width / kScreenWidth;
  int off = 0;
  SDL_LockSurface(surface);
  for (int y = 0; y < picture.height; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(picture.y + y) * surface->pitch);
    for (int x = 0; x < picture.width; ++x) {
      off += (row[picture.x + x] & 0xffffff) != (frame[(y / factor) * kScreenWidth + x / factor] & 0xffffff);
    }
  }
  SDL_UnlockSurface(surface);
  return off;
}

// SDL's queue is read a number of events at a time; a poll goes on until it has read them all.
TEST_F(OffscreenMachineTest, APollAppliesMoreMotionsThanOneReadTakes) {
  Settle();
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  for (int i = 0; i < 100; ++i) {
    motion.motion.x = width / 2 + i;
    motion.motion.y = height / 2;
    Push(motion);
  }
  motion.motion.x = 0;
  motion.motion.y = 0;
  Push(motion);
  const MouseReading reading = machine.ReadMouse();
  EXPECT_EQ(reading.x, 0);
  EXPECT_EQ(reading.y, 0);
}

// A pointer move sends only the pointer's old and new cells; the window must end up as a whole present of
// the same moment would leave it: no trail where the pointer was, nothing missing where it is.
TEST_F(OffscreenMachineTest, PointerMovesLeaveTheWindowAsAWholePresentWould) {
  for (int x = 0; x < kScreenWidth; ++x) {
    machine.Screen().PutPixel(x, x % kScreenHeight, static_cast<uint8_t>(x & 15));
  }
  machine.ShowPointer();
  Settle();
  ASSERT_EQ(WindowPixelsOffTheFrame(machine), 0);
  const uint64_t raster_before = machine.Screen().Generation();
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  struct Step {
    const char* what;
    int window_x, window_y;
  };
  const Step steps[] = {
      {"a first move", width / 4, height / 4},
      {"a small step, the cells overlapping", width / 4 + 6, height / 4 + 3},
      {"a jump across the window", width * 3 / 4, height * 2 / 3},
      {"to the corner, the cell cut off", width - 1, height - 1},
  };
  for (const Step& step : steps) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = step.window_x;
    motion.motion.y = step.window_y;
    Push(motion);
    Settle();
    EXPECT_EQ(WindowPixelsOffTheFrame(machine), 0) << step.what;
  }
  machine.HidePointer();
  Settle();
  EXPECT_EQ(WindowPixelsOffTheFrame(machine), 0) << "hidden";
  EXPECT_EQ(machine.Screen().Generation(), raster_before) << "only the pointer changed";
}

// While the pointer moves the machine reads input in batches rather than waking for every motion; a press
// in the middle of the movement still reaches the program within one batch.
TEST_F(OffscreenMachineTest, APressWhileThePointerMovesIsSeenWithinOneBatch) {
  Settle();
  for (int step = 0; step < 5; ++step) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 20 + step;
    motion.motion.y = 20;
    Push(motion);
    machine.ReadMouse();
    machine.KeyWaiting();
  }
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  const auto pushed = std::chrono::steady_clock::now();
  const OwnTime seen;
  while (machine.ReadMouse().buttons == 0 &&
         std::chrono::steady_clock::now() - pushed < std::chrono::milliseconds(500)) {
  }
  EXPECT_EQ(machine.ReadMouse().buttons, kLeftButton);
  EXPECT_LT(seen.Elapsed(), std::chrono::milliseconds(40));
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  Settle();
}

TEST_F(OffscreenMachineTest, AClosedScreenIsNotPresentedUntilOpenedAgain) {
  Settle();
  machine.CloseGraph();
  const uint64_t before = machine.PresentCount();
  machine.Screen().PutPixel(3, 3, 12);
  machine.ReadMouse();
  machine.ReadMouse();
  machine.Delay(10);
  EXPECT_EQ(machine.PresentCount(), before);
  ASSERT_TRUE(machine.InitGraph());
  Settle();
  EXPECT_GT(machine.PresentCount(), before);
}

}  // namespace
}  // namespace tolvex

#include "tools/monkey/script_generator.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/devices/keyboard.h"
#include "tools/monkey/monkey_random.h"
#include "tools/monkey/screen_targets.h"

namespace tolvex {

namespace {

constexpr std::string_view kSeedPrefix = "# monkey seed ";

// The key names the replay tool knows, besides single printable characters.
constexpr std::array<std::string_view, 24> kNamedKeys = {
    "Enter",  "Escape", "Backspace", "Tab", "Up", "Down", "Left", "Right", "PgUp", "PgDn", "Home", "End",
    "Insert", "Delete", "F1",        "F2",  "F3", "F4",   "F5",   "F6",    "F7",   "F8",   "F9",   "F10",
};

// Texts a person would type into the launcher's fields: file names, titles, names too long for a field.
constexpr std::array<std::string_view, 10> kPlausibleTexts = {
    "GAME.ROM",
    "game.rom",
    "Knight Lore",
    "Konami",
    "PRN.TXT",
    "SOUND.LOG",
    "A very long title that no field can hold",
    "..",
    "C:\\ROMS\\",
    "*.ROM",
};

class Generator {
 public:
  Generator(uint64_t seed, int steps) : random_(seed), steps_(steps) {}

  std::string Run() {
    out_ = std::string(kSeedPrefix) + std::to_string(seed_of_header_) + ", " + std::to_string(steps_) +
           " steps\n";
    while (lines_ < steps_) {
      Unit();
    }
    if (random_.Chance(60)) {
      Ending();
    }
    return out_;
  }
  void SetHeaderSeed(uint64_t seed) { seed_of_header_ = seed; }

 private:
  enum Kind {
    kTargetClick,
    kAnyClick,
    kDoubleClick,
    kRightClick,
    kMiddleClick,
    kDrag,
    kMove,
    kKey,
    kPrintableKey,
    kTypeBytes,
    kTypePlausible,
    kWait,
    kTime,
    kSelectorPick,
  };

  void Unit() {
    static const std::vector<int> weights = {32, 6, 5, 4, 1, 8, 4, 12, 4, 6, 4, 9, 1, 5};
    switch (static_cast<Kind>(random_.Weighted(weights))) {
      case kTargetClick: {
        const auto [x, y] = PointIn(Target());
        Line("click " + Coordinates(x, y));
        break;
      }
      case kAnyClick: {
        const auto [x, y] = AnyPoint();
        Line("click " + Coordinates(x, y));
        break;
      }
      case kDoubleClick: {
        const auto [x, y] = PointIn(Target());
        Line("click " + Coordinates(x, y));
        Line("click " + Coordinates(x + random_.Between(-1, 1), y + random_.Between(-1, 1)));
        break;
      }
      case kRightClick:
        ButtonClick("right");
        break;
      case kMiddleClick:
        ButtonClick("middle");
        break;
      case kDrag:
        Drag();
        break;
      case kMove: {
        const auto [x, y] = random_.Chance(50) ? PointIn(Target()) : AnyPoint();
        Line("move " + Coordinates(x, y));
        break;
      }
      case kKey: {
        // Escape is the exit button's hotkey and Enter then answers "Yes": Escape comes up a quarter as
        // often as the other keys, so that most runs get to their script's end.
        std::string_view name = kNamedKeys[random_.Below(kNamedKeys.size())];
        if (name == "Escape" && !random_.Chance(25)) {
          name = kNamedKeys[random_.Below(kNamedKeys.size())];
        }
        Line("key " + std::string(name));
        break;
      }
      case kPrintableKey:
        Line("key " + std::string(1, static_cast<char>(random_.Between(33, 126))));
        break;
      case kTypeBytes:
        Line("type " + AnyBytes());
        break;
      case kTypePlausible:
        Line("type " + std::string(kPlausibleTexts[random_.Below(kPlausibleTexts.size())]));
        break;
      case kWait:
        Wait();
        break;
      case kTime:
        Time();
        break;
      case kSelectorPick:
        SelectorPick();
        break;
    }
  }

  const ScreenTarget& Target() {
    const std::vector<ScreenTarget>& targets = MonkeyTargets();
    std::vector<int> weights;
    weights.reserve(targets.size());
    for (const ScreenTarget& t : targets) {
      weights.push_back(t.weight);
    }
    return targets[random_.Weighted(weights)];
  }

  std::pair<int, int> PointIn(const ScreenTarget& t) {
    return {random_.Between(t.x1, t.x2), random_.Between(t.y1, t.y2)};
  }

  // Mostly on the screen, now and then past its edges, where the mouse service clamps the pointer.
  std::pair<int, int> AnyPoint() {
    if (random_.Chance(5)) {
      return {random_.Between(-2000, 2000), random_.Between(-2000, 2000)};
    }
    return {random_.Between(0, 639), random_.Between(0, 479)};
  }

  static std::string Coordinates(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

  void ButtonClick(std::string_view button) {
    if (random_.Chance(70)) {
      const auto [x, y] = random_.Chance(70) ? PointIn(Target()) : AnyPoint();
      Line("move " + Coordinates(x, y));
    }
    Line("press " + std::string(button));
    if (random_.Chance(30)) {
      Line("wait " + std::to_string(random_.Between(0, 300)));
    }
    Line("release " + std::string(button));
  }

  // Press, a few moves, release; the press mostly on a slider, whose thumb then follows along its axis.
  void Drag() {
    const std::vector<ScreenTarget>& targets = MonkeyTargets();
    std::vector<const ScreenTarget*> sliders;
    for (const ScreenTarget& t : targets) {
      if (t.slider) {
        sliders.push_back(&t);
      }
    }
    const ScreenTarget& start = random_.Chance(70) ? *sliders[random_.Below(sliders.size())] : Target();
    auto [x, y] = PointIn(start);
    const bool vertical = start.y2 - start.y1 > start.x2 - start.x1;
    Line("move " + Coordinates(x, y));
    Line("press");
    const int moves = random_.Between(1, 6);
    for (int i = 0; i < moves; ++i) {
      if (random_.Chance(15)) {
        std::tie(x, y) = AnyPoint();
      } else if (vertical) {
        y += random_.Between(-120, 120);
      } else {
        x += random_.Between(-120, 120);
      }
      Line("move " + Coordinates(x, y));
      if (random_.Chance(20)) {
        Line("wait " + std::to_string(random_.Between(0, 200)));
      }
    }
    Line("release");
  }

  // Most scripts end by leaving the launcher, so that its files are written as its screen shows them last:
  // Escape closes a dialog (or opens the quit box, and then answers it "No!"), then Exit and "Yes".
  void Ending() {
    out_ += "# the end: out of any dialog, then Exit and \"Yes\"\n";
    for (int i = 0; i < 3; ++i) {
      out_ += "key Escape\nwait 300\n";
    }
    out_ += "click 172 331\nwait 300\nclick 220 281\nwait 300\n";
  }

  // What a person does in an open file selector: a row and Ok, a double click on a row, or a right click
  // that enters a directory. Aimed clicks alone seldom fall into such a pair.
  void SelectorPick() {
    const int x = random_.Between(184, 370);
    // The launcher's image folders hold a dozen entries or so: most picks go to the upper rows.
    const int y = 142 + 9 * random_.Between(0, random_.Chance(70) ? 11 : 24) + random_.Between(0, 8);
    const int kind = random_.Between(0, 9);
    if (kind < 5) {
      Line("click " + Coordinates(x, y));
      Line("click " + Coordinates(random_.Between(186, 240), random_.Between(416, 426)));
    } else if (kind < 8) {
      Line("click " + Coordinates(x, y));
      Line("click " + Coordinates(x, y));
    } else {
      Line("move " + Coordinates(x, y));
      Line("press right");
      Line("release right");
    }
  }

  // Any bytes but NUL and the line feed; a carriage return never last, where it would read as a line end.
  // Escape is drawn a tenth as often as the others, for the same reason as the Escape key.
  std::string AnyBytes() {
    const int length = random_.Chance(10) ? random_.Between(40, 300) : random_.Between(1, 20);
    std::string text;
    for (int i = 0; i < length; ++i) {
      char c = 0;
      do {
        c = static_cast<char>(random_.Between(1, 255));
      } while (c == '\n' || (c == static_cast<char>(kCharEscape) && !random_.Chance(10)));
      text.push_back(c);
    }
    if (text.back() == '\r') {
      text.back() = 'x';
    }
    return text;
  }

  void Wait() {
    const int kind = random_.Between(0, 9);
    int ms = 0;
    if (kind == 0) {
      ms = 0;  // the next step at the same poll
    } else if (kind <= 6) {
      ms = random_.Between(1, 300);
    } else if (kind <= 8) {
      ms = random_.Between(300, 1500);  // past the double-click time, long enough for the cursor to blink
    } else {
      ms = random_.Between(1500, 20000);
    }
    Line("wait " + std::to_string(ms));
  }

  // Now and then the clock is set, near midnight too, where the time of day starts again at 0.
  void Time() {
    char text[16];
    const bool near_midnight = random_.Chance(50);
    const int hours = near_midnight ? 23 : random_.Between(0, 23);
    const int minutes = near_midnight ? 59 : random_.Between(0, 59);
    const int seconds = near_midnight ? random_.Between(58, 59) : random_.Between(0, 59);
    const int hundredths = random_.Between(0, 99);
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", hours, minutes, seconds, hundredths);
    Line("time " + std::string(text));
  }

  void Line(const std::string& line) {
    out_ += line;
    out_ += '\n';
    ++lines_;
  }

  MonkeyRandom random_;
  int steps_;
  int lines_ = 0;
  uint64_t seed_of_header_ = 0;
  std::string out_;
};

}  // namespace

std::string GenerateMonkeyScript(uint64_t seed, int steps) {
  Generator generator(seed, steps);
  generator.SetHeaderSeed(seed);
  return generator.Run();
}

std::optional<uint64_t> MonkeyScriptSeed(const std::string& script) {
  if (!script.starts_with(kSeedPrefix)) {
    return std::nullopt;
  }
  const char* first = script.data() + kSeedPrefix.size();
  uint64_t seed = 0;
  if (std::from_chars(first, script.data() + script.size(), seed).ec != std::errc()) {
    return std::nullopt;
  }
  return seed;
}

}  // namespace tolvex

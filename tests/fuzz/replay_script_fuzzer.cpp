// Any bytes as a replay script. Besides not crashing: a script that parses, written out again step by
// step, parses to the very same steps; and a monkey script, from a seed taken from the bytes, always parses.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>

#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_service.h"
#include "tools/monkey/script_generator.h"
#include "tools/replay/script.h"

using namespace tolvex;

namespace {

// Feeds raw bytes to ParseScript and stops the process through PropertyBroken as soon as a
// property fails. An accepted script goes through Format, which turns its steps back into text,
// and ParseScript reads that text again. SameSteps then compares the two results, so a difference
// in either the parser or Format shows up here. A rejected script only has to name a line of 1 or
// more. The monkey script check runs whether or not the bytes parsed.
[[noreturn]] void PropertyBroken(const char* what) {
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

// Format looks a keystroke up by trying these names in turn. A key it needs by name but that is
// not listed gets no line, and the reparsed script then has a step too few.
constexpr const char* kKeyNames[] = {
    "Enter",  "Escape", "Backspace", "Tab", "Up", "Down", "Left", "Right", "PgUp", "PgDn", "Home", "End",
    "Insert", "Delete", "F1",        "F2",  "F3", "F4",   "F5",   "F6",    "F7",   "F8",   "F9",   "F10"};

const char* ButtonName(uint8_t buttons) {
  return buttons == kRightButton ? "right" : buttons == kMiddleButton ? "middle" : "left";
}

// A gap as wait lines: one wait holds at most 4294967295 ms, and waits in a row add up.
void Waits(std::string& out, uint64_t gap_ms) {
  if (gap_ms == kDefaultStepGapMs) {
    return;
  }
  // The body runs once even for a gap of 0, since leaving the line out would stand for the default
  // gap. A gap of 5000000000 ms becomes "wait 4294967295" and "wait 705032705".
  do {
    const uint64_t part = gap_ms > 4294967295u ? 4294967295u : gap_ms;
    out += "wait " + std::to_string(part) + "\n";
    gap_ms -= part;
  } while (gap_ms > 0);
}

// The line of text; the parser takes one CR off a line's end, so a text ending in CR gets one more.
void Line(std::string& out, const std::string& line) {
  out += line;
  if (!line.empty() && line.back() == '\r') {
    out += '\r';
  }
  out += '\n';
}

std::string Format(const Script& script) {
  std::string out;
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    const Step& step = script.steps[i];
    Waits(out, step.gap_before_ms);
    switch (step.kind) {
      case StepKind::kMove:
        Line(out, "move " + std::to_string(step.x) + " " + std::to_string(step.y));
        break;
      case StepKind::kPress:
        Line(out, std::string("press ") + ButtonName(step.buttons));
        break;
      case StepKind::kRelease:
        Line(out, std::string("release ") + ButtonName(step.buttons));
        break;
      case StepKind::kMoveAndPress:
        // A click's second half, its release, comes with it.
        Line(out, "click " + std::to_string(step.x) + " " + std::to_string(step.y));
        // Skipping the release also skips its own gap, so the round trip holds only if parsing the
        // click line gives the release that same gap.
        ++i;
        break;
      case StepKind::kKeys:
        if (step.keys.size() == 1 && step.keys[0].shifts == kShiftCtrl) {
          // Control characters count from 1 for A, so character 3 gives 'A' + 3 - 1, which is
          // "Ctrl+C".
          Line(out, std::string("key Ctrl+") + static_cast<char>('A' + step.keys[0].character - 1));
        } else if (step.keys.size() == 1 && step.keys[0].shifts == kShiftLeft) {
          for (const char* name : kKeyNames) {
            if (KeystrokeForName(std::string("Shift+") + name) == step.keys[0]) {
              Line(out, std::string("key Shift+") + name);
            }
          }
        } else if (step.keys.size() == 1 && step.keys[0].character == 0) {
          for (const char* name : kKeyNames) {
            if (KeystrokeForName(name) == step.keys[0]) {
              Line(out, std::string("key ") + name);
            }
          }
        } else {
          std::string text = "type ";
          for (const Keystroke& key : step.keys) {
            text.push_back(static_cast<char>(key.character));
          }
          Line(out, text);
        }
        break;
      case StepKind::kSetTime: {
        char time[32];
        const uint64_t ms = step.time_ms;
        // Time is written in hundredths: 3723450 ms gives "time 01:02:03.45". Milliseconds below
        // ten are dropped, so only multiples of 10 survive the round trip.
        std::snprintf(time, sizeof time, "time %02u:%02u:%02u.%02u", static_cast<unsigned>(ms / 3600000),
                      static_cast<unsigned>(ms / 60000 % 60), static_cast<unsigned>(ms / 1000 % 60),
                      static_cast<unsigned>(ms % 1000 / 10));
        Line(out, time);
        break;
      }
      case StepKind::kShot:
        Line(out, "shot " + step.file);
        break;
      case StepKind::kDrop:
        Line(out, "drop " + std::to_string(step.x) + " " + std::to_string(step.y) + " " + step.file);
        break;
      case StepKind::kWheel:
        Line(out, "wheel " + std::to_string(step.notches));
        break;
      case StepKind::kClipboard:
        Line(out, "clipboard " + step.text);
        break;
      case StepKind::kPrimary:
        Line(out, "primary " + step.text);
        break;
    }
  }
  // Waits after the last step belong to no step, so they are written from the script's end gap.
  Waits(out, script.end_gap_ms);
  return out;
}

// Line numbers are left out of the comparison, because rewriting can move a step to another line.
// The sizes are compared first, which keeps the index into b in range.
bool SameSteps(const Script& a, const Script& b) {
  if (a.steps.size() != b.steps.size() || a.end_gap_ms != b.end_gap_ms) {
    return false;
  }
  for (std::size_t i = 0; i < a.steps.size(); ++i) {
    const Step& x = a.steps[i];
    const Step& y = b.steps[i];
    if (x.kind != y.kind || x.gap_before_ms != y.gap_before_ms || x.x != y.x || x.y != y.y ||
        x.buttons != y.buttons || x.keys != y.keys || x.time_ms != y.time_ms || x.file != y.file ||
        x.notches != y.notches || x.text != y.text) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseScript(text);
  if (const Script* script = std::get_if<Script>(&parsed)) {
    int last_line = 0;
    for (const Step& step : script->steps) {
      // Equal line numbers pass, as one click line yields both a press and a release.
      if (step.line < last_line || step.line < 1) {
        PropertyBroken("a step's line number goes back");
      }
      last_line = step.line;
      if (step.kind == StepKind::kKeys && step.keys.empty()) {
        PropertyBroken("a keys step without a key");
      }
    }
    const auto again = ParseScript(Format(*script));
    const Script* reparsed = std::get_if<Script>(&again);
    if (!reparsed) {
      PropertyBroken("a parsed script, written out again, does not parse");
    }
    if (!SameSteps(*script, *reparsed)) {
      PropertyBroken("a parsed script, written out again, parses to other steps");
    }
  } else if (std::get<ScriptError>(parsed).line < 1) {
    PropertyBroken("a bad script names no line");
  }

  // Eight bytes make the seed and the ninth, reduced to 0 to 63, is the second argument; shorter
  // inputs skip this check.
  if (size >= 9) {
    uint64_t seed = 0;
    std::memcpy(&seed, data, sizeof seed);
    if (!std::holds_alternative<Script>(ParseScript(GenerateMonkeyScript(seed, data[8] % 64)))) {
      PropertyBroken("a monkey script does not parse");
    }
  }
  return 0;
}

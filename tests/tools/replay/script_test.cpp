/*
 * Runs ParseScript over tables of short scripts and compares what comes out. For good scripts,
 * MustParse unwraps the result and Describe writes each step as one line of text, so that the
 * step's kind, values, gap and source line are checked by a single string comparison. For bad
 * scripts, the line number and the exact message of the error are compared. The tables thus also
 * pin down the script language: its quoting of blanks and #, its number ranges and its key names.
 */
#include "tools/replay/script.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace tolvex {
namespace {

// A script that fails to parse is recorded as a failure without ending the test, and an empty
// Script stands in for it. The caller's loop therefore goes on to the other cases, though the same
// case may then fail its comparisons too.
Script MustParse(const std::string& text) {
  std::variant<Script, ScriptError> parsed = ParseScript(text);
  if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message << "\nin script:\n" << text;
    return Script{};
  }
  return std::get<Script>(std::move(parsed));
}

// What a step amounts to, in one comparable line.
std::string Describe(const Step& step) {
  std::string text =
      "line " + std::to_string(step.line) + " gap " + std::to_string(step.gap_before_ms) + ": ";
  // Each kind prints just the fields it uses, so the expected lines say nothing of the others.
  // File names and texts stand in brackets to make blanks at their ends visible, as in "primary [
  // x]".
  switch (step.kind) {
    case StepKind::kMove:
      return text + "move " + std::to_string(step.x) + " " + std::to_string(step.y);
    case StepKind::kMoveAndPress:
      return text + "move " + std::to_string(step.x) + " " + std::to_string(step.y) + " and press " +
             std::to_string(step.buttons);
    case StepKind::kPress:
      return text + "press " + std::to_string(step.buttons);
    case StepKind::kRelease:
      return text + "release " + std::to_string(step.buttons);
    case StepKind::kKeys:
      text += "keys";
      for (const Keystroke& key : step.keys) {
        text += " " + std::to_string(key.character) + "/" + std::to_string(key.scan);
        // Shift shows as +2 and Ctrl as +4; a key without either gets no suffix, which keeps the
        // many plain keys short.
        if (key.shifts != 0) {
          text += "+" + std::to_string(key.shifts);
        }
      }
      return text;
    case StepKind::kSetTime:
      return text + "time " + std::to_string(step.time_ms);
    case StepKind::kShot:
      return text + "shot [" + step.file + "]";
    case StepKind::kDrop:
      return text + "drop " + std::to_string(step.x) + " " + std::to_string(step.y) + " [" + step.file + "]";
    case StepKind::kWheel:
      return text + "wheel " + std::to_string(step.notches);
    case StepKind::kClipboard:
      return text + "clipboard [" + step.text + "]";
    case StepKind::kPrimary:
      return text + "primary [" + step.text + "]";
  }
  // Reached only by a kind that the switch doesn't handle. The "?" matches no expected line, so a
  // new kind shows up as a failed comparison until it gets a case above.
  return text + "?";
}

TEST(ParseScript, StepsComeOutInOrderWithTheirGapsAndLines) {
  struct Case {
    std::string script;
    std::vector<std::string> steps;
    // The wait left over after the last step. Cases that don't name it expect the default, even
    // for an empty script; a closing "wait 1000" replaces that default instead of adding to it.
    uint64_t end_gap_ms = kDefaultStepGapMs;
  };
  // Times are in milliseconds: 12:34:56.78 is 12 * 3600000 + 34 * 60000 + 56 * 1000 + 780 =
  // 45296780. Keys read as character/scan code, so a and A share scan code 30, and a character
  // that no key gives directly has 0. Ctrl turns a letter into its control character, 22 for V and
  // 1 for a, in either case. A # opens a comment only after a blank, which is why a#b.png stays
  // whole.
  const Case cases[] = {
      {"", {}},
      {"# only a comment\n\n   \n\t# indented comment\n", {}},
      {"move 10 20", {"line 1 gap 20: move 10 20"}},
      {"move -5 70000\n", {"line 1 gap 20: move -5 70000"}},
      {"  move\t3   4  \n", {"line 1 gap 20: move 3 4"}},
      {"move 1 2 # to the corner\n", {"line 1 gap 20: move 1 2"}},
      {"move 1 2\r\nmove 3 4\r\n", {"line 1 gap 20: move 1 2", "line 2 gap 20: move 3 4"}},
      {"press\nrelease\n", {"line 1 gap 20: press 1", "line 2 gap 20: release 1"}},
      {"press right\npress middle\nrelease left\n",
       {"line 1 gap 20: press 2", "line 2 gap 20: press 4", "line 3 gap 20: release 1"}},
      // A click is two steps in time: move and press together, the release one ordinary gap later.
      {"click 100 200\n", {"line 1 gap 20: move 100 200 and press 1", "line 1 gap 20: release 1"}},
      {"wait 500\nclick 1 1\n", {"line 2 gap 500: move 1 1 and press 1", "line 2 gap 20: release 1"}},
      // Waits are not steps: they set the gap before the next one, and add up when they follow each other.
      {"move 1 1\n# pause\nwait 300\n\nmove 2 2\n", {"line 1 gap 20: move 1 1", "line 5 gap 300: move 2 2"}},
      {"wait 100\nwait 250\nmove 0 0\n", {"line 3 gap 350: move 0 0"}},
      {"wait 0\nmove 0 0\n", {"line 2 gap 0: move 0 0"}},
      {"move 0 0\nwait 1000\n", {"line 1 gap 20: move 0 0"}, 1000},
      {"wait 40\n", {}, 40},
      {"key Enter\nkey F10\nkey Up\n",
       {"line 1 gap 20: keys 13/28", "line 2 gap 20: keys 0/68", "line 3 gap 20: keys 0/72"}},
      {"key a\nkey A\nkey #\nkey # # a comment after the key\n",
       {"line 1 gap 20: keys 97/30", "line 2 gap 20: keys 65/30", "line 3 gap 20: keys 35/4",
        "line 4 gap 20: keys 35/4"}},
      // The text is the rest of the line after one blank: further blanks and # are typed too.
      {"type ab\n", {"line 1 gap 20: keys 97/30 98/48"}},
      {"type  a#b \n", {"line 1 gap 20: keys 32/57 97/30 35/4 98/48 32/57"}},
      {"type \xE9\n", {"line 1 gap 20: keys 233/0"}},
      {"time 00:00:00.00\ntime 23:59:59.99\n", {"line 1 gap 20: time 0", "line 2 gap 20: time 86399990"}},
      {"time 12:34:56.78\n", {"line 1 gap 20: time 45296780"}},
      {"shot screens/main.png\nshot a#b.png # comment\n",
       {"line 1 gap 20: shot [screens/main.png]", "line 2 gap 20: shot [a#b.png]"}},
      {"drop 400 380 roms/GAME.ROM # the second ROM\n", {"line 1 gap 20: drop 400 380 [roms/GAME.ROM]"}},
      {"wheel 2\nwheel -1\n", {"line 1 gap 20: wheel 2", "line 2 gap 20: wheel -1"}},
      {"key Shift+Insert\nkey Ctrl+V\nkey Ctrl+a\n",
       {"line 1 gap 20: keys 0/82+2", "line 2 gap 20: keys 22/47+4", "line 3 gap 20: keys 1/30+4"}},
      // Desktop text is UTF-8: typed as code page 437 bytes (what the code page lacks types nothing), and
      // put on the clipboard or the primary selection as it is, the rest of the line after one blank.
      {"text \xC3\xA9t\xC3\xA9 \xE2\x82\xAC#\n", {"line 1 gap 20: keys 130/0 116/20 130/0 32/57 35/4"}},
      {"clipboard Caf\xC3\xA9 # kept\nprimary\nprimary  x\n",
       {"line 1 gap 20: clipboard [Caf\xC3\xA9 # kept]", "line 2 gap 20: primary []",
        "line 3 gap 20: primary [ x]"}},
  };
  for (const Case& c : cases) {
    // Names the script in any failure of this round, including one recorded inside MustParse.
    SCOPED_TRACE("script: [" + c.script + "]");
    const Script script = MustParse(c.script);
    std::vector<std::string> steps;
    for (const Step& step : script.steps) {
      // Comparing text lets a failure print both lists in readable form.
      steps.push_back(Describe(step));
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(script.end_gap_ms, c.end_gap_ms);
  }
}

TEST(ParseScript, ABadLineIsNamedByItsNumber) {
  struct Case {
    std::string script;
    int line;
    std::string message;
  };
  // The NUL case passes its length of 9, because a string built from the bare literal would end at
  // the NUL and leave the valid "type a". For waits, 4294967296 is 2 to the 32nd, the first value
  // past 32 bits. Signs depend on the step: move takes -5, wait refuses -1, and a leading + is
  // refused by move. Words must match whole and in case, hence "typex" and "Move".
  const Case cases[] = {
      {"jump 1 2\n", 1, "unknown step \"jump\""},
      {"# fine\nmove 1 2\nMove 1 2\n", 3, "unknown step \"Move\""},
      {"typex\n", 1, "unknown step \"typex\""},
      {"move 1\n", 1, "usage: move X Y"},
      {"move 1 2 3\n", 1, "usage: move X Y"},
      {"click 1 x\n", 1, "bad number \"x\""},
      {"click 1 2x\n", 1, "bad number \"2x\""},
      {"move +1 2\n", 1, "bad number \"+1\""},
      {"move 99999999999 2\n", 1, "bad number \"99999999999\""},
      {"wait\n", 1, "usage: wait MS"},
      {"wait -1\n", 1, "bad number \"-1\""},
      {"wait 1.5\n", 1, "bad number \"1.5\""},
      {"wait 4294967296\n", 1, "bad number \"4294967296\""},
      {"press up\n", 1, "unknown button \"up\" (left, right or middle)"},
      {"release left right\n", 1, "usage: release [left|right|middle]"},
      {"key\n", 1, "usage: key NAME"},
      {"key Return\n", 1, "unknown key \"Return\""},
      {"key enter\n", 1, "unknown key \"enter\""},
      {"key F11\n", 1, "unknown key \"F11\""},
      {"key a b\n", 1, "usage: key NAME"},
      {"type\n", 1, "usage: type TEXT"},
      {"text \n", 1, "usage: text TEXT"},
      {"text \xE2\x82\xAC\n", 1, "text: none of it can be typed (code page 437 lacks it)"},
      {"wheel\n", 1, "usage: wheel N"},
      {"wheel up\n", 1, "bad number \"up\""},
      {"key Shift+a\n", 1, "unknown key \"Shift+a\""},
      {"key Ctrl+1\n", 1, "unknown key \"Ctrl+1\""},
      {"type \n", 1, "usage: type TEXT"},
      {std::string("type a\0b\n", 9), 1, "type: a NUL byte can't be typed"},
      {"time 12:00\n", 1, "bad time \"12:00\" (HH:MM:SS.hh)"},
      {"time 24:00:00.00\n", 1, "bad time \"24:00:00.00\" (HH:MM:SS.hh)"},
      {"time 12:60:00.00\n", 1, "bad time \"12:60:00.00\" (HH:MM:SS.hh)"},
      {"time 12:00:00:00\n", 1, "bad time \"12:00:00:00\" (HH:MM:SS.hh)"},
      {"time 1a:00:00.00\n", 1, "bad time \"1a:00:00.00\" (HH:MM:SS.hh)"},
      {"shot\n", 1, "usage: shot FILE.png"},
      {"shot a.png b.png\n", 1, "usage: shot FILE.png"},
      {"drop 1 2\n", 1, "usage: drop X Y PATH"},
      {"drop 1 2 a b\n", 1, "usage: drop X Y PATH"},
      {"drop x 2 a.rom\n", 1, "bad number \"x\""},
      // The first bad line is the one named, even with more after it.
      {"move 1 2\nwait x\njump\n", 2, "bad number \"x\""},
      {"\r\n\r\njump\r\n", 3, "unknown step \"jump\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("script: [" + c.script + "]");
    const std::variant<Script, ScriptError> parsed = ParseScript(c.script);
    const ScriptError* error = std::get_if<ScriptError>(&parsed);
    // A script that parses after all gives a null pointer here. The assertion must come before the
    // comparisons, which read through it, and it ends the test, so the cases after this one don't
    // run.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, c.line);
    EXPECT_EQ(error->message, c.message);
  }
}

}  // namespace
}  // namespace tolvex

/*
 * Turns script text into a list of timed steps, or into the first error with its line number.
 * ParseScript cuts the text into lines and ParseLine picks a branch by the first word; helpers
 * throw BadLine, which ParseScript catches and turns into a ScriptError. ScriptBuilder gathers the
 * steps and holds any wait until the step that follows it, so a wait is never a step itself. The
 * verbs that carry free text skip the word splitter, which would drop their blanks and cut them at
 * a #.
 */
#include "tools/replay/script.h"

#include <array>
#include <charconv>
#include <optional>

#include "platform/devices/mouse_service.h"

namespace tolvex {

namespace {

// A line that can't be understood; ParseScript adds the line number.
struct BadLine {
  std::string message;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string Quoted(std::string_view word) {
  std::string quoted;
  quoted.reserve(word.size() + 2);
  quoted += '"';
  quoted += word;
  quoted += '"';
  return quoted;
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) {
    ++start;
  }
  return text.substr(start);
}

// The words of a line up to a comment: a word that starts with # ends the line. The first few words may be
// taken literally, so that `key #` names the # key.
std::vector<std::string_view> SplitWords(std::string_view text, std::size_t literal_words) {
  // With literal_words 1, the arguments "# # note" give one word: the first # is kept because
  // words is still empty, and the second starts the comment. A # inside a word, as in a#b, is
  // ordinary.
  std::vector<std::string_view> words;
  for (text = SkipBlanks(text); !text.empty(); text = SkipBlanks(text)) {
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) {
      ++end;
    }
    const std::string_view word = text.substr(0, end);
    if (word[0] == '#' && words.size() >= literal_words) {
      break;
    }
    words.push_back(word);
    text = text.substr(end);
  }
  return words;
}

// The whole word must be a decimal number that fits the type. "12px" fails because end stops at
// the p, and "+5" fails because from_chars takes no plus sign. "-3" is good for int but not for
// uint32_t.
template <typename Number>
Number ParseNumber(std::string_view word) {
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) {
    throw BadLine{"bad number " + Quoted(word)};
  }
  return value;
}

// HH:MM:SS.hh, two digits each, as the DOS TIME command shows it.
uint64_t ParseTimeOfDay(std::string_view word) {
  const BadLine bad{"bad time " + Quoted(word) + " (HH:MM:SS.hh)"};
  // The fixed length and separators put the digit pairs at offsets 0, 3, 6 and 9, which is the 3 *
  // k below.
  if (word.size() != 11 || word[2] != ':' || word[5] != ':' || word[8] != '.') {
    throw bad;
  }
  std::array<int, 4> fields{};
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const char high = word[3 * k];
    const char low = word[3 * k + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') {
      throw bad;
    }
    fields[k] = (high - '0') * 10 + (low - '0');
  }
  const auto [hours, minutes, seconds, hundredths] = fields;
  // Hundredths need no check, as two digits can't exceed 99.
  if (hours > 23 || minutes > 59 || seconds > 59) {
    throw bad;
  }
  // 01:02:03.04 gives (1 * 60 + 2) * 60 + 3 = 3723 seconds, so 3723000 + 40 = 3723040 ms. The
  // largest result is 86399990, for 23:59:59.99.
  return ((static_cast<uint64_t>(hours) * 60 + minutes) * 60 + seconds) * 1000 + hundredths * 10;
}

// No argument means the left button. Further words are ignored here, so the caller must already
// have limited the count to one.
uint8_t ParseButton(const std::vector<std::string_view>& arguments) {
  if (arguments.empty() || arguments[0] == "left") {
    return kLeftButton;
  }
  if (arguments[0] == "right") {
    return kRightButton;
  }
  if (arguments[0] == "middle") {
    return kMiddleButton;
  }
  throw BadLine{"unknown button " + Quoted(arguments[0]) + " (left, right or middle)"};
}

void ExpectArguments(const std::vector<std::string_view>& arguments, std::size_t least, std::size_t most,
                     std::string_view usage) {
  if (arguments.size() < least || arguments.size() > most) {
    throw BadLine{"usage: " + std::string(usage)};
  }
}

// Holds the script being built and the wait not yet given to a step. The wait is optional rather
// than zero by default, so that "wait 0" really gives no gap while the absence of a wait gives
// kDefaultStepGapMs.
class ScriptBuilder {
 public:
  void AddStep(Step step, int line) {
    step.line = line;
    // After "wait 100" and "wait 50" the next step gets a gap of 150. The reset then puts the step
    // after it back to 20.
    step.gap_before_ms = pending_wait_ms_.value_or(kDefaultStepGapMs);
    pending_wait_ms_.reset();
    script_.steps.push_back(std::move(step));
  }
  // The gap of a click's release: the button is held for one ordinary gap whatever waits came before.
  void AddFollowingStep(Step step, int line) {
    step.line = line;
    step.gap_before_ms = kDefaultStepGapMs;
    script_.steps.push_back(std::move(step));
  }
  // Waits in a row add up, as a person pausing twice has paused for both.
  void AddWait(uint64_t ms) { pending_wait_ms_ = pending_wait_ms_.value_or(0) + ms; }

  // A wait after the last step has no step to go to and becomes the end gap. This moves script_
  // out, so it is to be called once, at the end.
  Script Finish() {
    script_.end_gap_ms = pending_wait_ms_.value_or(kDefaultStepGapMs);
    return std::move(script_);
  }

 private:
  Script script_;
  std::optional<uint64_t> pending_wait_ms_;
};

void ParseTypeLine(std::string_view after_verb, int line, ScriptBuilder& builder) {
  // The text is the rest of the line after one blank, blanks and # included.
  if (after_verb.size() < 2) {
    throw BadLine{"usage: type TEXT"};
  }
  const std::string_view text = after_verb.substr(1);
  Step step;
  step.kind = StepKind::kKeys;
  for (const char c : text) {
    if (c == '\0') {
      throw BadLine{"type: a NUL byte can't be typed"};
    }
    // Works byte by byte, so a multi-byte UTF-8 character becomes several keystrokes; the text
    // verb hands its whole text to KeystrokesForTypedText instead.
    step.keys.push_back(KeystrokeForCharacter(static_cast<uint8_t>(c)));
  }
  builder.AddStep(std::move(step), line);
}

// The desktop's text: typed through its input method, or put on its clipboard or primary selection. The
// text is the rest of the line after one blank; for a selection it may be empty.
void ParseDesktopTextLine(std::string_view verb, std::string_view after_verb, int line,
                          ScriptBuilder& builder) {
  // The guard is needed because substr(1) on an empty view throws. A bare "clipboard" thus sets an
  // empty selection.
  const std::string_view text = after_verb.empty() ? after_verb : after_verb.substr(1);
  Step step;
  if (verb == "text") {
    if (text.empty()) {
      throw BadLine{"usage: text TEXT"};
    }
    step.kind = StepKind::kKeys;
    step.keys = KeystrokesForTypedText(text);
    // Only an entirely empty result is an error; text that yields at least one keystroke is
    // accepted.
    if (step.keys.empty()) {
      throw BadLine{"text: none of it can be typed (code page 437 lacks it)"};
    }
  } else {
    step.kind = verb == "clipboard" ? StepKind::kClipboard : StepKind::kPrimary;
    step.text = std::string(text);
  }
  builder.AddStep(std::move(step), line);
}

void ParseLine(std::string_view text, int line, ScriptBuilder& builder) {
  text = SkipBlanks(text);
  if (text.empty() || text[0] == '#') {
    return;
  }
  std::size_t verb_end = 0;
  while (verb_end < text.size() && !IsBlank(text[verb_end])) {
    ++verb_end;
  }
  const std::string_view verb = text.substr(0, verb_end);
  const std::string_view after_verb = text.substr(verb_end);
  if (verb == "type") {
    ParseTypeLine(after_verb, line, builder);
    return;
  }
  if (verb == "text" || verb == "clipboard" || verb == "primary") {
    ParseDesktopTextLine(verb, after_verb, line, builder);
    return;
  }
  // Only key takes its first word literally; for the other verbs handled below, a word starting
  // with # begins a comment at once.
  const std::vector<std::string_view> arguments = SplitWords(after_verb, verb == "key" ? 1 : 0);
  Step step;
  if (verb == "move" || verb == "click") {
    ExpectArguments(arguments, 2, 2, verb == "move" ? "move X Y" : "click X Y");
    step.kind = verb == "move" ? StepKind::kMove : StepKind::kMoveAndPress;
    step.x = ParseNumber<int>(arguments[0]);
    step.y = ParseNumber<int>(arguments[1]);
    step.buttons = kLeftButton;
    builder.AddStep(std::move(step), line);
    // A click becomes two steps. After "wait 500", the move and press get the 500 ms gap and the
    // release follows 20 ms after the press was applied.
    if (verb == "click") {
      Step release;
      release.kind = StepKind::kRelease;
      release.buttons = kLeftButton;
      builder.AddFollowingStep(std::move(release), line);
    }
  } else if (verb == "press" || verb == "release") {
    ExpectArguments(arguments, 0, 1,
                    verb == "press" ? "press [left|right|middle]" : "release [left|right|middle]");
    step.kind = verb == "press" ? StepKind::kPress : StepKind::kRelease;
    step.buttons = ParseButton(arguments);
    builder.AddStep(std::move(step), line);
  } else if (verb == "key") {
    ExpectArguments(arguments, 1, 1, "key NAME");
    const std::optional<Keystroke> key = KeystrokeForName(arguments[0]);
    if (!key) {
      throw BadLine{"unknown key " + Quoted(arguments[0])};
    }
    step.kind = StepKind::kKeys;
    step.keys.push_back(*key);
    builder.AddStep(std::move(step), line);
  } else if (verb == "wheel") {
    ExpectArguments(arguments, 1, 1, "wheel N");
    step.kind = StepKind::kWheel;
    step.notches = ParseNumber<int>(arguments[0]);
    builder.AddStep(std::move(step), line);
  } else if (verb == "wait") {
    ExpectArguments(arguments, 1, 1, "wait MS");
    // Makes no step. Each wait must fit 32 bits, but the sum is kept in 64.
    builder.AddWait(ParseNumber<uint32_t>(arguments[0]));
  } else if (verb == "time") {
    ExpectArguments(arguments, 1, 1, "time HH:MM:SS.hh");
    step.kind = StepKind::kSetTime;
    step.time_ms = ParseTimeOfDay(arguments[0]);
    builder.AddStep(std::move(step), line);
  } else if (verb == "shot") {
    ExpectArguments(arguments, 1, 1, "shot FILE.png");
    step.kind = StepKind::kShot;
    step.file = std::string(arguments[0]);
    builder.AddStep(std::move(step), line);
  } else if (verb == "drop") {
    // Words are split at blanks and there is no quoting, so a path with a blank counts as two
    // arguments and gives the usage error.
    ExpectArguments(arguments, 3, 3, "drop X Y PATH");
    step.kind = StepKind::kDrop;
    step.x = ParseNumber<int>(arguments[0]);
    step.y = ParseNumber<int>(arguments[1]);
    step.file = std::string(arguments[2]);
    builder.AddStep(std::move(step), line);
  } else {
    throw BadLine{"unknown step " + Quoted(verb)};
  }
}

}  // namespace

std::variant<Script, ScriptError> ParseScript(std::string_view text) {
  ScriptBuilder builder;
  int line = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so the number matches what an editor shows. A final line
    // end adds no extra line, because text is then empty.
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view current = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Without this, a script with CRLF line ends would have the carriage return typed by type and
    // kept in the last word of other lines.
    if (!current.empty() && current.back() == '\r') {
      current.remove_suffix(1);
    }
    try {
      ParseLine(current, line, builder);
    } catch (const BadLine& bad) {
      return ScriptError{line, bad.message};
    }
  }
  return builder.Finish();
}

}  // namespace tolvex

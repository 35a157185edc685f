/*
 * Turns a setting's value into its FMSX.CFG line and back, picks what a slider shows, and steps an
 * option on a click, all from the declaration row it is given. Writing and reading mirror each
 * other: both try the word alias first, then the key followed by a number shaped by the row's
 * rule, number alias or offset. Nothing is kept between calls, and only the click step changes the
 * settings.
 */
#include "model/option_rules.h"

#include "platform/text/dos_text.h"

namespace tolvex {

namespace {

// Only the key is upper-cased here, so the text must already be in upper case to match.
bool StartsWithKey(std::string_view upper, std::string_view key) {
  if (upper.size() < key.size()) {
    return false;
  }
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (upper[i] != UpperCaseChar(key[i])) {
      return false;
    }
  }
  return true;
}

// A number as the writer writes it: 0 to 500 in decimal, with no sign, leading zero or blank.
std::optional<int> ParseOptionNumber(std::string_view text) {
  // At most three digits keeps the sum below 1000 before the limit is tested.
  if (text.empty() || text.size() > 3) {
    return std::nullopt;
  }
  if (text.size() > 1 && text[0] == '0') {
    return std::nullopt;
  }
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  if (value > 500) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::string> FormatOptionLine(const OptionLine& line, uint16_t value) {
  if (line.unwritten && line.unwritten->Holds(value)) {
    return std::nullopt;
  }
  if (line.word_alias && value >= line.word_alias->first) {
    return std::string(line.word_alias->line);
  }
  long number = value + line.offset;
  // A flag ignores the offset and the number alias.
  if (line.rule != LineRule::kNumber) {
    number = value != 0 ? 1 : 0;
  } else if (line.number_alias && value == line.number_alias->value) {
    number = line.number_alias->number;
  }
  return std::string(line.key) + std::to_string(number);
}

// Byte-wide settings keep the low eight bits of what the line computes (-MSX0 gives 255), 16-bit ones the
// value; nothing is checked against a setting's own range.
std::optional<uint16_t> ParseOptionLine(const OptionLine& line, std::string_view upper) {
  if (line.word_alias && StartsWithKey(upper, line.word_alias->line) &&
      upper.size() == line.word_alias->line.size()) {
    return line.word_alias->first;
  }
  if (!StartsWithKey(upper, line.key)) {
    return std::nullopt;
  }
  const std::optional<int> n = ParseOptionNumber(upper.substr(line.key.size()));
  if (!n) {
    return std::nullopt;
  }
  switch (line.rule) {
    case LineRule::kFlagAnyNonZero:
      return *n != 0 ? 1 : 0;
    case LineRule::kFlagExactlyOne:
      return *n == 1 ? 1 : 0;
    case LineRule::kNumber:
      break;
  }
  if (line.number_alias && *n == line.number_alias->number) {
    return line.number_alias->value;
  }
  // The cast wraps below zero: with an offset of 1, number 0 gives 65535, which a byte-wide field
  // stores as 255.
  return static_cast<uint16_t>(*n - line.offset);
}

SliderValueText SliderValueOf(const SliderDeclaration& slider, uint16_t value) {
  const OptionLine& line = slider.setting.line;
  // Without a text of its own, an unwritten value still shows as its number.
  if (!slider.unwritten_text.empty() && line.unwritten && line.unwritten->Holds(value)) {
    return {std::nullopt, slider.unwritten_text};
  }
  return {value + line.offset, {}};
}

void StepOption(LauncherSettings& s, const OptionButton& option) {
  const SettingField& field = option.setting.field;
  const uint16_t last = option.texts.LastValue();
  const uint16_t value = field.Get(s);
  switch (option.cycle) {
    case CycleRule::kWrap:
      field.Set(s, static_cast<uint16_t>(value + 1));
      // The field is read back because a byte may have wrapped: 255 plus 1 is stored as 0.
      if (field.Get(s) > last) {
        field.Set(s, 0);
      }
      break;
    case CycleRule::kWrapJustAfter:
      field.Set(s, static_cast<uint16_t>(value + 1));
      if (field.Get(s) == last + 1) {
        field.Set(s, 0);
      }
      break;
    case CycleRule::kToggle:
      field.Set(s, value != 0 ? 0 : 1);
      break;
    case CycleRule::kNextBit:
      // With a last value of 16, 0 doubles to 0 and becomes 1, then 2, 4, 8 and 16 follow; 32 goes
      // back to 0.
      field.Set(s, static_cast<uint16_t>(value * 2));
      if (field.Get(s) == 0) {
        field.Set(s, 1);
      } else if (field.Get(s) == last * 2) {
        field.Set(s, 0);
      }
      break;
  }
}

}  // namespace tolvex

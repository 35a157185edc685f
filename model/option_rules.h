#pragma once
// The rules that read an option's row: the line a value is written as and the value a line gives, the step a
// click makes, and the text beside a slider.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/option_declarations.h"

namespace tolvex {

// The line a value is written as, or none when the value is written as no line.
std::optional<std::string> FormatOptionLine(const OptionLine& line, uint16_t value);
// The value a line in upper case gives when it is this setting's line as the writer writes it.
std::optional<uint16_t> ParseOptionLine(const OptionLine& line, std::string_view upper);
// What an option's value shows as beside its slider: a number, or a word.
struct SliderValueText {
  std::optional<int32_t> number;
  std::string_view text;
};
SliderValueText SliderValueOf(const SliderDeclaration& slider, uint16_t value);

// One click on the option's button, by its cycle rule, worked out in the setting's own width: a byte at 255
// counts on to 0.
void StepOption(LauncherSettings& settings, const OptionButton& option);

}  // namespace tolvex

#pragma once
// Each option button and each slider of the main screen, declared once: where it stands, what it shows, how a
// click changes it, what a reset gives it and how FMSX.CFG holds it. The reader, the writer, the defaults,
// the screen's drawing, its value displays and its dispatcher all work from these rows; nothing else lists
// them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "model/settings.h"

namespace tolvex {

// One numeric field of LauncherSettings, byte-wide or 16-bit. Storing into a byte keeps the low eight bits.
class SettingField {
 public:
  constexpr SettingField() = default;
  constexpr SettingField(uint8_t LauncherSettings::*byte)
      : byte_(byte) {}  // NOLINT: implicit, so a row names the field alone
  constexpr SettingField(uint16_t LauncherSettings::*word) : word_(word) {}  // NOLINT
  uint16_t Get(const LauncherSettings& s) const { return byte_ != nullptr ? s.*byte_ : s.*word_; }
  void Set(LauncherSettings& s, uint16_t value) const {
    if (byte_ != nullptr) {
      s.*byte_ = static_cast<uint8_t>(value);
    } else {
      s.*word_ = value;
    }
  }

 private:
  uint8_t LauncherSettings::*byte_ = nullptr;
  uint16_t LauncherSettings::*word_ = nullptr;
};

// Values first to last, both included.
struct ValueRange {
  uint16_t first;
  uint16_t last;
  constexpr bool Holds(uint16_t value) const { return value >= first && value <= last; }
};

// How a setting's FMSX.CFG line gives its value.
enum class LineRule : uint8_t {
  kNumber,          // the value plus the offset, read back minus it
  kFlagAnyNonZero,  // 0 or 1; any number but 0 reads as 1
  kFlagExactlyOne,  // 0 or 1; only 1 reads as 1
};

// A value the emulator knows by a number of its own ("Autodetect" is its 255).
struct NumberAlias {
  uint16_t value;
  uint16_t number;
};

// Values from `first` up written as a word of their own; the word reads back as `first`.
struct WordAlias {
  uint16_t first;
  std::string_view line;
};

// A setting's line in FMSX.CFG. Lines are written in `order`; the reader takes them in any order and letter
// case, and only with a number as the writer writes it after the key.
struct OptionLine {
  uint8_t order = 0;
  std::string_view key{};  // as written, up to the number
  LineRule rule = LineRule::kNumber;
  int16_t offset = 0;
  std::optional<ValueRange> unwritten{};  // values given as no line at all: the emulator's own default stands
  std::optional<NumberAlias> number_alias{};
  std::optional<WordAlias> word_alias{};
};

// What the settings, the reader and the writer need of an option or a slider.
struct DeclaredSetting {
  std::string_view name{};  // the field's name, for descriptions and messages
  SettingField field{};
  std::optional<uint16_t> reset_to{};  // SetDefaultSettings' value; none: a reset leaves the setting alone
  OptionLine line{};
};

// The main screen's option buttons by number; a button's number is also the event code PollEvents reports.
enum OptionButtonNumber : uint8_t {
  kEmulatorTypeButton = 0,
  kVideoModeButton = 1,
  kChipsetButton = 2,
  kModeSwitchesButton = 3,
  kSoundDeviceButton = 4,
  kMegaromTypeButton = 5,
  kVerboseButton = 13,
  kSccButton = 14,
  kFmPacButton = 15,
  kJoystickButton = 17,
  kSwapButtonsButton = 18,
  kScreenAdjustButton = 20,
};

// The main screen's sliders by number, their place in the toolkit's slider table.
enum MainSlider : uint8_t {
  kVolumeSlider = 0,
  kReverbSlider = 1,
  kChorusSlider = 2,
  kInterruptFreqSlider = 3,
  kCpuSpeedSlider = 4,
  kUpdatePeriodSlider = 5,
  kStereoSlider = 6,
  kSoundQualitySlider = 7,
  kRamPagesSlider = 8,
  kVramPagesSlider = 9,
};

struct ValueText {
  uint16_t value;
  std::string_view text;
};

// An option's value texts, in the order a click steps through them.
class ValueTexts {
 public:
  static constexpr std::size_t kCapacity = 8;
  constexpr ValueTexts(std::initializer_list<ValueText> texts) {
    for (const ValueText& text : texts) {
      texts_[count_++] = text;  // more than kCapacity texts do not compile
    }
  }
  std::span<const ValueText> Listed() const { return {texts_.data(), count_}; }
  constexpr uint16_t LastValue() const { return texts_[count_ - 1].value; }
  // The listed value's text, else `others`.
  std::string_view Of(uint16_t value, std::string_view others) const {
    for (const ValueText& text : Listed()) {
      if (text.value == value) {
        return text.text;
      }
    }
    return others;
  }

 private:
  std::array<ValueText, kCapacity> texts_{};
  std::size_t count_ = 0;
};

// How a click changes an option button's value.
enum class CycleRule : uint8_t {
  kWrap,           // one on; past the last listed value, or from any value past it, back to the first
  kWrapJustAfter,  // one on; only the value just after the last listed one goes back to the first
  kToggle,         // 0 to 1, anything else to 0
  kNextBit,        // one kind of message at a time: 0, then each bit up to the last value, then 0
};

// What an option's change or display touches beyond its own button, done by the screen.
enum class OptionHook : uint8_t {
  kNone,
  kFirstRomMachine,  // the first ROM's record is read afresh and takes the new machine type
  kFirstRomMapper,   // the first ROM's record takes the new mapper; the Save button is drawn beside it
};

// A button that shows a setting's value after its label; width is in characters.
struct OptionButton {
  uint8_t button;
  uint16_t x, y, width;
  std::string_view label;
  ValueTexts texts;
  std::string_view others{};  // the text of a value not listed
  CycleRule cycle;
  OptionHook hook = OptionHook::kNone;
  DeclaredSetting setting;
};

// A slider with its label and its value text in window 0's text cells, and its own place on the screen.
// The value text stands one column into a field of blanks that clears a longer value's digits first.
struct SliderDeclaration {
  uint8_t slider;
  uint16_t label_column, row;
  std::string_view label;
  uint16_t x, y, length;
  uint16_t maximum, page;
  uint16_t field_column, field_length;
  // The value is shown as the number FMSX.CFG is given; `unwritten_text`, when there is one, for the values
  // written as no line. `unit` follows after room for three digits.
  std::string_view unwritten_text{};
  std::string_view unit{};
  DeclaredSetting setting;
};

// In the order the screen draws them.
std::span<const OptionButton> OptionButtons();
// In the order their value texts are first drawn.
std::span<const SliderDeclaration> SliderDeclarations();
// Every declared setting, in FMSX.CFG's order.
std::span<const DeclaredSetting* const> DeclaredSettingsInFileOrder();

// The option button or slider of that number, or null.
const OptionButton* FindOptionButton(int button);
const SliderDeclaration* FindSlider(int slider);
// One past the highest slider number.
uint8_t DeclaredSliderCount();
uint8_t LastOptionButtonNumber();

}  // namespace tolvex

#include "model/option_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/dos_text.h"

namespace tolvex {
namespace {

// Each value a setting can be given on the screen is written as a line that reads back as that value, or as
// no line at all when the emulator's own default stands for it.
TEST(OptionRulesTest, EveryValueOnTheScreenReadsBackFromItsLine) {
  struct Setting {
    const DeclaredSetting* declared;
    std::vector<uint16_t> values;
  };
  std::vector<Setting> settings;
  for (const OptionButton& option : OptionButtons()) {
    Setting setting{&option.setting, {}};
    for (const ValueText& text : option.texts.Listed()) {
      setting.values.push_back(text.value);
    }
    settings.push_back(setting);
  }
  for (const SliderDeclaration& slider : SliderDeclarations()) {
    Setting setting{&slider.setting, {}};
    for (uint16_t value = 0; value <= slider.maximum; ++value) {
      setting.values.push_back(value);
    }
    settings.push_back(setting);
  }
  for (const Setting& setting : settings) {
    const OptionLine& line = setting.declared->line;
    for (uint16_t value : setting.values) {
      const std::optional<std::string> written = FormatOptionLine(line, value);
      if (line.unwritten && line.unwritten->Holds(value)) {
        EXPECT_FALSE(written) << setting.declared->name << " " << value;
        continue;
      }
      ASSERT_TRUE(written) << setting.declared->name << " " << value;
      EXPECT_EQ(ParseOptionLine(line, UpperCase(*written)), value) << *written;
    }
  }
}

// The reader takes a line for the first setting whose key it starts with, so no key may start another's.
TEST(OptionRulesTest, NoKeyStartsAnother) {
  const std::span<const DeclaredSetting* const> settings = DeclaredSettingsInFileOrder();
  for (const DeclaredSetting* a : settings) {
    for (const DeclaredSetting* b : settings) {
      if (a != b) {
        EXPECT_FALSE(b->line.key.starts_with(a->line.key)) << a->line.key << " starts " << b->line.key;
      }
    }
  }
}

}  // namespace
}  // namespace tolvex

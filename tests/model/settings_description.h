#pragma once
// One line per field of LauncherSettings, so that a failed comparison shows which fields differ. The numeric
// settings, the directories and the file choices are described from their declarations, so a new one is
// described as soon as it is declared.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/file_choices.h"
#include "model/option_declarations.h"
#include "model/settings.h"

namespace tolvex {

inline std::string Describe(const LauncherSettings& s) {
  std::ostringstream out;
  auto text = [&](std::string_view name, std::string_view value) { out << name << "=\"" << value << "\"\n"; };
  auto number = [&](std::string_view name, unsigned value) { out << name << "=" << value << "\n"; };
  for (const DirectoryDeclaration& directory : ImageDirectories()) {
    text(directory.name, s.*directory.field);
  }
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    text(choice.name, s.*choice.field);
    if (choice.picked_in != nullptr) {
      text(std::string(choice.name) + " picked in", s.*choice.picked_in);
    }
  }
  for (const DeclaredSetting* setting : DeclaredSettingsInFileOrder()) {
    number(setting->name, setting->field.Get(s));
  }
  number("ExtraOptionCount", s.ExtraOptionCount);
  for (std::size_t i = 0; i < s.ExtraOptionCount && i < s.ExtraOptions.size(); ++i) {
    out << "ExtraOptions[" << i << "]=\"" << s.ExtraOptions[i].str() << "\"\n";
  }
  for (const auto& [name, info] :
       {std::pair{"FirstRomInfo", &s.FirstRomInfo}, {"SecondRomInfo", &s.SecondRomInfo}}) {
    out << name << "={\"" << info->FileName.str() << "\", \"" << info->FullName.str() << "\", \""
        << info->Publisher.str() << "\", \"" << info->Info.str() << "\", " << unsigned{info->MegaromType}
        << ", " << unsigned{info->EmulatorType} << "}\n";
  }
  number("QuitRequested", s.QuitRequested);
  number("LaunchFailed", s.LaunchFailed);
  return out.str();
}

// The record with the extra option slots past the count emptied: what they held is no part of the settings.
inline LauncherSettings WithoutStaleExtraOptions(LauncherSettings s) {
  for (std::size_t i = s.ExtraOptionCount; i < s.ExtraOptions.size(); ++i) {
    s.ExtraOptions[i] = "";
  }
  return s;
}

// Equal records pass; unequal ones fail with both descriptions. Use as EXPECT_PRED_FORMAT2(SameSettings, a,
// b).
inline ::testing::AssertionResult SameSettings(const char* actual_expression, const char* expected_expression,
                                               const LauncherSettings& actual,
                                               const LauncherSettings& expected) {
  if (WithoutStaleExtraOptions(actual) == WithoutStaleExtraOptions(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << actual_expression << " differs from " << expected_expression << ":\n"
         << Describe(actual) << "--- against ---\n"
         << Describe(expected);
}

// The record as start-up has it just before the configuration files are read: every directory the
// program's own, no file chosen, the options at their defaults.
inline LauncherSettings StartingSettings() {
  LauncherSettings s;
  for (const DirectoryDeclaration& directory : ImageDirectories()) {
    s.*directory.field = "C:\\EMU\\";
  }
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    s.*choice.field = kNoFile;
  }
  SetDefaultSettings(s);
  return s;
}

}  // namespace tolvex

#include "model/configuration_writer.h"

#include <new>

#include "model/file_choices.h"
#include "model/option_rules.h"
#include "model/safe_file_write.h"
#include "platform/dos/text_files.h"

namespace tolvex {

namespace {

constexpr std::size_t kLineLimit = 255;

class LineBuilder {
 public:
  void Add(std::string_view line) {
    text_.append(line.substr(0, kLineLimit));
    text_.append("\r\n");
  }
  void Add(std::string_view name, std::string_view text) { Add(std::string(name) + std::string(text)); }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace

std::string FormatOptionFile(const LauncherSettings& s) {
  LineBuilder out;
  for (const DeclaredSetting* setting : DeclaredSettingsInFileOrder()) {
    if (const std::optional<std::string> line = FormatOptionLine(setting->line, setting->field.Get(s))) {
      out.Add(*line);
    }
  }
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (!choice.line_key.empty() && s.*choice.field != kNoFile) {
      out.Add(choice.line_key, ChosenPath(s, choice));
    }
  }
  for (std::size_t i = 0; i < s.ExtraOptionCount && i < s.ExtraOptions.size(); ++i) {
    out.Add(s.ExtraOptions[i]);
  }
  return out.Take();
}

std::string FormatDirectoryFile(const LauncherSettings& s) {
  LineBuilder out;
  for (const DirectoryDeclaration& directory : ImageDirectories()) {
    out.Add(directory.key, s.*directory.field);
  }
  return out.Take();
}

SaveFailures WriteConfiguration(const LauncherSettings& settings, DosView& dos) {
  SaveFailures failures;
  for (const auto& [name, format] :
       {std::pair{kOptionFileName, &FormatOptionFile}, std::pair{kDirectoryFileName, &FormatDirectoryFile}}) {
    // The launcher read nothing of a file that big, so its text would replace whatever the user kept there.
    if (const auto old = dos.OpenText(name, kMostConfigurationBytes); old && old->Oversized()) {
      failures.push_back(SaveFailure{name, ReplaceError::kTooLarge});
      continue;
    }
    try {
      if (const std::optional<SaveFailure> failure = ReplaceFileSafely(dos, name, format(settings))) {
        failures.push_back(*failure);
      }
    } catch (const std::bad_alloc&) {
      failures.push_back(SaveFailure{name, ReplaceError::kNoMemory});
    }
  }
  return failures;
}

}  // namespace tolvex

#include "model/configuration_reader.h"

#include <optional>
#include <string>

#include "model/configuration_writer.h"
#include "model/file_choices.h"
#include "model/option_rules.h"
#include "platform/dos/text_files.h"
#include "platform/text/dos_text.h"

namespace tolvex {

namespace {

constexpr std::size_t kLineLimit = 255;

// A file choice's line is known by the first six characters of its key.
constexpr std::size_t kFileChoiceKeyLength = 6;

bool ApplyRecognisedLine(LauncherSettings& settings, std::string_view upper) {
  for (const DeclaredSetting* setting : DeclaredSettingsInFileOrder()) {
    if (const std::optional<uint16_t> value = ParseOptionLine(setting->line, upper)) {
      setting->field.Set(settings, *value);
      return true;
    }
  }
  return false;
}

// The writer's file-choice lines are understood, but the choices are never taken back from the file.
bool IsFileChoiceLine(std::string_view upper) {
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (!choice.line_key.empty() &&
        upper.starts_with(UpperCase(choice.line_key.substr(0, kFileChoiceKeyLength)))) {
      return true;
    }
  }
  return false;
}

void StoreExtraLine(LauncherSettings& settings, std::string_view line) {
  if (settings.ExtraOptionCount >= kExtraOptionLimit) {
    return;
  }
  settings.ExtraOptions[settings.ExtraOptionCount] = line;
  ++settings.ExtraOptionCount;
}

void ApplyOptionLine(LauncherSettings& settings, std::string_view line) {
  const std::string upper = UpperCase(line);
  if (ApplyRecognisedLine(settings, upper)) {
    return;
  }
  if (IsFileChoiceLine(upper)) {
    return;
  }
  if (line.starts_with('-')) {
    StoreExtraLine(settings, line);
  }
}

void ApplyDirectoryLine(LauncherSettings& settings, std::string_view line) {
  if (line.empty()) {
    return;
  }
  const std::string upper = UpperCase(line);
  // The key word is not checked: the first letter picks the directory and six characters are dropped.
  const std::string directory = upper.size() > 6 ? upper.substr(6) : std::string();
  for (const DirectoryDeclaration& declared : ImageDirectories()) {
    if (UpperCase(declared.key.substr(0, 1)) == upper.substr(0, 1)) {
      settings.*declared.field = directory;
      return;
    }
  }
}

void ReadOptionLines(LauncherSettings& settings, TextFileReader& reader) {
  std::string line;
  while (reader.ReadLine(line, kLineLimit)) {
    ApplyOptionLine(settings, line);
  }
}

void ReadDirectoryLines(LauncherSettings& settings, TextFileReader& reader) {
  std::string line;
  while (reader.ReadLine(line, kLineLimit)) {
    ApplyDirectoryLine(settings, line);
  }
}

}  // namespace

void ReadOptionFile(LauncherSettings& settings, TextFileReader* file) {
  SetDefaultSettings(settings);
  if (file) {
    ReadOptionLines(settings, *file);
  }
  // A file that broke off while being read may have given only some of its values; the defaults are a
  // better start than such a mix. The extra lines read so far are kept. So for one that grew past its
  // bound while it was read.
  if (file && (file->Failed() || file->Oversized())) {
    SetDefaultSettings(settings);
  }
}

UnreadFiles ReadConfiguration(LauncherSettings& settings, DosView& dos) {
  UnreadFiles unread;
  // A folder or a device in a file's place is told when it is saved; a link in a loop, too.
  const auto note = [&unread](std::string_view file, const TextOpening& opening) {
    const ReplaceError why =
        opening.reader && opening.reader->Failed() ? ReplaceError::kUnreadable : opening.refusal;
    if (why == ReplaceError::kUnreadable || why == ReplaceError::kForeignLink) {
      unread.push_back({file, why});
    }
  };
  settings.ExtraOptionCount = 0;
  const TextOpening options = dos.OpenTextFile(kOptionFileName, kMostConfigurationBytes);
  ReadOptionFile(settings, options.reader.get());
  note(kOptionFileName, options);
  const TextOpening directories = dos.OpenTextFile(kDirectoryFileName, kMostConfigurationBytes);
  if (directories.reader) {
    const LauncherSettings before = settings;
    ReadDirectoryLines(settings, *directories.reader);
    if (directories.reader->Oversized()) {
      settings.RomPath = before.RomPath;
      settings.DiskPath = before.DiskPath;
      settings.TapePath = before.TapePath;
    }
  }
  note(kDirectoryFileName, directories);
  return unread;
}

}  // namespace tolvex

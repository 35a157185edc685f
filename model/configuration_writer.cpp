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
    // The cut counts the key as well: after "-diska " (7 characters) 248 are left for the path.
    // The line end comes on top of the limit.
    text_.append(line.substr(0, kLineLimit));
    text_.append("\r\n");
  }
  void Add(std::string_view name, std::string_view text) { Add(std::string(name) + std::string(text)); }
  // Moves the text out, so it is the last call on a builder.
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

namespace {

// Why the file must not be replaced, or kNone. A folder, a device or a link that leads nowhere in its
// place is left to the write, which tells it as such.
ReplaceError KeptAsItIs(const DosView& dos, std::string_view name, const UnreadFiles& unread) {
  for (const UnreadFile& file : unread) {
    if (file.file == name && dos.ExistingHostName(name)) {
      return file.why;
    }
  }
  const TextOpening now = dos.OpenTextFile(name, kMostConfigurationBytes);
  // The launcher read nothing of a file that big, so its text would replace whatever the user kept there.
  if (now.reader && now.reader->Oversized()) {
    return ReplaceError::kTooLarge;
  }
  return now.refusal == ReplaceError::kUnreadable || now.refusal == ReplaceError::kForeignLink
             ? now.refusal
             : ReplaceError::kNone;
}

}  // namespace

SaveFailures WriteConfiguration(const LauncherSettings& settings, DosView& dos, const UnreadFiles& unread) {
  SaveFailures failures;
  // Room for both failures before anything is tried: telling that memory ran out must need none.
  failures.reserve(2);
  for (const auto& [name, format] :
       {std::pair{kOptionFileName, &FormatOptionFile}, std::pair{kDirectoryFileName, &FormatDirectoryFile}}) {
    std::optional<SaveFailure> failure;
    try {
      if (const ReplaceError kept = KeptAsItIs(dos, name, unread); kept != ReplaceError::kNone) {
        failure = SaveFailure{name, kept};
      } else {
        failure = ReplaceFileSafely(dos, name, format(settings));
      }
    } catch (const std::bad_alloc&) {
      failure = SaveFailure{name, ReplaceError::kNoMemory};
    }
    if (failure) {
      failures.push_back(*failure);
    }
  }
  return failures;
}

}  // namespace tolvex

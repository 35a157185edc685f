/*
 * Turns the launcher's settings into the text of its two files and hands both to
 * ReplaceFileSafely. The option file starts with the declared settings in file order, then the
 * disk, tape, printer and sound log choices, then the extra lines kept from reading. The directory
 * file holds the three image paths.
 */
#include "model/configuration_writer.h"

#include "model/option_rules.h"
#include "model/safe_file_write.h"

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

// A real floppy drive is given to the emulator by its letter; an image by its full path.
std::string DiskText(const LauncherSettings& settings, const FixedText<255>& choice,
                     const FixedText<255>& picked_in) {
  if (choice == "A:" || choice == "B:") {
    return choice.str();
  }
  return ChosenImagePath(picked_in, settings.DiskPath, choice);
}

}  // namespace

std::string FormatOptionFile(const LauncherSettings& s) {
  LineBuilder out;
  for (const DeclaredSetting* setting : DeclaredSettingsInFileOrder()) {
    // A value that stands for the emulator's own default yields no line at all.
    if (const std::optional<std::string> line = FormatOptionLine(setting->line, setting->field.Get(s))) {
      out.Add(*line);
    }
  }
  if (s.DiskAFile != kNoFile) {
    out.Add("-diska ", DiskText(s, s.DiskAFile, s.DiskADirectory));
  }
  if (s.DiskBFile != kNoFile) {
    out.Add("-diskb ", DiskText(s, s.DiskBFile, s.DiskBDirectory));
  }
  if (s.TapeFile != kNoFile) {
    out.Add("-tape ", ChosenImagePath(s.TapeDirectory, s.TapePath, s.TapeFile));
  }
  if (s.PrinterFile != kNoFile) {
    out.Add("-printer ", s.PrinterFile);
  }
  if (s.SoundLogFile != kNoFile) {
    out.Add("-logsnd ", s.SoundLogFile);
  }
  // The second test keeps the index inside the array whatever the count holds.
  for (std::size_t i = 0; i < s.ExtraOptionCount && i < s.ExtraOptions.size(); ++i) {
    out.Add(s.ExtraOptions[i]);
  }
  return out.Take();
}

std::string FormatDirectoryFile(const LauncherSettings& s) {
  LineBuilder out;
  out.Add("rpath ", s.RomPath);
  out.Add("dpath ", s.DiskPath);
  out.Add("tpath ", s.TapePath);
  return out.Take();
}

SaveFailures WriteConfiguration(const LauncherSettings& settings, DosView& dos) {
  SaveFailures failures;
  // Both texts are built before either file is replaced, and a failure on the first does not stop
  // the second.
  for (const auto& [name, text] : {std::pair{kOptionFileName, FormatOptionFile(settings)},
                                   std::pair{kDirectoryFileName, FormatDirectoryFile(settings)}}) {
    if (const std::optional<SaveFailure> failure = ReplaceFileSafely(dos, name, text)) {
      failures.push_back(*failure);
    }
  }
  return failures;
}

}  // namespace tolvex

#include "tools/monkey/shown_settings.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "model/file_choices.h"
#include "model/option_rules.h"

namespace tolvex {

namespace {

// One option button as the text log shows it: where its caption stands (the left column's buttons end left
// of x 300, the right column's start right of it), the caption's fixed part, and the option line each shown
// value is written as. An empty line means the value is written as no line at all: then no line may start
// with the key.
struct ShownOption {
  int caption_y;
  bool right_column;
  std::string_view prefix;
  std::string_view key;
  std::vector<std::pair<std::string_view, std::string>> values;
};

// From the launcher's own declarations: what each value text stands for and how FMSX.CFG writes it.
const std::vector<ShownOption>& ShownOptions() {
  static const std::vector<ShownOption> options = [] {
    std::vector<ShownOption> all;
    for (const OptionButton& option : OptionButtons()) {
      ShownOption shown{option.y + 4, option.x >= 300, option.label, option.setting.line.key, {}};
      for (const ValueText& text : option.texts.Listed()) {
        shown.values.emplace_back(text.text, FormatOptionLine(option.setting.line, text.value).value_or(""));
      }
      all.push_back(std::move(shown));
    }
    return all;
  }();
  return options;
}

// A file field: its caption, its option line's name, which directory the written name stands in, and the
// drive letters written as they are.
struct FileField {
  int caption_y;
  bool right_column;
  std::string_view prefix;
  std::string_view option;     // "-diska "
  std::string_view directory;  // the directory file's key, or empty for a bare name
  std::vector<std::string_view> drives;
};

// From the launcher's own declarations: the choices written to FMSX.CFG.
const std::vector<FileField>& FileFields() {
  static const std::vector<FileField> fields = [] {
    std::vector<FileField> all;
    for (const FileChoiceDeclaration& choice : FileChoices()) {
      if (choice.line_key.empty()) {
        continue;
      }
      FileField field{choice.y + 4, choice.x >= 300, choice.label, choice.line_key, "", {}};
      for (const DirectoryDeclaration& directory : ImageDirectories()) {
        if (directory.directory == choice.directory) {
          field.directory = directory.key;
        }
      }
      for (const DriveButton& drive : choice.drives.Listed()) {
        field.drives.push_back(drive.choice);
      }
      all.push_back(std::move(field));
    }
    return all;
  }();
  return fields;
}

struct Caption {
  int x;
  int y;
  std::string text;
};

std::vector<Caption> LitTexts(const std::string& text_log) {
  std::vector<Caption> captions;
  std::istringstream in(text_log);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Caption caption;
    int colour = -1;
    fields >> caption.x >> caption.y >> colour;
    const std::size_t third_blank = line.find(' ', line.find(' ', line.find(' ') + 1) + 1);
    if (colour == 1 && third_blank != std::string::npos) {
      caption.text = line.substr(third_blank + 1);
      captions.push_back(caption);
    }
  }
  return captions;
}

// The value part of the last caption drawn at that place with that fixed part. When the setting holds a
// value it has no text for, that caption shows some other text, and there is nothing to judge.
std::optional<std::string> LastShown(const std::vector<Caption>& captions, int y, bool right_column,
                                     std::string_view prefix, const std::vector<std::string_view>& values) {
  for (auto it = captions.rbegin(); it != captions.rend(); ++it) {
    if (it->y != y || (it->x >= 300) != right_column || !it->text.starts_with(prefix)) {
      continue;
    }
    const std::string value = it->text.substr(prefix.size());
    if (values.empty() || std::find(values.begin(), values.end(), value) != values.end()) {
      return value;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < file.size()) {
    const std::size_t end = file.find("\r\n", begin);
    lines.push_back(file.substr(begin, end - begin));
    begin = end == std::string::npos ? file.size() : end + 2;
  }
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasLineStarting(const std::vector<std::string>& lines, std::string_view start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
}

}  // namespace

std::vector<std::string> CheckShownAgainstWritten(const std::string& text_log, const std::string& option_file,
                                                  const std::string& directory_file) {
  std::vector<std::string> problems;
  const std::vector<Caption> captions = LitTexts(text_log);
  const std::vector<std::string> options = Lines(option_file);
  const std::vector<std::string> directories = Lines(directory_file);

  for (const ShownOption& button : ShownOptions()) {
    std::vector<std::string_view> names;
    for (const auto& [shown, line] : button.values) {
      names.push_back(shown);
    }
    const std::optional<std::string> shown =
        LastShown(captions, button.caption_y, button.right_column, button.prefix, names);
    if (!shown) {
      continue;
    }
    for (const auto& [value, line] : button.values) {
      if (value != *shown) {
        continue;
      }
      const bool right = line.empty() ? !HasLineStarting(options, button.key) : HasLine(options, line);
      if (!right) {
        problems.push_back("the screen last showed \"" + std::string(button.prefix) + *shown +
                           "\" but FMSX.CFG " +
                           (line.empty() ? "has a \"" + std::string(button.key) + "\" line"
                                         : "has no line \"" + line + "\""));
      }
    }
  }

  for (const FileField& field : FileFields()) {
    const std::optional<std::string> shown =
        LastShown(captions, field.caption_y, field.right_column, field.prefix, {});
    if (!shown) {
      continue;
    }
    std::string expected;
    if (*shown != "None") {
      std::string directory;
      if (!field.directory.empty() &&
          std::find(field.drives.begin(), field.drives.end(), *shown) == field.drives.end()) {
        for (const std::string& line : directories) {
          if (line.starts_with(field.directory)) {
            directory = line.substr(field.directory.size());
          }
        }
      }
      expected = std::string(field.option) + directory + *shown;
    }
    const bool right =
        expected.empty() ? !HasLineStarting(options, field.option) : HasLine(options, expected);
    if (!right) {
      problems.push_back("the screen last showed \"" + std::string(field.prefix) + *shown +
                         "\" but FMSX.CFG " +
                         (expected.empty() ? "has a \"" + std::string(field.option) + "\" line"
                                           : "has no line \"" + expected + "\""));
    }
  }
  return problems;
}

}  // namespace tolvex

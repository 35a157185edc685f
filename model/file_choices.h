#pragma once
// Each of the main screen's file choices, declared once: its button and place, its label, the settings it
// fills, the directory it starts in, how the user makes it, what files it takes, and its FMSX.CFG line. The
// layout, the displays, the dispatcher, the picks, the drops, the reader, the writer and the monkey all work
// from these rows; nothing else lists them. The image directories are declared the same way, with their
// tolvex.cfg lines.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/settings.h"

namespace tolvex {

// Up to N items in a declaration row, listed in order.
template <typename T, std::size_t N>
class DeclaredList {
 public:
  constexpr DeclaredList() = default;
  constexpr DeclaredList(std::initializer_list<T> items) {
    for (const T& item : items) {
      items_[count_++] = item;  // more than N items do not compile
    }
  }
  constexpr std::span<const T> Listed() const { return {items_.data(), count_}; }

 private:
  std::array<T, N> items_{};
  std::size_t count_ = 0;
};

// The directories image choices start in, each kept in tolvex.cfg.
enum class ImageDirectory : uint8_t { kNone, kRom, kDisk, kTape };

struct DirectoryDeclaration {
  ImageDirectory directory;
  std::string_view name;  // the field's name, for descriptions and messages
  FixedText<255> LauncherSettings::*field;
  // tolvex.cfg's key word with its blank; the reader knows the line by the key's first letter alone.
  std::string_view key;
};

// The seven file choices of the main screen.
enum class FileChoice : uint8_t { kFirstRom, kSecondRom, kDiskA, kDiskB, kTape, kPrinter, kSoundLog };

// How the user makes a choice: a file picked in the selector (or dropped on the window), or a name typed.
enum class ChoiceInput : uint8_t { kSelector, kTyped };

// When a choice's button is drawn: among the file fields, which the Launch button follows, or on its own
// after the option buttons.
enum class ChoiceShown : uint8_t { kWithFileFields, kAlone };

// What files a choice takes: the selector's mask, the extensions (lower case, without the dot) of the
// images it takes, and the masks of the compressed files that may hold one (a zip archive of one image, a
// gzip file of one), which the selector lists after the mask's own files.
struct ChoiceFiles {
  std::string_view mask{};
  DeclaredList<std::string_view, 8> drop_extensions{};
  DeclaredList<std::string_view, 2> archive_masks{};

  // Whether an image of that name is one: by the extension after its last dot, in any case. A name that is
  // all extension (".rom") has none.
  bool TakesDropped(std::string_view host_name) const;
  // Whether the host file is one: a plain file by its name, a compressed file by the name of the one image
  // it holds (HeldImageName).
  bool TakesFile(const std::string& host_path) const;
};

// The input dialog a typed choice is made in; `length` is the longest name it takes.
struct TypedPrompt {
  uint16_t x = 0, y = 0;
  uint16_t length = 0;
  std::string_view title{};
};

// A button that puts a real floppy drive into the choice instead of an image; width 1.
struct DriveButton {
  uint8_t button = 0;
  uint16_t x = 0, y = 0;
  std::string_view caption{};  // "A"
  std::string_view choice{};   // "A:", what the choice then holds and the emulator is given
};

// A ROM choice's record and where it is shown: the window of its information lines, the number of the first
// line's button (the publisher's and the note's follow), and the x of the dialogs its texts are typed in.
struct RomSlot {
  RomInfo LauncherSettings::*record = nullptr;
  uint8_t window = 0;
  uint8_t first_line_button = 0;
  uint16_t edit_x = 0;
};

struct FileChoiceDeclaration {
  FileChoice choice;
  std::string_view name;  // the field's name, for descriptions and messages
  uint8_t button;         // also the event code PollEvents reports
  uint16_t x, y, width;   // screen coordinates; width in characters
  std::string_view label;
  ChoiceShown shown = ChoiceShown::kWithFileFields;
  FixedText<255> LauncherSettings::*field = nullptr;
  // Where the chosen file was picked; none for a typed choice.
  FixedText<255> LauncherSettings::*picked_in = nullptr;
  ImageDirectory directory = ImageDirectory::kNone;
  ChoiceInput input = ChoiceInput::kSelector;
  ChoiceFiles files{};
  TypedPrompt prompt{};
  DeclaredList<DriveButton, 2> drives{};
  std::optional<RomSlot> rom{};
  // The FMSX.CFG key with its blank; empty for a choice given on the emulator's command line instead.
  std::string_view line_key{};
};

// In the order the screen draws them and FMSX.CFG holds their lines.
std::span<const FileChoiceDeclaration> FileChoices();
const FileChoiceDeclaration& DeclaredFileChoice(FileChoice choice);
// The choice whose button has that number, or null.
const FileChoiceDeclaration* FindFileChoice(int button);
// The choice one of whose drive buttons has that number, with that button; null when none has.
std::pair<const FileChoiceDeclaration*, const DriveButton*> FindDriveButton(int button);
// The highest number a file choice's button or drive button has.
uint8_t LastFileChoiceButton();

// In tolvex.cfg's order.
std::span<const DirectoryDeclaration> ImageDirectories();
// The settings' directory a choice starts in, or null for none.
FixedText<255>* DirectoryOf(LauncherSettings& settings, ImageDirectory directory);
const FixedText<255>* DirectoryOf(const LauncherSettings& settings, ImageDirectory directory);

// Where a chosen image lies: the directory it was picked in, or its choice's directory when none was noted.
std::string ChosenDirectory(const LauncherSettings& settings, const FileChoiceDeclaration& choice);
// What the emulator is given for a choice: a real drive as its letter, an image by its full path, a typed
// name as it stands.
std::string ChosenPath(const LauncherSettings& settings, const FileChoiceDeclaration& choice);

// What a pick of name in directory (ending in a backslash) does to the settings: a file chosen follows its
// choice's directory there, unless the directory is only the selector's bare pattern (a path that held no
// directory); the choice takes the name, and notes its directory as the choice's directory now is.
void StoreFileChoice(LauncherSettings& settings, const FileChoiceDeclaration& choice,
                     std::string_view directory, std::string_view name);

}  // namespace tolvex

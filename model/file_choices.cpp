/*
 * Holds the constant tables of the files a user can choose and of the image directories, and the
 * functions that read and write those choices in the settings. Each row carries member pointers,
 * so the same code serves each choice: a row is found by its enumerator or by a button number,
 * then applied to a LauncherSettings. StoreFileChoice records a name together with its directory,
 * and ChosenPath later joins the two again. The tables never change; what varies is in the
 * settings passed in.
 */
#include "model/file_choices.h"

#include <algorithm>
#include <utility>

#include "model/archived_images.h"

namespace tolvex {

namespace {

using S = LauncherSettings;

// The configuration reader picks a directory by the first letter of its key and drops six
// characters from the line, so a key must be six characters long, blank included, and start with a
// letter no other key has.
constexpr DirectoryDeclaration kDirectories[] = {
    {ImageDirectory::kRom, "RomPath", &S::RomPath, "rpath "},
    {ImageDirectory::kDisk, "DiskPath", &S::DiskPath, "dpath "},
    {ImageDirectory::kTape, "TapePath", &S::TapePath, "tpath "},
};

// openMSX reads zipped and gzipped images itself: the emulator is given them as they are.
constexpr DeclaredList<std::string_view, 2> kArchiveMasks = {"*.ZIP", "*.GZ"};

// Dropped names are compared after lowering their extension, so these extensions are written in
// lower case and without a dot.
constexpr ChoiceFiles kRomFiles{
    .mask = "*.ROM", .drop_extensions = {"rom", "mx1", "mx2", "ri"}, .archive_masks = kArchiveMasks};
constexpr ChoiceFiles kDiskFiles{.mask = "*.DSK", .drop_extensions = {"dsk"}, .archive_masks = kArchiveMasks};

// In the order the screen draws them; FMSX.CFG's lines come in the same order.
constexpr FileChoiceDeclaration kFileChoices[] = {
    {.choice = FileChoice::kFirstRom,
     .name = "FirstRomFile",
     .button = 7,
     .x = 305,
     .y = 90,
     .width = 32,
     .label = "First rom-file:",
     .field = &S::FirstRomFile,
     .picked_in = &S::FirstRomDirectory,
     .directory = ImageDirectory::kRom,
     .files = kRomFiles,
     .rom = RomSlot{.record = &S::FirstRomInfo, .window = 1, .first_line_button = 25, .edit_x = 70}},
    {.choice = FileChoice::kSecondRom,
     .name = "SecondRomFile",
     .button = 8,
     .x = 305,
     .y = 105,
     .width = 32,
     .label = "Second rom-file:",
     .field = &S::SecondRomFile,
     .picked_in = &S::SecondRomDirectory,
     .directory = ImageDirectory::kRom,
     .files = kRomFiles,
     .rom = RomSlot{.record = &S::SecondRomInfo, .window = 2, .first_line_button = 28, .edit_x = 320}},
    {.choice = FileChoice::kDiskA,
     .name = "DiskAFile",
     .button = 11,
     .x = 305,
     .y = 120,
     .width = 27,
     .label = "Disk A image :",
     .field = &S::DiskAFile,
     .picked_in = &S::DiskADirectory,
     .directory = ImageDirectory::kDisk,
     .files = kDiskFiles,
     .drives = {{21, 533, 120, "A", "A:"}, {22, 552, 120, "B", "B:"}},
     .line_key = "-diska "},
    {.choice = FileChoice::kDiskB,
     .name = "DiskBFile",
     .button = 12,
     .x = 305,
     .y = 135,
     .width = 27,
     .label = "Disk B image :",
     .field = &S::DiskBFile,
     .picked_in = &S::DiskBDirectory,
     .directory = ImageDirectory::kDisk,
     .files = kDiskFiles,
     .drives = {{23, 533, 135, "A", "A:"}, {24, 552, 135, "B", "B:"}},
     .line_key = "-diskb "},
    {.choice = FileChoice::kTape,
     .name = "TapeFile",
     .button = 16,
     .x = 305,
     .y = 150,
     .width = 32,
     .label = "MSX TapeImage: ",
     .field = &S::TapeFile,
     .picked_in = &S::TapeDirectory,
     .directory = ImageDirectory::kTape,
     .files = {.mask = "*.CAS", .drop_extensions = {"cas"}, .archive_masks = kArchiveMasks},
     .line_key = "-tape "},
    {.choice = FileChoice::kPrinter,
     .name = "PrinterFile",
     .button = 31,
     .x = 305,
     .y = 165,
     .width = 32,
     .label = "Printer file: ",
     .field = &S::PrinterFile,
     .input = ChoiceInput::kTyped,
     .prompt = {.x = 380, .y = 130, .length = 12, .title = "Printer"},
     .line_key = "-printer "},
    {.choice = FileChoice::kSoundLog,
     .name = "SoundLogFile",
     .button = 32,
     .x = 48,
     .y = 290,
     .width = 30,
     .label = "Sound Log: ",
     .shown = ChoiceShown::kAlone,
     .field = &S::SoundLogFile,
     .input = ChoiceInput::kTyped,
     .prompt = {.x = 110, .y = 170, .length = 12, .title = "Soundlog"},
     .line_key = "-logsnd "},
};

// Each choice has its row, found by its enumerator.
static_assert([] {
  // DeclaredFileChoice indexes the table with the enumerator and checks nothing, so a row out of
  // place would silently give another choice's declaration.
  for (std::size_t i = 0; i < std::size(kFileChoices); ++i) {
    if (static_cast<std::size_t>(kFileChoices[i].choice) != i) {
      return false;
    }
  }
  return true;
}());

// A picked image is noted with the directory it lay in; a typed name has none.
static_assert([] {
  for (const FileChoiceDeclaration& row : kFileChoices) {
    // Both conditions must agree with the input kind: a typed choice has neither a picked_in field
    // nor a directory, which is what makes its path come out as the bare name.
    if ((row.input == ChoiceInput::kSelector) != (row.picked_in != nullptr) ||
        (row.input == ChoiceInput::kSelector) != (row.directory != ImageDirectory::kNone)) {
      return false;
    }
  }
  return true;
}());

// Expects a name without folders, as a dot in a folder's name would count too. "GAME.ROM" gives
// "rom" and "a.rom.zip" gives "zip"; "game", "game." and ".rom" all give an empty text.
std::string LowerExtension(std::string_view host_name) {
  const std::size_t dot = host_name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) {
    return {};
  }
  std::string extension(host_name.substr(dot + 1));
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return extension;
}

}  // namespace

// Goes by the name alone, so "game.zip" is refused here even for a choice that lists archive
// masks; TakesFile looks inside.
bool ChoiceFiles::TakesDropped(std::string_view host_name) const {
  const std::string extension = LowerExtension(host_name);
  for (std::string_view taken : drop_extensions.Listed()) {
    if (!extension.empty() && taken == extension) {
      return true;
    }
  }
  return false;
}

// A zip whose one member is "GAME.ROM" is taken by the ROM choices and refused by the disk ones.
// When no held name can be told, as for a zip of two files, the answer is false.
bool ChoiceFiles::TakesFile(const std::string& host_path) const {
  const std::optional<std::string> image = HeldImageName(host_path);
  return image && TakesDropped(*image);
}

std::span<const FileChoiceDeclaration> FileChoices() {
  return kFileChoices;
}

const FileChoiceDeclaration& DeclaredFileChoice(FileChoice choice) {
  return kFileChoices[static_cast<std::size_t>(choice)];
}

// Finds a choice's main button only; the drive buttons, such as 21, give null here and are found
// by FindDriveButton.
const FileChoiceDeclaration* FindFileChoice(int button) {
  for (const FileChoiceDeclaration& row : kFileChoices) {
    if (row.button == button) {
      return &row;
    }
  }
  return nullptr;
}

// Either both pointers are set or both are null, so testing one is enough.
std::pair<const FileChoiceDeclaration*, const DriveButton*> FindDriveButton(int button) {
  for (const FileChoiceDeclaration& row : kFileChoices) {
    for (const DriveButton& drive : row.drives.Listed()) {
      if (drive.button == button) {
        return {&row, &drive};
      }
    }
  }
  return {nullptr, nullptr};
}

// With the present rows this is 32, the sound log's button. The first_line_button numbers of the
// ROM slots are not counted.
uint8_t LastFileChoiceButton() {
  uint8_t last = 0;
  for (const FileChoiceDeclaration& row : kFileChoices) {
    last = std::max(last, row.button);
    for (const DriveButton& drive : row.drives.Listed()) {
      last = std::max(last, drive.button);
    }
  }
  return last;
}

std::span<const DirectoryDeclaration> ImageDirectories() {
  return kDirectories;
}

// The pointer leads into the settings passed in and is valid only as long as they are.
// ImageDirectory::kNone has no row and gives null, which callers must expect for typed choices.
const FixedText<255>* DirectoryOf(const LauncherSettings& settings, ImageDirectory directory) {
  for (const DirectoryDeclaration& declared : kDirectories) {
    if (declared.directory == directory) {
      return &(settings.*declared.field);
    }
  }
  return nullptr;
}

FixedText<255>* DirectoryOf(LauncherSettings& settings, ImageDirectory directory) {
  // as_const selects the const overload; without it this function would call itself forever.
  // Casting const away is sound because the settings came in as non-const.
  return const_cast<FixedText<255>*>(DirectoryOf(std::as_const(settings), directory));
}

// The directory noted for this very choice comes first, since the shared one may have moved on:
// both ROM choices use RomPath, and picking the second from another folder must not change where
// the first is looked for. The shared directory serves while nothing is noted.
std::string ChosenDirectory(const LauncherSettings& settings, const FileChoiceDeclaration& choice) {
  if (choice.picked_in != nullptr && !(settings.*choice.picked_in).empty()) {
    return (settings.*choice.picked_in).str();
  }
  const FixedText<255>* directory = DirectoryOf(settings, choice.directory);
  return directory != nullptr ? directory->str() : std::string();
}

// A drive such as "A:" is given as it stands, with no directory before it. Otherwise directory and
// name are simply joined and no separator is added, so the directory must end in one. kNoFile is
// not treated specially: the caller tests for it first, as FormatOptionFile does.
std::string ChosenPath(const LauncherSettings& settings, const FileChoiceDeclaration& choice) {
  const FixedText<255>& chosen = settings.*choice.field;
  for (const DriveButton& drive : choice.drives.Listed()) {
    if (chosen == drive.choice) {
      return chosen.str();
    }
  }
  return ChosenDirectory(settings, choice) + chosen.str();
}

void StoreFileChoice(LauncherSettings& settings, const FileChoiceDeclaration& choice,
                     std::string_view directory, std::string_view name) {
  FixedText<255>* follows = DirectoryOf(settings, choice.directory);
  // The shared directory moves only with a real pick: clearing the choice with kNoFile leaves it,
  // and so does a directory that starts with '*'.
  if (follows != nullptr && name != kNoFile && directory != follows->str() && !directory.starts_with('*')) {
    *follows = directory;
  }
  settings.*choice.field = name;
  if (choice.picked_in != nullptr) {
    // Copied after the shared directory was updated, so the choice notes the new one. If RomPath
    // was "C:\A\" and a first ROM is picked in "C:\B\", both RomPath and FirstRomDirectory become
    // "C:\B\", while SecondRomDirectory keeps what it had.
    settings.*choice.picked_in = follows != nullptr ? *follows : FixedText<255>();
  }
}

}  // namespace tolvex

#pragma once
// The modal file selector: one directory at a time as a list of drives, sub-directories and the files
// matching a mask; the user walks the directories, picks a file or types its name.
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/directory_scan.h"
#include "dialogs/file_list_view.h"
#include "gui/gui.h"
#include "platform/text/fixed_text.h"

namespace tolvex {

// What the selector keeps from one call to the next, held by whoever owns the dialog: the directory it last
// accepted a file in (with its trailing backslash; not changed by a cancel), and the selected row and first
// row it was left at. A fresh one is empty and at the list's start.
struct SelectorMemory {
  FixedText<255> SelectorDirectory;
  int16_t SelectorRow = 0;
  int16_t SelectorTop = 0;
};

// A choice made in the selector, whole: the directory the dialog was showing (ending in a backslash, or the
// bare pattern when that held no directory) and the name. Both are empty when the user cancelled; the name
// alone is empty when an empty list was accepted with no name typed.
struct PickedFile {
  std::string directory;
  std::string name;
};

// How the selector behaves; the defaults are what the launcher asks for.
struct SelectorFlags {
  RowParts parts;  // which parts of a row are drawn
  Labels labels = Labels::No;
  // Start at the memory's SelectorRow/SelectorTop and leave the final position there (else both end up 0).
  bool remember_position = true;
  // A name typed after a click on the name line is taken at once only when it is a listed file.
  bool must_exist = true;
  DrivesAndDirectories drives = DrivesAndDirectories::Yes;
  // Files listed after the mask's own in every directory shown, or none.
  const LaterFiles* later = nullptr;
};

// The chosen file's name as listed (GAME.ROM) or a typed name in upper case, with its directory. The
// directory of an accepted choice is also left in the memory's SelectorDirectory.
PickedFile FileSelector(Gui& gui, SelectorMemory& memory, int16_t x, int16_t y, int16_t rows,
                        std::string_view pattern, const SelectorFlags& flags = {});

// The path line's text: a pattern longer than 24 characters keeps its first 13 and last 8 around "...".
std::string ShortenedPath(std::string_view pattern);
// The directory one level up (C:\GAMES\MSX\ gives C:\GAMES\); a drive's root stays as it is.
std::string ParentDirectory(std::string_view directory);

}  // namespace tolvex

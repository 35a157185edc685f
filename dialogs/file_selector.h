#pragma once
// The modal file selector: one directory at a time as a list of drives, sub-directories and the files
// matching a mask; the user walks the directories, picks a file or types its name.
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/directory_scan.h"
#include "dialogs/file_list_view.h"
#include "gui/gui.h"

namespace tolvex {

// How the selector behaves; the defaults are what the launcher asks for.
struct SelectorFlags {
  RowParts parts;  // which parts of a row are drawn
  Labels labels = Labels::No;
  // Start at SelectorRow/SelectorTop and leave the final position there (else both end up 0).
  bool remember_position = true;
  // A name typed after a click on the name line is taken at once only when it is a listed file.
  bool must_exist = true;
  DrivesAndDirectories drives = DrivesAndDirectories::Yes;
};

// The chosen file's name (GAME.ROM), or a typed name in upper case, or empty when the user cancelled.
// The directory of an accepted choice is left in SelectorDirectory.
std::string FileSelector(Gui& gui, int16_t x, int16_t y, int16_t rows, std::string_view pattern,
                         const SelectorFlags& flags = {});

// The path line's text: a pattern longer than 24 characters keeps its first 13 and last 8 around "...".
std::string ShortenedPath(std::string_view pattern);
// The directory one level up (C:\GAMES\MSX\ gives C:\GAMES\); a drive's root stays as it is.
std::string ParentDirectory(std::string_view directory);

}  // namespace tolvex

#pragma once
// Choosing an image file: the file selector for one kind of image, and the directories and ROM types
// that follow the choice.
#include <string>
#include <string_view>

#include "launcher/launcher_context.h"

namespace tolvex {

// Kinds: "rom", "dsk" or "cas". The result is the chosen name (at most 20 characters) or "None".
std::string ChooseFile(Launcher& launcher, std::string_view pattern, std::string_view kind);

// What a choice brings along: the directory the selector accepted it in becomes the kind's directory.
void TakeChosenFile(Launcher& launcher, std::string_view name, std::string_view kind);
// The same for a file picked in the given directory (ending in a backslash) by other means than the
// selector.
void TakeChosenFile(Launcher& launcher, std::string_view name, std::string_view kind,
                    std::string_view directory);

// A picked ROM's record: ROMS.CFG's, or for a name it does not hold, the new ROM's record with what the
// software database knows of the file of that name in the directory.
void LookUpPickedRom(Launcher& launcher, std::string_view directory, std::string_view name, RomInfo& info);

// What picking name ("None" for no ROM) for ROM slot 1 or 2 does, once the name is known: the slot's old
// record, with anything typed for it, is stored before it is replaced; the slot takes the name (from
// RomPath) and its record, as LookUpPickedRom finds it; a ROM brings its mapper and machine types along.
// One reading of ROMS.CFG serves it all. A record that could not be stored is told.
void PickRom(Launcher& launcher, int which, std::string_view name);

// Switches buttons 0-32 but the unused 6, then sliders 0-9, on or off; nothing is redrawn.
void SetControlsActive(Launcher& launcher, bool on);

}  // namespace tolvex

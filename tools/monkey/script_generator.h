#pragma once
// Random but valid replay scripts: what a monkey at the keyboard and the mouse would do, drawn from a seed
// so that the same seed always gives the same script.
#include <cstdint>
#include <optional>
#include <string>

namespace tolvex {

// The first line names the seed and the length; the other lines are steps. steps counts script lines, so
// a script holds about that many steps (a drag or a double click takes a few lines at once).
//
// Every byte from 1 to 255 is typed with `type`, except 10: a line feed ends the script's line, so no
// step can carry it. Byte 13 is typed inside a text and as the Enter key; it never ends a `type` line,
// where it would be read as part of a CR LF line end.
//
// No key is struck while a mouse button is held: the launcher does not read the keyboard until the button
// is let go, and the replay tool then holds the release back behind the unread key, which is a stuck
// script rather than a fault of the launcher.
std::string GenerateMonkeyScript(uint64_t seed, int steps);

// The seed named by a script's first line ("# monkey seed N ..."), if it names one.
std::optional<uint64_t> MonkeyScriptSeed(const std::string& script);

}  // namespace tolvex

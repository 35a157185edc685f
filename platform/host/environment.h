#pragma once
// What the host's environment tells a program: its variables, the user's home folder, its sound.
#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

// The variable's value; nothing when it is not set or set to an empty text.
std::optional<std::string> EnvironmentVariable(std::string_view name);
// The user's home folder: HOME, or the password database's entry when HOME is not set.
std::optional<std::string> HomeFolder();
// Whether a sound device or a sound server is at hand: without one SDL's audio start prints errors and a
// program using it (DOSBox) waits on it.
bool HostHasSound();

}  // namespace tolvex

#pragma once
// Paths as text: DOS paths taken apart, host paths put in plain absolute form. Nothing here touches the
// file system.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

struct DosPath {
  std::optional<char> drive;       // upper case, when the path names one
  bool from_root = false;          // the path starts with a backslash
  std::vector<std::string> parts;  // "." and ".." kept, empty parts (doubled separators) dropped
  bool trailing_separator = false;
};

// DOS takes both \ and / as separators. Nothing for what DOS would reject: a drive that is not a letter,
// a colon inside the path, a NUL byte.
std::optional<DosPath> ParseDosPath(std::string_view path);

// A name of the current directory's own: not empty, no separator, not "." or "..", no NUL byte.
bool IsBareHostName(std::string_view name);

// The parts of an absolute host path with "." and ".." worked out; ".." at the root stays there.
std::vector<std::string> HostPathParts(std::string_view absolute_path);
std::string JoinHostPath(const std::vector<std::string>& parts);
// True when the first parts of path are those of prefix.
bool StartsWithParts(const std::vector<std::string>& path, const std::vector<std::string>& prefix);

}  // namespace tolvex

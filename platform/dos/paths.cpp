/*
 * Splits DOS and host paths into lists of parts and joins host parts again, working on the text
 * alone. ParseDosPath leaves dots in place, while HostPathParts resolves them, so its lists can go
 * to StartsWithParts as they are. HostPathParts followed by JoinHostPath turns /a/./b/../c into
 * /a/c.
 */
#include "platform/dos/paths.h"

#include <algorithm>

#include "platform/text/dos_text.h"

namespace tolvex {

std::optional<DosPath> ParseDosPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  DosPath parsed;
  if (path.size() >= 2 && path[1] == ':') {
    const char letter = UpperCaseChar(path[0]);
    if (letter < 'A' || letter > 'Z') {
      return std::nullopt;
    }
    parsed.drive = letter;
    path.remove_prefix(2);
  }
  // The drive's own colon is gone by now, so any colon left is misplaced: A:B:C ends here.
  if (path.find(':') != std::string_view::npos) {
    return std::nullopt;
  }
  const auto is_separator = [](char c) { return c == '\\' || c == '/'; };
  parsed.from_root = !path.empty() && is_separator(path.front());
  parsed.trailing_separator = !path.empty() && is_separator(path.back());
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto end =
        std::find_if(path.begin() + static_cast<std::ptrdiff_t>(start), path.end(), is_separator);
    const auto stop = static_cast<std::size_t>(end - path.begin());
    if (stop > start) {
      parsed.parts.emplace_back(path.substr(start, stop - start));
    }
    // When no separator is left, stop is the size, so this step ends the loop.
    start = stop + 1;
  }
  return parsed;
}

std::vector<std::string> HostPathParts(std::string_view absolute_path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= absolute_path.size()) {
    auto stop = absolute_path.find('/', start);
    if (stop == std::string_view::npos) {
      stop = absolute_path.size();
    }
    const std::string_view part = absolute_path.substr(start, stop - start);
    if (part == "..") {
      if (!parts.empty()) {
        parts.pop_back();
      }
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    start = stop + 1;
  }
  return parts;
}

std::string JoinHostPath(const std::vector<std::string>& parts) {
  if (parts.empty()) {
    return "/";
  }
  std::string joined;
  for (const auto& part : parts) {
    joined += '/';
    joined += part;
  }
  return joined;
}

// A backslash is a separator to DOS, so a name holding one is no bare name either.
bool IsBareHostName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the set; without it the literal would end there.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Whole parts are compared, so /home/ab does not start with /home/a. The size test must come
// first, or std::equal could read past the end of path.
bool StartsWithParts(const std::vector<std::string>& path, const std::vector<std::string>& prefix) {
  return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

}  // namespace tolvex

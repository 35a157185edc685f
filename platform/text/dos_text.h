#pragma once
// Text operations on DOS paths and 8.3 file names. The backslash is the only separator; drive letters and
// colons are ordinary characters. Inputs and results are at most 255 bytes, like the strings they stand for.
#include <string>
#include <string_view>

namespace tolvex {

constexpr std::size_t kPathTextLimit = 255;

// Only a to z are turned into A to Z; bytes above 127 (code-page letters) stay as they are.
std::string UpperCase(std::string_view text);
// Up to and including the last backslash; the whole text when there is none.
std::string DirectoryPart(std::string_view path);
// The part after the last backslash, a single trailing backslash being ignored (C:\GAMES\MSX\ gives MSX).
std::string LastPathPart(std::string_view path);
// The dot and what follows it, or empty; a dot in first place does not start an extension.
std::string ExtensionPart(std::string_view file_name);
// The name with each dot and the (up to) three characters after it removed.
std::string NamePart(std::string_view file_name);

}  // namespace tolvex

#pragma once
// Text operations on DOS paths and 8.3 file names. The backslash is the only separator; drive letters and
// colons are ordinary characters. Inputs and results are at most 255 bytes, like the strings they stand for,
// but for DosUpper and EqualsIgnoringCase, which take texts of any length.
#include <string>
#include <string_view>

namespace tolvex {

constexpr std::size_t kPathTextLimit = 255;

// DOS upper case, the one written in this tree: only a to z are turned into A to Z; bytes above 127
// (code-page letters) stay as they are.
constexpr char UpperCaseChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// The text in DOS upper case, cut to 255 bytes first.
std::string UpperCase(std::string_view text);
// The whole text in DOS upper case, however long.
std::string DosUpper(std::string_view text);
// Whether two texts are one in DOS upper case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Up to and including the last backslash; the whole text when there is none.
std::string DirectoryPart(std::string_view path);
// The part after the last backslash, a single trailing backslash being ignored (C:\GAMES\MSX\ gives MSX).
std::string LastPathPart(std::string_view path);
// The dot and what follows it, or empty; a dot in first place does not start an extension.
std::string ExtensionPart(std::string_view file_name);
// The name with each dot and the (up to) three characters after it removed.
std::string NamePart(std::string_view file_name);

}  // namespace tolvex

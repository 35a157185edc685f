/*
 * Upper-cases, compares and splits DOS paths and file names. The splitting functions work on a
 * copy that Limited has cut, so a backslash or dot past byte 255 is not seen.
 */
#include "platform/text/dos_text.h"

#include <algorithm>

namespace tolvex {

namespace {

std::string Limited(std::string_view text) {
  return std::string(text.substr(0, kPathTextLimit));
}

}  // namespace

std::string UpperCase(std::string_view text) {
  return DosUpper(text.substr(0, kPathTextLimit));
}

std::string DosUpper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), UpperCaseChar);
  return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as much of b as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperCaseChar(x) == UpperCaseChar(y);
         });
}

std::string DirectoryPart(std::string_view path) {
  std::string result = Limited(path);
  const std::size_t slash = result.rfind('\\');
  if (slash != std::string::npos) {
    result.resize(slash + 1);
  }
  return result;
}

std::string LastPathPart(std::string_view path) {
  std::string result = Limited(path);
  if (!result.empty() && result.back() == '\\') {
    result.pop_back();
  }
  // Keeps the size() - 2 below from wrapping round on an empty or one-byte text.
  if (result.size() < 2) {
    return result;
  }
  // The search starts before the last character, so a path that ended in two backslashes keeps one.
  const std::size_t slash = result.rfind('\\', result.size() - 2);
  if (slash != std::string::npos) {
    result.erase(0, slash + 1);
  }
  return result;
}

std::string ExtensionPart(std::string_view file_name) {
  const std::string name = Limited(file_name);
  // The first dot from index 1 on counts, so A.B.C gives .B.C.
  const std::size_t dot = name.find('.', 1);
  if (dot == std::string::npos) {
    return {};
  }
  return name.substr(dot);
}

std::string NamePart(std::string_view file_name) {
  std::string result = Limited(file_name);
  // The search resumes at the same index, where the erase has moved the following text: A.TXT.BAK
  // becomes A.BAK, then A.
  for (std::size_t dot = result.find('.'); dot != std::string::npos; dot = result.find('.', dot)) {
    result.erase(dot, 4);
  }
  return result;
}

}  // namespace tolvex

/*
 * Both lookups copy what the C library returns and turn an empty text into nothing, so a caller
 * never gets an empty string.
 */
#include "platform/host_environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tolvex {

std::optional<std::string> EnvironmentVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::string(value);
}

std::optional<std::string> HomeFolder() {
  if (std::optional<std::string> home = EnvironmentVariable("HOME")) {
    return home;
  }
  const passwd* entry = ::getpwuid(::getuid());
  if (entry == nullptr || entry->pw_dir == nullptr || *entry->pw_dir == '\0') {
    return std::nullopt;
  }
  // Copied at once, as a later getpwuid may overwrite the entry.
  return std::string(entry->pw_dir);
}

}  // namespace tolvex

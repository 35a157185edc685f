/*
 * Answers questions about the host from environment variables, the password database and file
 * lookups, made afresh at each call. For the home folder, an empty text counts as missing in
 * either source.
 */
#include "platform/host/environment.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace tolvex {

std::optional<std::string> EnvironmentVariable(std::string_view name) {
  // getenv needs a terminated name, which a string_view does not promise.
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
  return std::string(entry->pw_dir);
}

bool HostHasSound() {
  struct stat info {};
  if (stat("/dev/snd", &info) == 0) {
    return true;
  }
  if (std::getenv("PULSE_SERVER")) {
    return true;
  }
  // Sockets are only looked up by name, not connected to, so the check can't wait on a server.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::string dir(runtime);
    return stat((dir + "/pulse/native").c_str(), &info) == 0 ||
           stat((dir + "/pipewire-0").c_str(), &info) == 0;
  }
  return false;
}

}  // namespace tolvex

#include "platform/sdl/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace tolvex {

namespace {

constexpr char kBusAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";

// The D-Bus library finds a session bus through the address variable, or else at the user's runtime
// folder's "bus" socket; only when neither is there does it start a daemon.
bool SessionBusReachable() {
  const char* address = std::getenv(kBusAddressVariable);
  if (address != nullptr) {
    return true;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') {
    return false;
  }
  struct stat socket_stat {};
  return stat((std::string(runtime) + "/bus").c_str(), &socket_stat) == 0 && S_ISSOCK(socket_stat.st_mode);
}

}  // namespace

// An address of no known kind makes the library's connection fail at once, without a daemon; SDL gives up
// the bus for the rest of the run. The variable goes again afterwards, so the emulator's environment is
// the launcher's own.
BusAutostartOff::BusAutostartOff() {
  if (!SessionBusReachable()) {
    address_set_ = setenv(kBusAddressVariable, "disabled:", 1) == 0;
  }
}

BusAutostartOff::~BusAutostartOff() {
  if (address_set_) {
    unsetenv(kBusAddressVariable);
  }
}

}  // namespace tolvex

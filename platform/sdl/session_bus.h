#pragma once
// SDL connects to the desktop's session bus as it starts (for input methods). Where the desktop runs none,
// the D-Bus library would start a bus daemon of its own through dbus-launch, a process that outlives the
// launcher; the launcher needs no bus, so while SDL starts, that start is switched off.
namespace tolvex {

class BusAutostartOff {
 public:
  BusAutostartOff();
  ~BusAutostartOff();
  BusAutostartOff(const BusAutostartOff&) = delete;
  BusAutostartOff& operator=(const BusAutostartOff&) = delete;

 private:
  bool address_set_ = false;
};

}  // namespace tolvex

#include "platform/headless/headless_machine.h"

namespace tolvex {

HeadlessMachine::HeadlessMachine(MachineSetup setup) : Machine(std::move(setup)) {}

void HeadlessMachine::Poll() {
  ++now_ms_;
  if (poll_hook_) {
    poll_hook_();
  }
}

uint32_t HeadlessMachine::ClockHundredths() {
  return static_cast<uint32_t>((now_ms_ / 10) % (24ull * 3600 * 100));
}

}  // namespace tolvex

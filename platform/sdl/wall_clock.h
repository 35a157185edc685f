#pragma once
// The time of day as DOS keeps it: local time, in hundredths of a second since midnight.
#include <cstdint>

namespace tolvex {

uint32_t LocalTimeOfDayHundredths();

}  // namespace tolvex

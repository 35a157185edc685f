#pragma once
// The three standard descriptors made safe to lose: a program started with one of them closed would
// otherwise hand that number to the next file it opens, and what it prints would land in that file.

namespace tolvex {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. Call it first thing in main,
// before anything opens a file or a connection. False when /dev/null could not be opened.
bool OpenClosedStandardDescriptors();

}  // namespace tolvex

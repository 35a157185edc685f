#pragma once
// Reading a file that must be a regular one. A FIFO, a device or a folder in its place is refused at
// once: opening a FIFO the usual way waits for a writer that may never come, and a device may never end.
#include <string>

namespace tolvex {

enum class FileReadFault { kNone, kMissing, kNotAFile, kUnreadable };

struct RegularFileText {
  FileReadFault fault = FileReadFault::kNone;
  std::string text;
  std::string reason;  // for a fault: why, as the end of a message
};

RegularFileText ReadRegularFile(const std::string& host_path);

}  // namespace tolvex

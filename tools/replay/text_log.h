#pragma once
// The text log: one line for every text the program draws, `x y colour text`, appended to a file.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace tolvex {

// The log line for one OutTextXY, without its line end: decimal numbers, the text's bytes as they are.
std::string TextLogLine(int x, int y, uint8_t colour, std::string_view text);

class TextLog {
 public:
  // Appends to the file, creating it when needed. False when it can't be opened.
  bool Open(const std::string& path);
  void Record(int x, int y, uint8_t colour, std::string_view text);
  // Flushes; false when any line failed to reach the file.
  bool Close();

 private:
  std::ofstream file_;
};

}  // namespace tolvex

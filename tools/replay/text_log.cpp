/*
 * Formats drawn texts as lines and appends them to a file, leaving write errors for Close to
 * report.
 */
#include "tools/replay/text_log.h"

namespace tolvex {

std::string TextLogLine(int x, int y, uint8_t colour, std::string_view text) {
  std::string line = std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(colour) + ' ';
  line.append(text);
  return line;
}

bool TextLog::Open(const std::string& path) {
  file_.open(path, std::ios::binary | std::ios::app);
  return file_.is_open();
}

void TextLog::Record(int x, int y, uint8_t colour, std::string_view text) {
  file_ << TextLogLine(x, y, colour, text) << '\n';
}

bool TextLog::Close() {
  file_.close();
  // The fail state sticks, so an earlier failed Record shows up here too, not just a failed flush.
  return !file_.fail();
}

}  // namespace tolvex

#pragma once
// The text files of the current directory as DOS reads them.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/host/file_replace.h"

namespace tolvex {

// Reads a text file line by line, the way DOS text files are read: a line ends at CR LF, a bare CR or a
// bare LF, Ctrl-Z ends the file, and a line longer than the given maximum is cut, the rest of it skipped.
class TextFileReader {
 public:
  virtual ~TextFileReader() = default;
  // False at the end of the file. The line comes without its line end.
  virtual bool ReadLine(std::string& line, std::size_t max_length = 255) = 0;
  // True when no line is left: no byte remains, or the next one is Ctrl-Z.
  virtual bool AtEnd() = 0;
  // True once reading failed (an I/O error); the file then reads as ended.
  virtual bool Failed() const = 0;
  // True when the file holds more than the bytes it was opened for (told at the open, or once the reading
  // passed them, for a file that grew); it then reads as ended.
  virtual bool Oversized() const = 0;
};

// A text file opened for reading, or why it could not be: kNone when there is no file of that name,
// kForeignLink (another user's link, never followed), kUnreadable, kNotAFile or kBrokenLink.
struct TextOpening {
  std::unique_ptr<TextFileReader> reader;
  ReplaceError refusal = ReplaceError::kNone;
};

}  // namespace tolvex

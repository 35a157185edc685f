#pragma once
// The text files of the current directory as DOS reads them.
#include <cstddef>
#include <string>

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

}  // namespace tolvex

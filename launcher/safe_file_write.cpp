#include "launcher/safe_file_write.h"

namespace tolvex {

bool ReplaceFileSafely(DosView& dos, std::string_view name, std::string_view temporary_name,
                       std::string_view contents) {
  std::unique_ptr<TextFileWriter> writer = dos.CreateText(temporary_name);
  if (!writer) {
    return false;
  }
  const bool written = writer->Write(contents);
  // Close is called whatever Write said: it releases the file, and its own flush can fail too.
  const bool closed = writer->Close();
  writer.reset();
  if (written && closed && dos.RenameFile(temporary_name, name)) {
    return true;
  }
  dos.DeleteFile(temporary_name);
  return false;
}

}  // namespace tolvex

#pragma once
// Notices to the launcher: things the user asked for that the run leaves out, shown in its window. The
// launcher names a descriptor open for writing in TOLVEX_NOTICE_FD; each notice is one line of printable
// ASCII there. openMSX never gets the descriptor.
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/process.h"  // kNoticeVariable, kLongestNotice: the launcher's side of the channel

namespace tolvex {

// The notice as its line: printable ASCII only (any other byte becomes '?'), cut to kLongestNotice bytes
// with the '\n' that ends it.
std::string NoticeLine(std::string_view notice);

// Control bytes shown as \xHH, so that a name read from a file cannot drive the terminal.
std::string EscapedControls(std::string_view text);

class NoticeChannel {
 public:
  // The descriptor the variable's text names when it is one of the process's, past standard error, and
  // open for writing; otherwise the channel writes nowhere. The descriptor is kept from programs started
  // later, whatever happens to the channel.
  explicit NoticeChannel(const std::optional<std::string>& variable);
  NoticeChannel(const NoticeChannel&) = delete;
  NoticeChannel& operator=(const NoticeChannel&) = delete;
  ~NoticeChannel() { Close(); }

  bool IsOpen() const { return fd_ >= 0; }
  void Write(std::string_view notice);
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace tolvex

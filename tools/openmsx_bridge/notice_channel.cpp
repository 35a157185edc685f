#include "tools/openmsx_bridge/notice_channel.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

namespace tolvex {

std::string NoticeLine(std::string_view notice) {
  std::string line;
  for (const char c : notice) {
    if (line.size() + 1 == kLongestNotice) {
      break;
    }
    line += c >= 0x20 && c < 0x7F ? c : '?';
  }
  return line + '\n';
}

std::string EscapedControls(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      escaped += hex;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

NoticeChannel::NoticeChannel(const std::optional<std::string>& variable) {
  if (!variable || variable->empty() || variable->front() < '0' || variable->front() > '9') {
    return;
  }
  int fd = -1;
  const auto [end, error] = std::from_chars(variable->data(), variable->data() + variable->size(), fd);
  // Standard input, output and error are never the channel: closing one of them before openMSX starts
  // would take it from openMSX too.
  if (error != std::errc{} || end != variable->data() + variable->size() || fd <= 2) {
    return;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ((flags & O_ACCMODE) != O_WRONLY && (flags & O_ACCMODE) != O_RDWR)) {
    return;
  }
  ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
  fd_ = fd;
}

void NoticeChannel::Write(std::string_view notice) {
  if (fd_ < 0) {
    return;
  }
  const std::string line = NoticeLine(notice);
  // A launcher that has stopped reading must not end the bridge by SIGPIPE; the old disposition comes
  // back at once, so that openMSX starts with the one the bridge was given.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t wrote = ::write(fd_, line.data() + done, line.size() - done);
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::sigaction(SIGPIPE, &old, nullptr);
}

void NoticeChannel::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace tolvex

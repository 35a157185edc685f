// The text files of the current directory written anew and locked: DosView's replace and lock, by the
// host name a bare name has.
#include "platform/dos/text_replace.h"

#include <memory>

#include "platform/dos/dos_view.h"
#include "platform/dos/paths.h"

namespace tolvex {

namespace {

// A read-change-write holds the lock for the time it takes to read and write the file once; a holder that
// keeps it far longer has stopped, and the launcher must not hang behind it.
constexpr std::chrono::milliseconds kLockPatience = std::chrono::seconds(10);

}  // namespace

ReplaceError DosView::ReplaceText(std::string_view bare_name, std::string_view contents) {
  if (!IsBareHostName(bare_name)) {
    return ReplaceError::kNotAFile;
  }
  // A name that exists in another case is that file: the host must never hold two files that DOS would
  // see as one.
  return ReplaceHostFile(ExistingHostName(bare_name).value_or(std::string(bare_name)), contents, *calls_);
}

ReplaceError DosView::ReplaceText(std::string_view bare_name, const NewVersionText& text) {
  if (!IsBareHostName(bare_name)) {
    return ReplaceError::kNotAFile;
  }
  return ReplaceHostFile(ExistingHostName(bare_name).value_or(std::string(bare_name)), text, *calls_);
}

std::unique_ptr<TextFileLock> DosView::LockText(std::string_view bare_name) const {
  if (!IsBareHostName(bare_name)) {
    return std::make_unique<TextFileLock>(HostFileLock{});
  }
  return std::make_unique<TextFileLock>(LockHostFileChange(
      ExistingHostName(bare_name).value_or(std::string(bare_name)), kLockPatience, *calls_));
}

}  // namespace tolvex

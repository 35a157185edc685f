// The text files of the current directory written anew and locked: DosView's replace and lock, by the
// host name a bare name has.
#include "platform/dos/text_replace.h"

#include <memory>

#include "platform/dos/dos_view.h"
#include "platform/dos/paths.h"

namespace tolvex {

ReplaceError DosView::ReplaceText(std::string_view bare_name, std::string_view contents) {
  if (!IsBareHostName(bare_name)) {
    return ReplaceError::kNotAFile;
  }
  // A name that exists in another case is that file: the host must never hold two files that DOS would
  // see as one.
  return ReplaceHostFile(ExistingHostName(bare_name).value_or(std::string(bare_name)), contents, writes_);
}

ReplaceError DosView::ReplaceText(std::string_view bare_name, const NewVersionText& text) {
  if (!IsBareHostName(bare_name)) {
    return ReplaceError::kNotAFile;
  }
  return ReplaceHostFile(ExistingHostName(bare_name).value_or(std::string(bare_name)), text, writes_);
}

std::unique_ptr<TextFileLock> DosView::LockText(std::string_view bare_name) const {
  if (!IsBareHostName(bare_name)) {
    return std::make_unique<TextFileLock>(OwnedFd());
  }
  std::optional<OwnedFd> lock =
      LockFolderOfHostFile(ExistingHostName(bare_name).value_or(std::string(bare_name)), lock_patience_);
  if (!lock) {
    return nullptr;
  }
  return std::make_unique<TextFileLock>(std::move(*lock));
}

}  // namespace tolvex

#include "screen/save_messages.h"

#include <algorithm>

#include "dialogs/message_box.h"
#include "platform/devices/raster.h"

namespace tolvex {

namespace {

constexpr int16_t kMessageY = 250;

std::string ReasonText(const SaveFailure& failure) {
  if (failure.damaged_line != 0) {
    return "line " + std::to_string(failure.damaged_line) + " is damaged";
  }
  switch (failure.error) {
    case ReplaceError::kReadOnly:
      return "file is read-only";
    case ReplaceError::kNotAFile:
      return "not a file";
    case ReplaceError::kForeignLink:
      return "another user's link";
    case ReplaceError::kBrokenLink:
      return "broken link";
    case ReplaceError::kFolderReadOnly:
      return "folder is read-only";
    case ReplaceError::kDiskFull:
      return "disk full";
    case ReplaceError::kBusy:
      return "in use by another launcher";
    case ReplaceError::kUnreadable:
      return "unreadable";
    case ReplaceError::kFolderGone:
      return "its folder is gone";
    case ReplaceError::kForeignFile:
      return "another user's file";
    case ReplaceError::kTooLarge:
      return "file too big";
    case ReplaceError::kNoMemory:
      return "out of memory";
    case ReplaceError::kNone:
    case ReplaceError::kAbandoned:
    case ReplaceError::kWriteFailed:
      break;
  }
  return "write error";
}

}  // namespace

std::vector<std::string> SaveFailureTexts(const SaveFailures& failures) {
  struct Reason {
    std::string text;
    std::vector<std::string_view> files;
  };
  std::vector<Reason> reasons;
  for (const SaveFailure& failure : failures) {
    const std::string text = ReasonText(failure);
    auto reason =
        std::find_if(reasons.begin(), reasons.end(), [&](const Reason& r) { return r.text == text; });
    if (reason == reasons.end()) {
      reason = reasons.insert(reasons.end(), Reason{text, {}});
    }
    if (std::find(reason->files.begin(), reason->files.end(), failure.file) == reason->files.end()) {
      reason->files.push_back(failure.file);
    }
  }
  std::vector<std::string> texts;
  for (const Reason& reason : reasons) {
    std::string text = "Can't save ";
    for (std::size_t i = 0; i < reason.files.size(); ++i) {
      text.append(i == 0 ? "" : ", ").append(reason.files[i]);
    }
    texts.push_back(text + ": " + reason.text);
  }
  return texts;
}

void TellSaveFailures(Launcher& launcher, const SaveFailures& failures) {
  for (const std::string& text : SaveFailureTexts(failures)) {
    // The panel reaches from x to x + 16 + 8 per character.
    const int width_px = 16 + 8 * static_cast<int>(text.size());
    const auto x = static_cast<int16_t>(std::max(8, (kScreenWidth - width_px) / 2));
    MessageBox(launcher.gui, x, kMessageY, text, "Ok", "", kAlertStyle);
  }
}

}  // namespace tolvex

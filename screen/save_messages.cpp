/*
 * Turns failed saves and unread files into short texts and shows them in alert boxes. The text
 * builders only return strings; the functions that take the launcher pass those strings to message
 * boxes. ReasonText supplies the wording by which failures are grouped, and CentredBoxX places a
 * box from the length of its longest line.
 */
#include "screen/save_messages.h"

#include <algorithm>

#include "dialogs/message_box.h"
#include "platform/devices/raster.h"
#include "platform/dos/text_files.h"

namespace tolvex {

namespace {

constexpr int16_t kMessageY = 250;

std::string ReasonText(const SaveFailure& failure) {
  // A damaged line outranks the error code; 0 means there is none.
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
    case ReplaceError::kUnlockable:
      return "can't be locked";
    // Named rather than left to a default, so that a compiler's switch warning can point out a
    // newly added value.
    case ReplaceError::kNone:
    case ReplaceError::kAbandoned:
    case ReplaceError::kWriteFailed:
      break;
  }
  return "write error";
}

int16_t CentredBoxX(std::size_t longest_line) {
  // The panel reaches from x to x + 16 + 8 per character.
  const int width_px = 16 + 8 * static_cast<int>(longest_line);
  // On a screen 640 wide, 40 characters make 336 pixels and x = 152; 80 characters make 656, and
  // the minimum of 8 replaces -8.
  return static_cast<int16_t>(std::max(8, (kScreenWidth - width_px) / 2));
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
      // Inserting may reallocate, so the iterator is taken anew from the result.
      reason = reasons.insert(reasons.end(), Reason{text, {}});
    }
    // A file that failed twice for one reason is named once.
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
    MessageBox(launcher.gui, CentredBoxX(text.size()), kMessageY, text, "Ok", "", kAlertStyle);
  }
}

std::vector<std::string> UnreadFileTexts(const UnreadFiles& unread) {
  std::string text;
  for (const UnreadFile& file : unread) {
    // Files unread for any other reason are passed over here.
    if (file.why == ReplaceError::kForeignLink) {
      text.append(text.empty() ? "Not read " : ", ").append(file.file);
    }
  }
  if (text.empty()) {
    return {};
  }
  return {text + ": another user's link"};
}

void TellUnreadFiles(Launcher& launcher, const UnreadFiles& unread) {
  for (const std::string& text : UnreadFileTexts(unread)) {
    MessageBox(launcher.gui, CentredBoxX(text.size()), kMessageY, text, "Ok", "", kAlertStyle);
  }
}

std::vector<std::string> UnsavedOptionsQuestion(const SaveFailure& failure, bool file_readable) {
  const std::string file(failure.file);
  // One failure always yields exactly one text, so front() has an element.
  return {SaveFailureTexts({failure}).front(), file_readable
                                                   ? "Launch with the options " + file + " still holds?"
                                                   : "Launch without " + file + "?"};
}

bool LaunchWithUnsavedOptions(Launcher& launcher, const SaveFailure& failure) {
  const std::vector<std::string> lines =
      UnsavedOptionsQuestion(failure, launcher.dos().OpenText(failure.file) != nullptr);
  // The views borrow from lines, which must outlive the box call.
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  const std::size_t longest = std::max(lines[0].size(), lines[1].size());
  // Half a line pitch higher, so two lines stay centred where one would be.
  const auto y = static_cast<int16_t>(kMessageY - kBoxLinePitch / 2);
  // Any result but 1, the first button, counts as a refusal.
  return MessageBoxLines(launcher.gui, CentredBoxX(longest), y, views, "Yes", "No!", kAlertStyle) == 1;
}

}  // namespace tolvex

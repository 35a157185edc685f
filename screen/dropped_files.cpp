#include "screen/dropped_files.h"

#include <string>
#include <vector>

#include "dialogs/message_box.h"
#include "model/archived_images.h"
#include "platform/text/dos_text.h"
#include "screen/choose_file.h"
#include "screen/dispatch.h"
#include "screen/layout.h"

namespace tolvex {

namespace {

// A main-screen button at its drawn place (the buttons the drops look at all stand in screen coordinates).
bool OverButton(const Gui& gui, uint8_t number, int x, int y) {
  const Button& button = gui.ButtonTable[number];
  return button.x1 <= x && x <= button.x2 && button.y1 <= y && y <= button.y2;
}

// A titled window's frame reaches one pixel left of its origin and 10 right of its text area, and from
// its origin down to 22 below the text area.
bool OverWindow(const Gui& gui, uint8_t number, int x, int y) {
  const Window& window = gui.WindowTable[number];
  // Both edges count as inside: a window of 32 columns and 7 rows at 312, 346 takes drops from x
  // 311 to 578 and from y 346 to 431.
  return window.x - 1 <= x && x <= window.x + 8 * window.columns + 10 && window.y <= y &&
         y <= window.y + 9 * window.rows + 22;
}

// Where a drop means this choice rather than another that takes the same files.
bool OverChoice(const Gui& gui, const FileChoiceDeclaration& choice, int x, int y) {
  if (OverButton(gui, choice.button, x, y) || (choice.rom && OverWindow(gui, choice.rom->window, x, y))) {
    return true;
  }
  for (const DriveButton& drive : choice.drives.Listed()) {
    if (OverButton(gui, drive.button, x, y)) {
      return true;
    }
  }
  return false;
}

// The name a drop's kind is told by: a compressed file's is that of the image it holds, which only a file
// on a drive can be looked into for.
std::string DroppedImageName(Launcher& launcher, const DroppedFile& file) {
  if (CompressionOfName(file.host_name) == Compression::kNone || !file.dos_path) {
    return file.host_name;
  }
  const std::optional<std::string> host_path = launcher.dos().HostPath(*file.dos_path);
  if (!host_path) {
    return file.host_name;
  }
  return HeldImageName(*host_path).value_or(file.host_name);
}

void TakeDroppedFile(Launcher& launcher, const DroppedFile& file) {
  const FileChoiceDeclaration* choice =
      ChoiceForDrop(launcher.gui, DroppedImageName(launcher, file), file.x, file.y);
  if (choice == nullptr) {
    return;
  }
  if (!file.dos_path) {
    switch (file.no_dos_path) {
      case DosView::NoDosPath::kOnNoDrive:
        TellRefusedPick(launcher, "That file is on no drive");
        break;
      case DosView::NoDosPath::kNoDosName:
        TellRefusedPick(launcher, "DOS can't name that file");
        break;
      case DosView::NoDosPath::kGone:
        TellRefusedPick(launcher, "That file is gone");
        break;
    }
    return;
  }
  if (!PathFitsDos(*choice, *file.dos_path)) {
    TellRefusedPick(launcher, kPathTooLong);
    return;
  }
  // Only a regular file is an image, as in the selector: a folder named like one, a pipe or a device
  // (which the DOS view marks as system files) is none.
  const std::optional<uint8_t> attributes = launcher.dos().Attributes(*file.dos_path);
  if (!attributes || (*attributes & (kAttrDirectory | kAttrSystem)) != 0) {
    return;
  }
  const std::string name = LastPathPart(*file.dos_path);
  const std::string directory = DirectoryPart(*file.dos_path);
  PickFile(launcher, *choice, [&](const FileChoiceDeclaration&) { return PickedFile{directory, name}; });
}

}  // namespace

const FileChoiceDeclaration* ChoiceForDrop(const Gui& gui, std::string_view image_name, int x, int y) {
  const FileChoiceDeclaration* first = nullptr;
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    if (!choice.files.TakesDropped(image_name)) {
      continue;
    }
    if (OverChoice(gui, choice, x, y)) {
      return &choice;
    }
    if (first == nullptr) {
      first = &choice;
    }
  }
  return first;
}

void TakeDroppedFiles(Launcher& launcher) {
  Machine& machine = launcher.machine();
  // The queue is drained before any file is handled, so the loop below works on a fixed batch.
  // What is dropped while a message box is up stays in the machine's queue, where the final
  // discard clears it.
  std::vector<DroppedFile> dropped;
  while (std::optional<DroppedFile> file = machine.TakeDroppedFile()) {
    dropped.push_back(*std::move(file));
  }
  for (const DroppedFile& file : dropped) {
    TakeDroppedFile(launcher, file);
  }
  machine.DiscardDroppedFiles();
}

}  // namespace tolvex

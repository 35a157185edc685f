#include "screen/dropped_files.h"

#include <string>
#include <vector>

#include "dialogs/message_box.h"
#include "platform/text/dos_text.h"
#include "screen/choose_file.h"
#include "screen/layout.h"

namespace tolvex {

namespace {

std::string LowerExtension(std::string_view host_name) {
  const std::size_t dot = host_name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) {
    return {};
  }
  std::string extension(host_name.substr(dot + 1));
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return extension;
}

// A main-screen button at its drawn place (the buttons the drops look at all stand in screen coordinates).
bool OverButton(const Gui& gui, uint8_t number, int x, int y) {
  const Button& button = gui.ButtonTable[number];
  return button.x1 <= x && x <= button.x2 && button.y1 <= y && y <= button.y2;
}

// A titled window's frame reaches one pixel left of its origin and 10 right of its text area, and from
// its origin down to 22 below the text area.
bool OverWindow(const Gui& gui, uint8_t number, int x, int y) {
  const Window& window = gui.WindowTable[number];
  return window.x - 1 <= x && x <= window.x + 8 * window.columns + 10 && window.y <= y &&
         y <= window.y + 9 * window.rows + 22;
}

void TakeDroppedFile(Launcher& launcher, const DroppedFile& file) {
  const std::optional<ImageSlot> slot = SlotForDrop(launcher.gui, file.host_name, file.x, file.y);
  if (!slot) {
    return;
  }
  if (!file.dos_path) {
    MessageBox(launcher.gui, 150, 250, "That file is on no drive", "Ok", "", kAlertStyle);
    return;
  }
  // A folder named like an image is still no image.
  const std::optional<uint8_t> attributes = launcher.dos().Attributes(*file.dos_path);
  if (!attributes || (*attributes & kAttrDirectory) != 0) {
    return;
  }
  const std::string name = LastPathPart(*file.dos_path);
  const std::string directory = DirectoryPart(*file.dos_path);
  PickImage(launcher, *slot, [&](std::string_view, std::string_view kind) {
    TakeChosenFile(launcher, name, kind, directory);
    return name;
  });
}

}  // namespace

std::optional<ImageSlot> SlotForDrop(const Gui& gui, std::string_view host_name, int x, int y) {
  const std::string extension = LowerExtension(host_name);
  if (extension == "rom" || extension == "mx1" || extension == "mx2" || extension == "ri") {
    const bool second =
        OverWindow(gui, kSecondRomWindow, x, y) || OverButton(gui, kSecondRomFileButton, x, y);
    return second ? ImageSlot::kSecondRom : ImageSlot::kFirstRom;
  }
  if (extension == "dsk") {
    const bool drive_b = OverButton(gui, kDiskBFileButton, x, y) ||
                         OverButton(gui, kDiskBDriveAButton, x, y) ||
                         OverButton(gui, kDiskBDriveBButton, x, y);
    return drive_b ? ImageSlot::kDiskB : ImageSlot::kDiskA;
  }
  if (extension == "cas") {
    return ImageSlot::kTape;
  }
  return std::nullopt;
}

void TakeDroppedFiles(Launcher& launcher) {
  Machine& machine = launcher.machine();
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

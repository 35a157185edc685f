#include "dialogs/file_selector.h"

#include <algorithm>
#include <array>
#include <optional>

#include "dialogs/message_box.h"
#include "dialogs/text_entry.h"
#include "gui/borrowed_numbers.h"
#include "gui/buttons.h"
#include "gui/input.h"
#include "gui/sliders.h"
#include "gui/start.h"
#include "gui/windows.h"
#include "platform/text/dos_text.h"

namespace tolvex {

namespace {

constexpr uint16_t kNameLength = 12;
constexpr uint16_t kLineColumns = 24;
constexpr std::size_t kPathLineLimit = 24;

// Who decides whether a typed name is taken at once: only a listed file, or any name.
enum class TypedName : bool { MustBeListed, AnyName };

// The windows, buttons and slider the dialog borrows from the toolkit's tables, and the save slot it puts
// its background in. All of them are put back exactly as the caller had them. The windows and the buttons
// are each kept as one run of numbers.
static_assert(kSelectorPathWindow == kSelectorNameWindow + 1 && kDialogWindow == kSelectorNameWindow + 2);
static_assert(kDialogNoButton == kDialogCancelButton + 1 && kDialogOkButton == kDialogCancelButton + 2);
class BorrowedSlots {
 public:
  explicit BorrowedSlots(Gui& gui) : gui_(gui) {
    for (std::size_t i = 0; i < windows_.size(); ++i) {
      windows_[i] = gui.WindowTable[kSelectorNameWindow + i];
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      buttons_[i] = gui.ButtonTable[kDialogCancelButton + i];
    }
    slider_ = gui.SliderTable[kListSlider];
  }
  void GiveBack() {
    for (std::size_t i = 0; i < windows_.size(); ++i) {
      gui_.WindowTable[kSelectorNameWindow + i] = windows_[i];
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      gui_.ButtonTable[kDialogCancelButton + i] = buttons_[i];
    }
    gui_.SliderTable[kListSlider] = slider_;
  }

 private:
  Gui& gui_;
  std::array<Window, 3> windows_;
  std::array<Button, 3> buttons_;
  Slider slider_;
};

class Selector final : public ListOwner {
 public:
  Selector(Gui& gui, SelectorMemory& memory, int16_t x, int16_t y, int16_t rows, std::string_view pattern,
           const SelectorFlags& flags)
      : gui_(gui), memory_(memory), x_(x), y_(y), flags_(flags) {
    view_.rows = std::clamp<int16_t>(rows, 1, 255);
    view_.parts = flags.parts;
    pattern_ = UpperCase(pattern);
    directory_ = DirectoryPart(pattern_);
    mask_ = LastPathPart(pattern_);
  }

  PickedFile Run() {
    Open();
    while (!accepted_ && !cancelled_) {
      Pass();
    }
    return Close();
  }

  void Cancel() override { cancelled_ = true; }

  void EnterPressed() override {
    const FileListEntry* entry = SelectedEntry(gui_, view_);
    if (entry != nullptr && IsDirectoryOrDrive(*entry)) {
      ChangeDirectory(*entry);
    } else {
      accepted_ = true;
    }
  }

  // After a typing key the list, not the must-exist flag, decides: a name that is no listed file is
  // dropped at once.
  void EditNameAfterKey() override { EditName(TypedName::MustBeListed); }

  void ShowSelectedEntry() override {
    if (!accepted_) {
      typed_name_.clear();
    }
    HidePointer(gui_);
    ClearWindow(gui_, kSelectorNameWindow);
    WriteLine(kSelectorNameWindow, SelectedLine());
    ShowPointer(gui_);
  }

 private:
  int Bottom() const { return y_ + 9 * view_.rows + 86; }
  int LineY(int offset) const { return y_ + 9 * view_.rows + offset; }

  void Open() {
    saved_slot_ = std::move(gui_.SaveSlots[kSelectorSlot]);
    gui_.SaveSlots[kSelectorSlot] = SaveSlot{};
    SaveArea(gui_, kSelectorSlot, x_, y_, x_ + 210, Bottom());
    borrowed_.emplace(gui_);
    // Notches turned before the dialog opened were meant for what was on the screen then.
    ReadMouseWheel(gui_);

    HidePointer(gui_);
    DrawBevelBox(gui_, x_, y_, x_ + 210, Bottom(), Raised::Yes, Filled::Yes, kNoWindow);
    const uint8_t dark = gui_.colours.DarkColour;
    OpenWindow(gui_, kDialogWindow, 22, view_.rows, x_ + 4, y_ + 4, "Filename     Size(B)", dark);
    OpenWindow(gui_, kSelectorPathWindow, kLineColumns, 1, x_ + 4, LineY(15), "", dark);
    OpenWindow(gui_, kSelectorNameWindow, kLineColumns, 1, x_ + 4, LineY(35), "", dark);
    ClearWindow(gui_, kDialogWindow);

    SetPointerShape(gui_, PointerKind::Busy);
    view_.has_entries = ScanDirectory(gui_, pattern_, flags_.labels, flags_.drives, flags_.later);
    SetPointerShape(gui_, PointerKind::Arrow);
    ClearWindow(gui_, kDialogWindow);
    StartAtRememberedPosition();

    MakeButton(gui_, kDialogOkButton, x_ + 4, LineY(69), 6, "Ok", "", kNoWindow);
    MakeListSlider(y_ + 9, 9 * view_.rows + 12);
    SetSliderValue(gui_, kListSlider, 0);
    SetSliderValue(gui_, kListSlider, static_cast<uint16_t>(view_.SelectedIndex()));
    MakeButton(gui_, kDialogCancelButton, x_ + 149, LineY(69), 6, "Cancel", "", kNoWindow);

    ShowList();
    ShowLines();
    ShowPointer(gui_);
  }

  // A position remembered from another list may not fit this one: the first row is kept where the window
  // stays full, the highlight on an entry that is shown.
  void StartAtRememberedPosition() {
    int top = flags_.remember_position ? memory_.SelectorTop : 0;
    int row = flags_.remember_position ? memory_.SelectorRow : 0;
    if (!view_.has_entries) {
      top = row = 0;
    }
    const int last = gui_.FileListLast;
    top = std::clamp(top, 0, std::max(0, last - view_.LastRow()));
    row = std::clamp(row, 0, std::max(0, std::min<int>(view_.LastRow(), last - top)));
    view_.top = static_cast<int16_t>(top);
    view_.selected_row = static_cast<int16_t>(row);
    view_.previous_top = view_.top;
  }

  void MakeListSlider(int slider_y, int length) {
    const int last = gui_.FileListLast;
    const bool scrolls = last >= view_.LastRow();
    MakeSlider(gui_, kListSlider, static_cast<uint16_t>(x_ + 195), static_cast<uint16_t>(slider_y),
               static_cast<uint16_t>(length), static_cast<uint16_t>(scrolls ? last : 1),
               static_cast<uint16_t>(scrolls ? view_.LastRow() : 1), SliderKind::Vertical, kNoWindow);
  }

  void ShowList() {
    if (view_.has_entries) {
      for (int16_t row = 0; row < view_.rows; ++row) {
        if (EntryExists(gui_, view_, view_.top + row)) {
          DrawListRow(gui_, row, static_cast<int16_t>(view_.top + row), view_.parts, Highlight::No);
        }
      }
      DrawListRow(gui_, view_.selected_row, view_.SelectedIndex(), view_.parts, Highlight::Yes);
    } else {
      HidePointer(gui_);
      WriteLine(kDialogWindow, "No files found");
      ShowPointer(gui_);
    }
  }

  void ShowLines() {
    HidePointer(gui_);
    WriteLine(kSelectorPathWindow, ShortenedPath(pattern_));
    ShowPointer(gui_);
    ShowSelectedEntry();
  }

  void WriteLine(uint8_t window, std::string_view text) {
    gui_.machine.Screen().SetColor(gui_.colours.LightColour);
    WindowText(gui_, window, 0, 0, text, gui_.colours.DarkColour);
  }

  // The name line shows a file as its name and a directory or a drive as a path part (..\, C:\).
  std::string SelectedLine() const {
    const FileListEntry* entry = SelectedEntry(gui_, view_);
    if (entry == nullptr) {
      return "";
    }
    return IsDirectoryOrDrive(*entry) ? entry->name.str() + "\\" : FullName(*entry);
  }

  bool DirectorySelected() const {
    const FileListEntry* entry = SelectedEntry(gui_, view_);
    return entry != nullptr && IsDirectoryOrDrive(*entry);
  }

  bool FileSelected() const {
    const FileListEntry* entry = SelectedEntry(gui_, view_);
    return entry != nullptr && IsFile(*entry);
  }

  void Pass() {
    PollEvents(gui_, Hotkeys::LeftWaiting);
    const bool free_press = gui_.ClickedButton == -1 && gui_.ActiveSlider == -1;

    if (WindowRowAtPointer(gui_, kDialogWindow) != -1 && gui_.MouseButtons == kLeftButton && free_press) {
      FollowPointerUntilRelease();
      if (gui_.double_click.DoubleClicked && FileSelected()) {
        gui_.double_click.DoubleClicked = false;
        accepted_ = true;
      }
    }

    if (gui_.ClickedButton == static_cast<int8_t>(kDialogOkButton) && !DirectorySelected()) {
      accepted_ = true;
    }
    if (gui_.ClickedButton == static_cast<int8_t>(kDialogCancelButton)) {
      cancelled_ = true;
    }

    if (WindowColumnAtPointer(gui_, kSelectorNameWindow) != -1 && gui_.MouseButtons == kLeftButton &&
        free_press) {
      EditName(flags_.must_exist ? TypedName::MustBeListed : TypedName::AnyName);
    }

    if (WindowRowAtPointer(gui_, kDialogWindow) != -1 &&
        (gui_.MouseButtons == kRightButton || gui_.double_click.DoubleClicked)) {
      if (gui_.MouseButtons == kRightButton && gui_.ClickedButton == -1 && gui_.ActiveSlider == -1) {
        FollowPointerUntilRelease();
      }
      if (const FileListEntry* entry = SelectedEntry(gui_, view_); entry && IsDirectoryOrDrive(*entry)) {
        ChangeDirectory(*entry);
      }
    }

    ListKeysAndSlider(gui_, view_, *this);
    ListWheel(gui_, view_, *this);
    view_.previous_top = view_.top;
  }

  // The highlight follows the pointer over the rows while the button is held, so the user can drag it.
  void FollowPointerUntilRelease() {
    while (true) {
      const int16_t row = WindowRowAtPointer(gui_, kDialogWindow);
      if (row != -1 && row != view_.selected_row && EntryExists(gui_, view_, view_.top + row)) {
        SelectRow(gui_, view_, row);
        ShowSelectedEntry();
      }
      if (gui_.MouseButtons == 0) {
        return;
      }
      UpdateMouse(gui_, DoubleClicks::Skipped);
    }
  }

  // The edit starts from the selected entry. Coming back with that very text (nothing typed, or Escape)
  // is no choice; any other name waits for Ok unless it can be taken at once.
  void EditName(TypedName rule) {
    const FileListEntry* entry = SelectedEntry(gui_, view_);
    const std::string initial = entry == nullptr             ? ""
                                : IsDirectoryOrDrive(*entry) ? entry->name.str()
                                                             : FullName(*entry);
    const uint8_t light = gui_.colours.LightColour;
    const uint8_t dark = gui_.colours.DarkColour;
    const std::string typed =
        UpperCase(EditText(gui_, kSelectorNameWindow, 0, 0, kNameLength, initial, light, dark));
    if (typed == initial) {
      ShowSelectedEntry();
      return;
    }
    typed_name_ = typed;
    if (rule == TypedName::AnyName || FileInList(gui_, typed)) {
      accepted_ = true;
    }
  }

  void ChangeDirectory(const FileListEntry& entry) {
    const std::string name = entry.name.str();
    std::string directory = directory_;
    if (name == "..") {
      directory = ParentDirectory(directory_);
    } else if (!name.empty() && name.back() == ':') {
      directory = name + "\\";
    } else if (name != ".") {
      directory += name + "\\";
    }
    // A pattern cut to the texts' length would name another folder: the selector stays where it is, and
    // reads it again.
    if (directory.size() + mask_.size() > kPathTextLimit) {
      MessageBox(gui_, 150, 150, "That path is too long for DOS", "Ok", "", kAlertStyle);
      directory = directory_;
    }
    directory_ = directory;
    pattern_ = directory_ + mask_;
    accepted_ = cancelled_ = false;
    typed_name_.clear();

    HidePointer(gui_);
    ClearWindow(gui_, kDialogWindow);
    SetPointerShape(gui_, PointerKind::Busy);
    view_.has_entries = ScanDirectory(gui_, pattern_, flags_.labels, flags_.drives, flags_.later);
    view_.top = view_.selected_row = view_.previous_top = 0;
    SetPointerShape(gui_, PointerKind::Arrow);
    UpdateMouse(gui_, DoubleClicks::Skipped);

    ClearWindow(gui_, kDialogWindow);
    ClearWindow(gui_, kSelectorPathWindow);
    ClearWindow(gui_, kSelectorNameWindow);
    MakeButton(gui_, kDialogOkButton, x_ + 4, LineY(69), 6, "Ok", "", kNoWindow);
    // Made again, the slider sits a pixel higher and is a pixel longer, and Cancel a pixel further
    // right, than when the dialog opened.
    MakeListSlider(y_ + 8, 9 * view_.rows + 13);
    if (gui_.FileListLast > view_.rows) {
      SetSliderValue(gui_, kListSlider, 0);
    }
    MakeButton(gui_, kDialogCancelButton, x_ + 150, LineY(69), 6, "Cancel", "", kNoWindow);

    ShowList();
    ShowLines();
    ShowPointer(gui_);
    while (gui_.MouseButtons != 0) {
      UpdateMouse(gui_, DoubleClicks::Skipped);
    }
  }

  PickedFile Close() {
    PickedFile result;
    if (!cancelled_) {
      const FileListEntry* entry = SelectedEntry(gui_, view_);
      result.name = !typed_name_.empty() ? typed_name_ : entry && IsFile(*entry) ? FullName(*entry) : "";
    }
    // A cancel in the same pass as an accept wins for the directory as well as for the result: the user
    // chose nothing, so the place of the last choice stays.
    if (accepted_ && !cancelled_) {
      memory_.SelectorDirectory = directory_;
      result.directory = memory_.SelectorDirectory.str();
    }
    borrowed_->GiveBack();
    RestoreArea(gui_, kSelectorSlot, x_, y_);
    gui_.SaveSlots[kSelectorSlot] = std::move(saved_slot_);
    memory_.SelectorRow = flags_.remember_position ? view_.selected_row : 0;
    memory_.SelectorTop = flags_.remember_position ? view_.top : 0;
    return result;
  }

  Gui& gui_;
  SelectorMemory& memory_;
  int x_;
  int y_;
  SelectorFlags flags_;
  ListView view_;
  std::string pattern_;
  std::string directory_;
  std::string mask_;
  std::string typed_name_;
  bool accepted_ = false;
  bool cancelled_ = false;
  SaveSlot saved_slot_;
  std::optional<BorrowedSlots> borrowed_;
};

}  // namespace

PickedFile FileSelector(Gui& gui, SelectorMemory& memory, int16_t x, int16_t y, int16_t rows,
                        std::string_view pattern, const SelectorFlags& flags) {
  return Selector(gui, memory, x, y, rows, pattern, flags).Run();
}

std::string ShortenedPath(std::string_view pattern) {
  if (pattern.size() <= kPathLineLimit) {
    return std::string(pattern);
  }
  return std::string(pattern.substr(0, 13)) + "..." + std::string(pattern.substr(pattern.size() - 8));
}

std::string ParentDirectory(std::string_view directory) {
  const std::size_t last = directory.rfind('\\');
  if (last == std::string_view::npos || last == 0) {
    return std::string(directory);
  }
  const std::size_t before = directory.rfind('\\', last - 1);
  if (before == std::string_view::npos) {
    return std::string(directory);
  }
  return std::string(directory.substr(0, before + 1));
}

}  // namespace tolvex

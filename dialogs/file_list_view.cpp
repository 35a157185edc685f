#include "dialogs/file_list_view.h"

#include <algorithm>
#include <string>

#include "dialogs/directory_scan.h"
#include "gui/input.h"
#include "gui/sliders.h"
#include "gui/windows.h"

namespace tolvex {

namespace {

// Where the parts of a row go when they are drawn one by one.
constexpr uint16_t kNameColumn = 0;
// Column 9 leaves eight characters and a blank for the name; column 13 leaves three and a blank
// for the extension.
constexpr uint16_t kExtensionColumn = 9;
constexpr uint16_t kSizeColumn = 13;
// Rows of text are 9 pixels apart.
constexpr int kRowHeight = 9;

// One notch of the wheel moves the selection as far as three presses in the slider's track do.
constexpr int kEntriesPerWheelNotch = 3;

bool IsMovementKey(uint8_t scan_code) {
  return scan_code == kScanUp || scan_code == kScanDown || scan_code == kScanPgUp || scan_code == kScanPgDn ||
         scan_code == kScanHome || scan_code == kScanEnd;
}

// Keys that arrived while a row was being scrolled are thrown away, one before the scroll and one after, so
// that a held-down arrow cannot pile up scroll steps faster than the screen copy keeps up with.
void DropWaitingKey(Gui& gui) {
  if (KeyWaiting(gui)) {
    ReadScanCode(gui);
  }
}

// The index is not checked here: callers make sure first that the entry lies between 0 and
// FileListLast.
std::string_view RowText(const Gui& gui, int index) {
  return gui.FileList[static_cast<std::size_t>(index)].row;
}

void DrawSelectedRow(Gui& gui, const ListView& view, Highlight highlight) {
  DrawListRow(gui, view.selected_row, view.SelectedIndex(), view.parts, highlight);
}

// A row of the view, highlighted when it is the selected one; a row without an entry is left alone.
void DrawViewRow(Gui& gui, const ListView& view, int16_t row) {
  const int index = view.top + row;
  if (EntryExists(gui, view, index)) {
    DrawListRow(gui, row, static_cast<int16_t>(index), view.parts,
                row == view.selected_row ? Highlight::Yes : Highlight::No);
  }
}

void DrawRowsBottomUp(Gui& gui, const ListView& view) {
  for (int16_t row = view.LastRow(); row >= 0; --row) {
    DrawViewRow(gui, view, row);
  }
}

// In the first row the list scrolls instead, and selected_row stays 0. The incoming text is entry
// top - 1 because top is lowered after the scroll; lowering it earlier would fetch the wrong
// entry.
void MoveUp(Gui& gui, ListView& view) {
  if (view.selected_row > 0) {
    --view.selected_row;
  } else if (view.top > 0) {
    DropWaitingKey(gui);
    ScrollWindowRows(gui, kDialogWindow, Scroll::ContentDown, RowText(gui, view.top - 1),
                     gui.colours.FaceColour);
    DropWaitingKey(gui);
    --view.top;
  }
}

void MoveDown(Gui& gui, ListView& view) {
  const int last = gui.FileListLast;
  // With 10 rows, top 0, selected_row 9 and last 20, entry 0 + 9 + 1 = 10 enters at the bottom,
  // then top becomes 1 and the selection is entry 10.
  if (view.selected_row == view.LastRow() && view.SelectedIndex() < last) {
    DropWaitingKey(gui);
    ScrollWindowRows(gui, kDialogWindow, Scroll::ContentUp, RowText(gui, view.top + view.LastRow() + 1),
                     gui.colours.FaceColour);
    ++view.top;
    DropWaitingKey(gui);
  } else if (view.selected_row < view.LastRow() && view.SelectedIndex() + 1 <= last) {
    ++view.selected_row;
  }
}

// A page is the window's height less one row, so the entry at the bottom comes to the top; the view never
// runs past the end of the list, so the window stays full.
void PageDown(Gui& gui, ListView& view) {
  // With 10 rows (page 9) and last 20, top goes 0, 9, then 18 is cut back to 20 - 9 = 11. On
  // reaching the end the highlight jumps to the last entry, here row min(9, 20 - 11) = 9; before
  // that it keeps its row.
  const int last = gui.FileListLast;
  const int page = view.LastRow();
  if (last > view.top + page) {
    int top = view.top + page;
    if (last < top + page) {
      top = std::max(0, last - page);
    }
    view.top = static_cast<int16_t>(top);
    DrawAllRows(gui, view);
    DropWaitingKey(gui);
  }
  if (last <= view.top + page) {
    // The redraw above highlighted the row the selection leaves.
    DrawSelectedRow(gui, view, Highlight::No);
    view.selected_row = static_cast<int16_t>(std::min(page, last - view.top));
  }
}

void PageUp(Gui& gui, ListView& view) {
  const int page = view.LastRow();
  // Already at the start, PgUp just selects the first entry. Nothing is redrawn here, since
  // MoveSelection has removed the old highlight and draws the new one.
  if (view.top == 0) {
    view.selected_row = 0;
    return;
  }
  // Less than a page above: go to the very first entry. With page 9, top 11 becomes 2 with the row
  // kept, and the next PgUp gives top 0, row 0.
  if (view.top < page) {
    view.top = 0;
    view.selected_row = 0;
  } else {
    view.top = static_cast<int16_t>(view.top - page);
  }
  DrawAllRows(gui, view);
  DropWaitingKey(gui);
}

// The selection goes to the entry the way the slider takes it there: the highlight keeps its row while the
// list moves under it, until an end of the list holds the view; a moved view is drawn anew. The caller
// draws the highlight.
void PlaceSelection(Gui& gui, ListView& view, int index) {
  const int last = gui.FileListLast;
  int top = index - view.selected_row;
  if (last <= top + view.LastRow()) {
    top = last - view.LastRow();
  }
  top = std::max(top, 0);
  const bool moved = top != view.top;
  view.top = static_cast<int16_t>(top);
  view.selected_row = static_cast<int16_t>(index - top);
  if (moved) {
    DrawAllRows(gui, view);
  }
}

void AfterHandledKey(Gui& gui, const ListView& view, ListOwner& owner) {
  SliderFollowsSelection(gui, view);
  owner.ShowSelectedEntry();
}

}  // namespace

// has_entries is needed because FileListLast is 0 both for an empty list and for a list of one
// entry.
bool EntryExists(const Gui& gui, const ListView& view, int index) {
  return view.has_entries && index >= 0 && index <= gui.FileListLast;
}

// The pointer leads into gui.FileList itself, so take what you need from it before another scan
// refills the list.
const FileListEntry* SelectedEntry(const Gui& gui, const ListView& view) {
  const int index = view.SelectedIndex();
  return EntryExists(gui, view, index) ? &gui.FileList[static_cast<std::size_t>(index)] : nullptr;
}

void DrawListRow(Gui& gui, int16_t row, int16_t index, RowParts parts, Highlight highlight) {
  // This guards the array bounds, not FileListLast, so callers check EntryExists first. It returns
  // before HidePointer, which keeps hide and show paired.
  if (index < 0 || static_cast<std::size_t>(index) >= gui.FileList.size()) {
    return;
  }
  const FileListEntry& entry = gui.FileList[static_cast<std::size_t>(index)];
  const int16_t background = highlight == Highlight::Yes ? gui.colours.FaceColour : gui.colours.DarkColour;
  const auto at_row = static_cast<uint16_t>(row);
  HidePointer(gui);
  gui.machine.Screen().SetColor(gui.colours.LightColour);
  if (parts.name && parts.extension && parts.size) {
    WindowText(gui, kDialogWindow, 0, at_row, entry.row, background);
  } else {
    // The blanks wipe the old text and lay down the row's background; the parts are then written
    // transparently over it.
    WindowText(gui, kDialogWindow, 0, at_row, std::string(kRowWidth, ' '), background);
    if (parts.name) {
      WindowText(gui, kDialogWindow, kNameColumn, at_row, entry.name, kTransparent);
    }
    if (parts.extension) {
      WindowText(gui, kDialogWindow, kExtensionColumn, at_row, entry.extension, kTransparent);
    }
    // Directories and drives carry no size of their own to show.
    if (parts.size && IsFile(entry)) {
      WindowNumber(gui, kDialogWindow, kSizeColumn, at_row, entry.size, kTransparent);
    }
  }
  ShowPointer(gui);
}

void DrawAllRows(Gui& gui, const ListView& view) {
  for (int16_t row = 0; row < view.rows; ++row) {
    DrawViewRow(gui, view, row);
  }
}

// For 10 rows and w.y = 0 the text area spans y 18 to 106. ContentUp copies 27-106 to 18-97 and
// clears 99-106; ContentDown copies 18-97 to 27-106 and clears 18-26. The pointer is hidden first
// so that its image is not copied along.
void ScrollWindowRows(Gui& gui, uint8_t window, Scroll direction, std::string_view text, uint8_t background) {
  const Window& w = gui.WindowTable[window];
  const int left = w.x + 4;
  const int top = w.y + 18;
  const int right = w.x + 8 * w.columns + 4;
  const int bottom = w.y + kRowHeight * w.rows + 16;
  Raster& screen = gui.machine.Screen();
  HidePointer(gui);
  if (direction == Scroll::ContentUp) {
    // A single row has nothing to keep: top + kRowHeight would already lie below bottom.
    if (w.rows > 1) {
      const Image copy = screen.GetImage(left, top + kRowHeight, right, bottom);
      screen.PutImage(left, top, copy);
    }
    FillBar(screen, 0, left + 1, bottom - 7, right, bottom);
    WindowText(gui, window, 0, static_cast<uint16_t>(w.rows - 1), text, background);
  } else {
    if (w.rows > 1) {
      const Image copy = screen.GetImage(left, top, right, bottom - kRowHeight);
      screen.PutImage(left, top + kRowHeight, copy);
    }
    FillBar(screen, 0, left, top, right, top + 8);
    WindowText(gui, window, 0, 0, text, background);
  }
  ShowPointer(gui);
}

// Up, Down, PgUp and PgDn also give true here, so ask IsMovementKey first, as ListKeysAndSlider
// does.
bool IsOrdinaryKey(uint8_t scan_code) {
  switch (scan_code) {
    case kScanNone:
    case kScanEscape:
    case kScanTab:
    case kScanEnter:
    case kScanGrave:
    case kScanHome:
    case kScanLeft:
    case kScanRight:
    case kScanEnd:
    case kScanInsert:
    case kScanDelete:
      return false;
    default:
      return !(scan_code >= kScanF1 && scan_code <= kScanF10);
  }
}

void MoveSelection(Gui& gui, ListView& view, uint8_t scan_code) {
  if (!IsMovementKey(scan_code) || !view.has_entries) {
    return;
  }
  DrawSelectedRow(gui, view, Highlight::No);
  switch (scan_code) {
    case kScanUp:
      MoveUp(gui, view);
      break;
    case kScanDown:
      MoveDown(gui, view);
      break;
    case kScanPgDn:
      PageDown(gui, view);
      break;
    case kScanPgUp:
      PageUp(gui, view);
      break;
    case kScanHome:
      PlaceSelection(gui, view, 0);
      break;
    case kScanEnd:
      PlaceSelection(gui, view, gui.FileListLast);
      break;
    default:
      break;
  }
  DrawSelectedRow(gui, view, Highlight::Yes);
}

void SelectRow(Gui& gui, ListView& view, int16_t row) {
  if (row == view.selected_row || row < 0 || row >= view.rows || !EntryExists(gui, view, view.top + row)) {
    return;
  }
  DrawSelectedRow(gui, view, Highlight::No);
  view.selected_row = row;
  // Must follow the new selected_row, since the slider's value is taken from SelectedIndex.
  SliderFollowsSelection(gui, view);
  DrawSelectedRow(gui, view, Highlight::Yes);
}

void SliderFollowsSelection(Gui& gui, const ListView& view) {
  if (gui.FileListLast > view.rows && gui.ActiveSlider != static_cast<int8_t>(kListSlider)) {
    SetSliderValue(gui, kListSlider, static_cast<uint16_t>(view.SelectedIndex()));
  }
}

bool SelectionFollowsSlider(Gui& gui, ListView& view) {
  if (gui.ActiveSlider != static_cast<int8_t>(kListSlider) || !view.has_entries) {
    return false;
  }
  const int value = gui.SliderTable[kListSlider].value;
  const int last = gui.FileListLast;
  if (value > last || value == view.SelectedIndex()) {
    return false;
  }
  // The highlight keeps its row where it can. With 10 rows, last 20 and selected_row 4, value 8
  // gives top 4, row 4; value 18 gives top 14, cut to 11, row 7; value 2 gives top -2, raised to
  // 0, row 2.
  int top = value - view.selected_row;
  if (last <= top + view.LastRow()) {
    top = last - view.LastRow();
  }
  top = std::max(top, 0);
  // With the first row unchanged, the rows on screen are still right and two redraws are enough.
  // This relies on running before the pass's movement keys, which can change top.
  if (top == view.previous_top) {
    DrawSelectedRow(gui, view, Highlight::No);
    view.top = static_cast<int16_t>(top);
    view.selected_row = static_cast<int16_t>(value - top);
    DrawSelectedRow(gui, view, Highlight::Yes);
  } else {
    view.top = static_cast<int16_t>(top);
    view.selected_row = static_cast<int16_t>(value - top);
    DrawRowsBottomUp(gui, view);
  }
  return true;
}

void ListKeysAndSlider(Gui& gui, ListView& view, ListOwner& owner) {
  uint8_t key = KeyWaiting(gui) ? ReadScanCode(gui) : 0;
  if (key == kScanEscape) {
    owner.Cancel();
    key = 0;
  } else if (key == kScanEnter) {
    // The owner may go into a directory here, refilling FileList and resetting the view, so the
    // steps below read both afresh.
    owner.EnterPressed();
    key = 0;
  } else if (!IsMovementKey(key)) {
    // The typing key itself is not part of the name: it only opens the name line for editing.
    if (IsOrdinaryKey(key)) {
      owner.EditNameAfterKey();
      // Showing the selection again also makes the Selector drop a typed name that was not
      // accepted.
      AfterHandledKey(gui, view, owner);
    }
    key = 0;
  }
  if (SelectionFollowsSlider(gui, view)) {
    owner.ShowSelectedEntry();
  }
  // Just a movement key can still be nonzero here; it starts from the entry the slider step left
  // selected.
  if (key != 0) {
    MoveSelection(gui, view, key);
    AfterHandledKey(gui, view, owner);
  }
}

void ListWheel(Gui& gui, ListView& view, ListOwner& owner) {
  const int notches = ReadMouseWheel(gui);
  if (notches == 0 || !view.has_entries || gui.ActiveSlider == static_cast<int8_t>(kListSlider)) {
    return;
  }
  const int index = std::clamp(view.SelectedIndex() + kEntriesPerWheelNotch * notches, 0,
                               static_cast<int>(gui.FileListLast));
  if (index == view.SelectedIndex()) {
    return;
  }
  DrawSelectedRow(gui, view, Highlight::No);
  PlaceSelection(gui, view, index);
  DrawSelectedRow(gui, view, Highlight::Yes);
  AfterHandledKey(gui, view, owner);
}

}  // namespace tolvex

#pragma once
// The list half of the file selector: the FileList's rows in kDialogWindow, the one-row scroll, the keys the
// list answers, PgUp and PgDn, and kListSlider driving the selection and following it.
#include <cstdint>
#include <string_view>

#include "gui/borrowed_numbers.h"
#include "gui/gui.h"
#include "platform/devices/keyboard.h"

namespace tolvex {

// Which parts of a row are drawn; with all three the row's prepared text is.
struct RowParts {
  bool name = true;
  bool extension = true;
  bool size = true;
};

enum class Highlight : bool { No = false, Yes = true };

// Directions of ScrollWindowRows: the window's content moves down (a new first row) or up (a new last row).
enum class Scroll : uint8_t { ContentDown = 0, ContentUp = 1 };

// Where the list stands: the entry in the first row, the highlighted row, and the first row as it was at
// the end of the previous pass of the selector.
struct ListView {
  int16_t rows = 0;
  int16_t top = 0;
  int16_t selected_row = 0;
  int16_t previous_top = 0;
  bool has_entries = false;  // what the last scan answered
  RowParts parts;

  int16_t LastRow() const { return static_cast<int16_t>(rows - 1); }
  int16_t SelectedIndex() const { return static_cast<int16_t>(top + selected_row); }
};

// Is there an entry at this index to show or select? An empty list has none, not even entry 0.
bool EntryExists(const Gui& gui, const ListView& view, int index);
// The highlighted entry, or null while the list is empty.
const FileListEntry* SelectedEntry(const Gui& gui, const ListView& view);

// Writes entry index in the given row of kDialogWindow, on FaceColour when highlighted, else DarkColour.
void DrawListRow(Gui& gui, int16_t row, int16_t index, RowParts parts, Highlight highlight);
// Every row whose entry exists, the selected one highlighted.
void DrawAllRows(Gui& gui, const ListView& view);

// Moves a window's text area by one row through a copy of the screen, and writes the text in the row that
// comes free.
void ScrollWindowRows(Gui& gui, uint8_t window, Scroll direction, std::string_view text, uint8_t background);

// False for the keys the selector keeps for itself or ignores (Escape, Tab, Enter, the grave accent,
// F1-F10, Home, Left, Right, End, Insert, Delete, and 0); true for every key that starts typing a name.
bool IsOrdinaryKey(uint8_t scan_code);

// Up, Down, PgUp, PgDn, Home (the first entry) or End (the last): moves the selection and the view; any other
// key does nothing.
void MoveSelection(Gui& gui, ListView& view, uint8_t scan_code);
// The pointer picked a row: the old row drawn plain, the new one highlighted, the slider following.
void SelectRow(Gui& gui, ListView& view, int16_t row);
// The slider shows the selection when the list is longer than the window, unless it is being dragged.
void SliderFollowsSelection(Gui& gui, const ListView& view);
// While kListSlider is dragged, its value selects an entry. True when the selection moved.
bool SelectionFollowsSlider(Gui& gui, ListView& view);

// What the dialog around the list does for the keys the list cannot carry out alone.
class ListOwner {
 public:
  virtual ~ListOwner() = default;
  virtual void Cancel() = 0;
  virtual void EnterPressed() = 0;       // accept a file, or go into a directory or drive
  virtual void EditNameAfterKey() = 0;   // a typing key opened the name line
  virtual void ShowSelectedEntry() = 0;  // the name line shows the selection again
};

// One pass's keyboard and slider step: a waiting key is read; Escape, Enter and typing keys are handed to
// the owner at once; then the slider is followed; then the movement keys are carried out.
void ListKeysAndSlider(Gui& gui, ListView& view, ListOwner& owner);
// The wheel's notches since the last pass move the selection three entries each, the view following as it
// follows the slider; the slider and the name line then show the selection. Not while the slider is dragged.
void ListWheel(Gui& gui, ListView& view, ListOwner& owner);

}  // namespace tolvex

#include "dialogs/text_entry.h"

#include <algorithm>
#include <utility>

#include "gui/borrowed_numbers.h"
#include "gui/input.h"
#include "gui/windows.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_service.h"
#include "platform/text/dos_text.h"

namespace tolvex {

namespace {

constexpr std::size_t kMaximumText = 255;

constexpr uint8_t kIgnoredCharacter = 245;
// Ctrl+V, the desktop's paste key; Shift+Insert is the PC's.
constexpr uint8_t kCharPaste = 22;

// Keys are compared case-blind, scan codes included: Alt+F4 (107) and Alt+F6 (109) thus move the cursor
// like Left (75, "K") and Right (77, "M"). Kept as the launcher has always behaved.
uint8_t UpperCased(uint8_t key) {
  return static_cast<uint8_t>(UpperCaseChar(static_cast<char>(key)));
}

// Control characters never reach the text: a line feed or Ctrl+Z typed into a ROM title would split or
// end a line of ROMS.CFG or FMSX.CFG and shift every record read after it.
bool Storable(uint8_t character) {
  return character >= 32 && character != kIgnoredCharacter;
}

// The text cursor's cell: the character in the cursor colour's block, or as the text shows it.
enum class Cursor : bool { Hidden = false, Shown = true };

class LineEditor {
 public:
  LineEditor(Gui& gui, uint8_t window, uint16_t start_column, uint16_t row, uint16_t maximum_length,
             std::string_view initial, uint8_t text_colour, uint8_t background_colour)
      : gui_(gui),
        window_(window),
        start_(start_column),
        row_(row),
        maximum_(maximum_length),
        text_colour_(text_colour),
        background_(background_colour),
        initial_(initial.substr(0, kMaximumText)),
        text_(initial_),
        position_(text_.size() + 1),
        column_(start_ + static_cast<int>(text_.size())) {}

  std::string Run() {
    HidePointer(gui_);
    Draw(start_, text_, text_colour_, background_);
    ShowPointer(gui_);
    for (;;) {
      KeepCursorInWindow();
      WaitForKeyBlinking();
      const uint8_t character = ReadCharacter(gui_);
      cursor_drawn_on_ = false;
      switch (UpperCased(character)) {
        case kCharEnter:
          return Accept();
        case kCharEscape:
          return Cancel();
        case kCharBackspace:
          DeleteBeforeCursor();
          break;
        case kCharPaste:
          Paste(ClipboardText(gui_));
          break;
        case kCharNone:  // an extended key: its scan code follows
          ExtendedKey(UpperCased(ReadCharacter(gui_)));
          break;
        default:
          Store(character);
          break;
      }
    }
  }

 private:
  bool OnCharacter() const { return position_ <= text_.size(); }
  std::string_view CharacterUnderCursor() const {
    return OnCharacter() ? std::string_view(text_).substr(position_ - 1, 1) : std::string_view(" ");
  }

  // The caller hides the pointer around this.
  void Draw(int column, std::string_view cells, uint8_t colour, uint8_t background) {
    gui_.machine.Screen().SetColor(colour);
    WindowText(gui_, window_, static_cast<uint16_t>(column), row_, cells, background);
  }

  void DrawCursorCell(Cursor cursor) {
    HidePointer(gui_);
    if (cursor == Cursor::Shown) {
      Draw(column_, CharacterUnderCursor(), background_, gui_.colours.CursorColour);
    } else {
      Draw(column_, CharacterUnderCursor(), text_colour_, background_);
    }
    ShowPointer(gui_);
  }

  void KeepCursorInWindow() {
    const int columns = gui_.WindowTable[window_].columns;
    if (columns > 0 && column_ >= columns) {
      column_ = columns - 1;
    }
  }

  // The cursor blinks with the clock's seconds: shown in odd ones, hidden in even ones. A middle press
  // meanwhile pastes the primary selection, as it does in every X program.
  void WaitForKeyBlinking() {
    uint8_t buttons = HeldMouseButtons(gui_);
    for (;;) {
      const bool on = (gui_.machine.TimeOfDay() / 100) % 2 == 1;
      if (on != cursor_drawn_on_) {
        DrawCursorCell(on ? Cursor::Shown : Cursor::Hidden);
        cursor_drawn_on_ = on;
      }
      if (KeyWaiting(gui_)) {
        return;
      }
      const uint8_t now_held = HeldMouseButtons(gui_);
      if ((now_held & ~buttons & kMiddleButton) != 0) {
        Paste(PrimarySelectionText(gui_));
      }
      buttons = now_held;
    }
  }

  void ExtendedKey(uint8_t scan) {
    if (scan == kScanInsert && (ReadShiftFlags(gui_) & (kShiftLeft | kShiftRight)) != 0) {
      Paste(ClipboardText(gui_));
    } else {
      MoveCursor(scan);
    }
  }

  // Pasted text goes in as if typed from the cursor on: control characters (the line ends of copied
  // lines among them) are dropped, and what does not fit the field is cut.
  void Paste(std::string_view text) {
    bool stored = false;
    for (const char c : text) {
      KeepCursorInWindow();
      if (column_ - start_ >= maximum_) {
        break;
      }
      stored = Store(static_cast<uint8_t>(c)) || stored;
    }
    // The cursor stands on a new cell: it is drawn again at the next blink check.
    if (stored) {
      cursor_drawn_on_ = false;
    }
  }

  void MoveCursor(uint8_t scan) {
    if (scan == kScanLeft && position_ > 1) {
      DrawCursorCell(Cursor::Hidden);
      --position_;
      --column_;
    } else if (scan == kScanRight && OnCharacter()) {
      DrawCursorCell(Cursor::Hidden);
      ++position_;
      ++column_;
    }
  }

  // The characters after the cursor close up; the cells from the new end up to the old cursor cell are
  // cleared, which also removes a cursor block that stood just after the old end.
  void DeleteBeforeCursor() {
    if (position_ <= 1) {
      return;
    }
    const int old_column = column_;
    text_.erase(position_ - 2, 1);
    --position_;
    --column_;
    const int end_column = start_ + static_cast<int>(text_.size());
    const int first_column = start_ + static_cast<int>(position_) - 1;
    HidePointer(gui_);
    Draw(first_column, std::string_view(text_).substr(position_ - 1), text_colour_, background_);
    Draw(end_column, std::string(std::max(old_column, end_column) - end_column + 1, ' '), text_colour_,
         background_);
    ShowPointer(gui_);
  }

  bool Store(uint8_t character) {
    if (!Storable(character) || column_ - start_ >= maximum_) {
      return false;
    }
    if (OnCharacter()) {
      text_[position_ - 1] = static_cast<char>(character);
    } else if (text_.size() < kMaximumText) {
      text_.push_back(static_cast<char>(character));
    } else {
      return false;
    }
    const char cell = static_cast<char>(character);
    HidePointer(gui_);
    Draw(column_, std::string_view(&cell, 1), text_colour_, background_);
    ShowPointer(gui_);
    ++position_;
    ++column_;
    return true;
  }

  // The trailing space covers a cursor block that stands just after the text.
  std::string Accept() {
    HidePointer(gui_);
    Draw(start_, text_ + ' ', text_colour_, background_);
    ShowPointer(gui_);
    gui_.machine.Screen().SetColor(gui_.colours.LightColour);
    return text_;
  }

  // Only the cursor cell is wiped, in the window's own colour; what was typed stays on screen.
  std::string Cancel() {
    HidePointer(gui_);
    Draw(column_, " ", text_colour_, gui_.WindowTable[window_].colour);
    ShowPointer(gui_);
    gui_.machine.Screen().SetColor(gui_.colours.LightColour);
    return initial_;
  }

  Gui& gui_;
  const uint8_t window_;
  const int start_;
  const uint16_t row_;
  const int maximum_;
  const uint8_t text_colour_;
  const uint8_t background_;
  const std::string initial_;
  std::string text_;
  std::size_t position_;  // 1-based; text_.size() + 1 is just after the end
  int column_;
  bool cursor_drawn_on_ = false;
};

uint16_t OnScreen(int coordinate) {
  return static_cast<uint16_t>(std::max(coordinate, 0));
}

}  // namespace

std::string EditText(Gui& gui, uint8_t window, uint16_t start_column, uint16_t row, uint16_t maximum_length,
                     std::string_view initial, uint8_t text_colour, uint8_t background_colour) {
  LineEditor editor(gui, window, start_column, row, maximum_length, initial, text_colour, background_colour);
  return editor.Run();
}

std::string InputDialog(Gui& gui, uint16_t x, uint16_t y, uint16_t length, std::string_view initial,
                        std::string_view title) {
  const Window caller_window = gui.WindowTable[kDialogWindow];
  // Save slot 0 is the dialog's; whatever a caller left there is set aside and given back unchanged.
  SaveSlot caller_slot;
  std::swap(caller_slot, gui.SaveSlots[kTextEntrySlot]);

  const uint16_t corner_x = OnScreen(x - 6), corner_y = OnScreen(y - 6);
  HidePointer(gui);
  SaveArea(gui, kTextEntrySlot, corner_x, corner_y, OnScreen(x + 9 * length + 30), OnScreen(y + 31));
  OpenWindow(gui, kDialogWindow, static_cast<uint16_t>(length + 1), 1, x, y, title, gui.colours.DarkColour);
  gui.machine.Screen().SetColor(gui.colours.LightColour);
  ShowPointer(gui);

  std::string text =
      EditText(gui, kDialogWindow, 0, 0, length, initial, gui.colours.LightColour, gui.colours.DarkColour);

  HidePointer(gui);
  RestoreArea(gui, kTextEntrySlot, corner_x, corner_y);
  ShowPointer(gui);

  std::swap(gui.SaveSlots[kTextEntrySlot], caller_slot);
  gui.WindowTable[kDialogWindow] = caller_window;
  return text;
}

}  // namespace tolvex

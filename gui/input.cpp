#include "gui/input.h"

#include "gui/borrowed_numbers.h"
#include "gui/windows.h"

namespace tolvex {

namespace {

// Seconds and hundredths within the current minute: the detector ignores hours and minutes, so a wait
// across a minute boundary wraps to a large elapsed time and counts as too slow.
// The detector compares the times of input alone: nothing on the screen changes with the clock for it, and
// the machine may wait for the next event instead of waking to let it look.
uint16_t HundredthsWithinMinute(Gui& gui) {
  return static_cast<uint16_t>(gui.machine.TimeOfDay(Machine::ClockUse::kInputTimes) % 6000);
}

// One detector for one button state. The armed and waiting flags are shared by the three detectors, so
// a click of any button followed quickly by a left press is a left double click.
void DetectDoubleClick(Gui& gui, uint8_t button_state, bool& flag, uint16_t now) {
  DoubleClickState& clicks = gui.double_click;
  const uint8_t buttons = gui.MouseButtons;
  const auto elapsed = static_cast<uint16_t>(now - clicks.start);
  if (buttons == 0 && flag) {
    flag = false;
  }
  if (!flag && buttons == button_state && clicks.waiting && elapsed > clicks.DoubleClickTime) {
    clicks.armed = false;
    clicks.waiting = false;
  }
  if (!flag && buttons == button_state && clicks.waiting && clicks.armed &&
      elapsed <= clicks.DoubleClickTime) {
    flag = true;
  }
  if (!clicks.waiting && buttons == button_state) {
    clicks.armed = true;
  }
  if (!flag && !clicks.waiting && buttons == 0 && clicks.armed) {
    clicks.waiting = true;
    clicks.start = now;
  }
}

}  // namespace

// The popup leaves when the press that the previous update saw has been acted on: its background goes
// back and kPopupSlot returns to whoever held it before the popup borrowed it.
void DismissPopup(Gui& gui) {
  PopupState& popup = gui.popup;
  RestoreArea(gui, kPopupSlot, popup.origin_x, popup.origin_y);
  gui.SaveSlots[kPopupSlot] = std::move(popup.PopupSlotBackup);
  popup.PopupSlotBackup = SaveSlot{};
  popup.PopupShown = false;
}

void ResetMouse(Gui& gui) {
  gui.machine.ResetMouse();
}
void ShowPointer(Gui& gui) {
  gui.machine.ShowPointer();
}
void HidePointer(Gui& gui) {
  gui.machine.HidePointer();
}
uint16_t ReadMouseX(Gui& gui) {
  return gui.machine.ReadMouse().x;
}
uint16_t ReadMouseY(Gui& gui) {
  return gui.machine.ReadMouse().y;
}
uint8_t ReadMouseButtons(Gui& gui) {
  return gui.machine.ReadMouse().buttons;
}

void SetMouseRange(Gui& gui, uint16_t min_x, uint16_t min_y, uint16_t max_x, uint16_t max_y) {
  gui.machine.SetMouseRange(min_x, min_y, max_x, max_y);
}

void SetMouseSensitivity(Gui& gui, uint16_t horizontal, uint16_t vertical) {
  gui.machine.SetMouseSensitivity(horizontal, vertical);
}

int ReadMouseWheel(Gui& gui) {
  return gui.machine.Mouse().TakeWheel();
}

uint8_t HeldMouseButtons(Gui& gui) {
  return gui.machine.Mouse().Read().buttons;
}

uint8_t ReadShiftFlags(Gui& gui) {
  return gui.machine.ShiftFlags();
}

std::string ClipboardText(Gui& gui) {
  return gui.machine.SelectionText(Machine::Selection::kClipboard);
}

std::string PrimarySelectionText(Gui& gui) {
  return gui.machine.SelectionText(Machine::Selection::kPrimary);
}

// Like the run-time's KeyPressed, the half of an extended key not yet read counts as a waiting key.
bool KeyWaiting(Gui& gui) {
  return gui.pending_scan_code.has_value() || gui.machine.KeyWaiting();
}

// The BIOS read goes around the run-time, so a scan code the character read holds back stays pending.
uint8_t ReadScanCode(Gui& gui) {
  return gui.machine.ReadKeystroke().scan;
}

uint8_t ReadCharacter(Gui& gui) {
  if (gui.pending_scan_code) {
    const uint8_t scan = *gui.pending_scan_code;
    gui.pending_scan_code.reset();
    return scan;
  }
  const Keystroke key = gui.machine.ReadKeystroke();
  if (key.character == kCharNone) {
    gui.pending_scan_code = key.scan;
  }
  return key.character;
}

void UpdateMouse(Gui& gui, DoubleClicks double_clicks) {
  if (gui.MouseButtons != 0 && gui.popup.PopupShown) {
    DismissPopup(gui);
  }
  // Function 3 answers position and buttons in one call; taking all three from one reading keeps a
  // press and the place it was made together.
  const MouseReading reading = gui.machine.ReadMouse();
  gui.MouseX = reading.x;
  gui.MouseY = reading.y;
  gui.MouseButtons = reading.buttons;
  if (double_clicks != DoubleClicks::Skipped) {
    // One clock reading serves the three detectors: they judge the same moment.
    const uint16_t now = HundredthsWithinMinute(gui);
    DoubleClickState& clicks = gui.double_click;
    DetectDoubleClick(gui, kLeftButton, clicks.DoubleClicked, now);
    DetectDoubleClick(gui, kMiddleButton, clicks.middle_double_clicked, now);
    DetectDoubleClick(gui, kRightButton, clicks.right_double_clicked, now);
  }
}

}  // namespace tolvex

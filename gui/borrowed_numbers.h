#pragma once
// The table numbers the dialogs borrow from the toolkit's tables, known to the toolkit too. A dialog keeps
// what its caller had under these numbers and puts it back when it closes; the main screen uses none of them.
#include <cstdint>

namespace tolvex {

// Window 10 holds whichever dialog is up: the text entry's box, the Info note or the file selector's list.
constexpr uint8_t kDialogWindow = 10;
constexpr uint8_t kSelectorPathWindow = 9;
constexpr uint8_t kSelectorNameWindow = 8;

// A message box's first caption (it answers 1) and the file selector's Ok; the box's second caption (it
// answers 0); the selector's Cancel. While ModalButtonsOnly is set only the box's two buttons are hit.
constexpr uint16_t kDialogOkButton = 100;
constexpr uint16_t kDialogNoButton = 99;
constexpr uint16_t kDialogCancelButton = 98;

// The file selector's list slider.
constexpr uint16_t kListSlider = 100;

// The save slots of the text entry's, the file selector's and the Info note's backgrounds; UpdateMouse
// gives the note's slot back when it takes the note down.
constexpr uint16_t kTextEntrySlot = 0;
constexpr uint16_t kSelectorSlot = 19;
constexpr uint16_t kPopupSlot = 20;

}  // namespace tolvex

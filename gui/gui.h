#pragma once
// The toolkit's context: every table and variable of the GUI toolkit, made once at start (InitGuiTables
// clears it) and passed to every toolkit operation. Each group of fields is owned by the module named
// beside it; other modules only read it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "gui/file_list.h"
#include "platform/devices/raster.h"
#include "platform/machine.h"
#include "platform/text/fixed_text.h"

namespace tolvex {

// gui/start.cpp
struct ColourScheme {
  uint8_t CursorColour = 0;
  uint8_t DarkColour = 0;
  uint8_t LightColour = 0;
  uint8_t ShadowColour = 0;
  uint8_t FaceColour = 0;
  uint8_t TitleColour = 0;
  uint8_t AlertColour = 0;
};

// gui/windows.cpp
// The window a control is placed in when it is placed in none: its coordinates are the screen's.
constexpr int8_t kNoWindow = -1;

struct Window {
  uint8_t colour = 0;
  uint8_t columns = 0;
  uint8_t rows = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  FixedText<80> title;
};

// A saved screen rectangle; empty until SaveArea fills it.
struct SaveSlot {
  std::optional<Image> buffer;
  uint16_t size = 0;
};

// gui/buttons.cpp
// Byte 255 marks a button without a hotkey.
constexpr uint8_t kNoHotkey = 255;

struct Button {
  uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int8_t window = kNoWindow;
  FixedText<80> caption;
  uint8_t hotkey = kNoHotkey;
  bool active = false;
};

// gui/sliders.cpp
enum class SliderKind : uint8_t { Horizontal = 0, Vertical = 1 };

struct Slider {
  uint16_t x = 0, y = 0, end = 0, length = 0, maximum = 0, page = 0, value = 0;
  uint16_t drag_mark = 0;
  uint16_t thumb_x = 0, thumb_y = 0, thumb_length = 0;
  bool active = false;
  SliderKind kind = SliderKind::Horizontal;
};

// gui/input.cpp: one armed/waiting state shared by the three detectors.
struct DoubleClickState {
  bool armed = false;
  bool waiting = false;
  uint16_t start = 0;
  uint8_t DoubleClickTime = 0;
  bool DoubleClicked = false;
  bool middle_double_clicked = false;
  bool right_double_clicked = false;
};

// gui/input.cpp (dismissal) and dialogs/message_box.cpp (InfoPopup).
struct PopupState {
  bool PopupShown = false;
  uint16_t origin_x = 0, origin_y = 0;  // PopupOrigin
  SaveSlot PopupSlotBackup;
};

constexpr int kWindowCount = 11;
constexpr int kSaveSlotCount = 21;
constexpr int kButtonCount = 101;
constexpr int kSliderCount = 101;
constexpr int kFileListSize = 1001;

struct Gui {
  explicit Gui(Machine& m) : machine(m) {}
  Machine& machine;

  // gui/start.cpp
  ColourScheme colours;
  bool GuiStarted = false;

  // gui/windows.cpp
  std::array<Window, kWindowCount> WindowTable;
  std::array<SaveSlot, kSaveSlotCount> SaveSlots;

  // gui/buttons.cpp
  std::array<Button, kButtonCount> ButtonTable;
  int8_t ClickedButton = 0;
  bool ModalButtonsOnly = false;
  bool SlidersSuspended = false;

  // gui/sliders.cpp
  std::array<Slider, kSliderCount> SliderTable;
  int8_t ActiveSlider = 0;
  int16_t DragOffset = 0;

  // gui/input.cpp
  uint16_t MouseX = 0;
  uint16_t MouseY = 0;
  uint8_t MouseButtons = 0;
  DoubleClickState double_click;
  PopupState popup;
  std::optional<uint8_t> pending_scan_code;  // the second half of an extended key's character read

  // dialogs/directory_scan.cpp
  FileListTable FileList = FileListTable(kFileListSize);
  int16_t FileListLast = 0;
};

}  // namespace tolvex

/*
 * Runs the toolkit's start-up, palette, pointer and shutdown calls against a HeadlessMachine and
 * checks what they leave in the machine, the Gui and the captured output. Most tests take a
 * StartedGui, which has already run InitGuiTables and then StartGui; those concerned with the
 * state before start-up, or with its failure, build a machine and a Gui themselves. A failed
 * StartGui and ShutDownGui both leave by throwing ProgramExit, so their tests catch it and then
 * inspect the machine and Gui, which outlive the throw. The pointer pictures are compared as plain
 * data, with no machine.
 */
#include "gui/start.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>

#include "gui/buttons.h"
#include "gui/input.h"
#include "tests/gui/scripted_input.h"
#include "tests/gui/started_gui.h"

namespace tolvex {
namespace {

// A machine that has not started the toolkit, with its standard output captured.
struct Unstarted {
  // The order of these members matters: the setup given to the machine holds the address of
  // output, and the Gui is built on the machine. Members are built in the order declared and
  // destroyed in reverse, so the stream outlives the machine that points to it.
  std::ostringstream output;
  HeadlessMachine machine{StartedGui::SetupWritingTo(output)};
  Gui gui{machine};
};

TEST(StartGui, FailuresPrintThreeLinesAndEndWithCodeOne) {
  struct Case {
    const char* what;
    bool mouse;
    bool display;
    int16_t mode;
    const char* first_line;
  };
  // The second row lacks both mouse and display yet expects the mouse error, which fixes the order
  // of the checks: mouse first, then graphics. The last row has a display but asks for mode 1, and
  // a refused mode must give the same first line as a display that doesn't open.
  const Case cases[] = {
      {"no mouse service", false, true, kVgaHighMode, "ERROR: Mouse driver error"},
      {"no mouse and no display", false, false, kVgaHighMode, "ERROR: Mouse driver error"},
      {"display does not open", true, false, kVgaHighMode, "ERROR: Graphics initialization error"},
      {"a mode this screen does not have", true, true, 1, "ERROR: Graphics initialization error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream output;
    MachineSetup setup = StartedGui::SetupWritingTo(output);
    setup.mouse_present = c.mouse;
    HeadlessMachine machine(setup);
    machine.SetDisplayAvailable(c.display);
    Gui gui(machine);
    InitGuiTables(gui);
    // Read after InitGuiTables and just before StartGui, so that a difference later can only come
    // from the failed start.
    const uint64_t untouched = machine.Screen().Generation();
    // -1 is neither the failure code 1 nor the success code 0, so a StartGui that returned can't
    // pass the check on the code below.
    int code = -1;
    try {
      StartGui(gui, c.mode);
      ADD_FAILURE() << "StartGui returned";
    } catch (const ProgramExit& exit) {
      code = exit.code;
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(output.str(),
              std::string(c.first_line) + "\n       GUI initialization unsuccesful\n       Program halted\n");
    EXPECT_FALSE(machine.GraphicsOpen());
    EXPECT_EQ(machine.Screen().Generation(), untouched) << "nothing drawn";
    EXPECT_FALSE(gui.GuiStarted);
  }
}

TEST(StartGui, LeavesNoClickNoActiveControlAndAConfinedHiddenArrow) {
  StartedGui t;
  EXPECT_TRUE(t.gui.GuiStarted);
  EXPECT_TRUE(t.machine.GraphicsOpen());
  EXPECT_EQ(t.gui.ClickedButton, -1);
  EXPECT_EQ(t.gui.ActiveSlider, -1);
  EXPECT_EQ(t.gui.DragOffset, -1);
  EXPECT_EQ(t.gui.MouseButtons, 0);
  for (int n = 0; n < kButtonCount; ++n) {
    EXPECT_FALSE(t.gui.ButtonTable[n].active) << "button " << n;
  }
  for (int n = 0; n < kSliderCount; ++n) {
    EXPECT_FALSE(t.gui.SliderTable[n].active) << "slider " << n;
  }
  for (const Window& window : t.gui.WindowTable) {
    EXPECT_EQ(window.title, "DELETED WINDOW");
  }
  EXPECT_EQ(t.machine.Screen().Color(), t.gui.colours.LightColour);
  EXPECT_FALSE(t.machine.Mouse().Visible());
  EXPECT_EQ(t.machine.Mouse().Shape().screen_mask, ArrowPointer.screen_mask);
  EXPECT_EQ(t.machine.Mouse().Shape().cursor_mask, ArrowPointer.cursor_mask);

  // Both corners are overshot to find the limits of the mouse range. The far limit is 638, 478,
  // one pixel short of the last column and row of the 640 by 480 screen. UpdateMouse must run
  // after each MoveTo, as MouseX and MouseY are the Gui's own copy of the position.
  t.machine.Mouse().MoveTo(2000, 2000);
  UpdateMouse(t.gui, DoubleClicks::Skipped);
  EXPECT_EQ(t.gui.MouseX, 638);
  EXPECT_EQ(t.gui.MouseY, 478);
  t.machine.Mouse().MoveTo(-5, -5);
  UpdateMouse(t.gui, DoubleClicks::Skipped);
  EXPECT_EQ(t.gui.MouseX, 0);
  EXPECT_EQ(t.gui.MouseY, 0);
}

TEST(StartGui, APassBeforeTheScreenIsBuiltReportsNothing) {
  StartedGui t;
  ScriptedInput input(t.machine);
  // The press is due at 0 ms, the release at 20, Enter at 40 and "a" at 60. A poll advances the
  // clock by 1 ms, so 100 passes that each poll at least once reach the last event.
  input.Click(0, 0).Wait(20).Key("Enter").Wait(20).Type("a");
  for (int pass = 0; pass < 100; ++pass) {
    PollEvents(t.gui, Hotkeys::Click);
    EXPECT_EQ(t.gui.ClickedButton, -1);
    EXPECT_EQ(t.gui.ActiveSlider, -1);
  }
  EXPECT_TRUE(input.Done());
}

TEST(StartGui, IgnoresBreakFromTheTerminal) {
  StartedGui t;
  // std::signal returns the handler it replaces, so installing SIG_DFL is how the test reads what
  // StartGui set. SIGINT keeps its default action afterwards, until something sets it again.
  const auto previous = std::signal(SIGINT, SIG_DFL);
  EXPECT_EQ(previous, SIG_IGN);
}

TEST(StartGui, LoadsTheDefaultPaletteAndScheme) {
  StartedGui t;
  // Listed by screen index, not by DAC register: index 6, for example, is shown from register 20.
  // Channels have six bits, so 63 is full intensity.
  const Rgb6 expected[16] = {
      {0, 0, 10},   {63, 63, 63}, {63, 0, 0},   {63, 47, 15}, {20, 20, 60}, {17, 23, 33},
      {11, 11, 34}, {18, 26, 18}, {15, 22, 15}, {13, 19, 13}, {21, 19, 15}, {16, 15, 13},
      {11, 11, 11}, {17, 17, 17}, {22, 22, 22}, {63, 63, 63},
  };
  for (uint8_t index = 0; index < 16; ++index) {
    EXPECT_EQ(t.machine.Colours().Shown(index), expected[index]) << "index " << int{index};
  }
  const ColourScheme& c = t.gui.colours;
  EXPECT_EQ(c.CursorColour, 4);
  EXPECT_EQ(c.DarkColour, 0);
  EXPECT_EQ(c.LightColour, 1);
  EXPECT_EQ(c.ShadowColour, 6);
  EXPECT_EQ(c.FaceColour, 4);
  EXPECT_EQ(c.TitleColour, 4);
  EXPECT_EQ(c.AlertColour, 2);
}

// The launcher sets its scheme before StartGui too; StartGui puts the toolkit's back.
TEST(StartGui, OverridesAnEarlierLauncherScheme) {
  Unstarted u;
  InitGuiTables(u.gui);
  SetLauncherColours(u.gui);
  StartGui(u.gui, kVgaHighMode);
  EXPECT_EQ(u.gui.colours.TitleColour, 4);
  EXPECT_EQ(u.gui.colours.CursorColour, 4);
  // Run after StartGui, the launcher's scheme stays in force. It differs from the toolkit's in two
  // entries: the cursor goes from 4 to 1 and the title from 4 to 10.
  SetLauncherColours(u.gui);
  const ColourScheme& c = u.gui.colours;
  EXPECT_EQ(c.CursorColour, 1);
  EXPECT_EQ(c.DarkColour, 0);
  EXPECT_EQ(c.LightColour, 1);
  EXPECT_EQ(c.ShadowColour, 6);
  EXPECT_EQ(c.FaceColour, 4);
  EXPECT_EQ(c.TitleColour, 10);
  EXPECT_EQ(c.AlertColour, 2);
}

TEST(SetPaletteEntry, WritesTheRegisterTheIndexShows) {
  struct Case {
    uint8_t index;
    uint8_t dac_register;
  };
  // Indexes below 16 are translated to the register that shows them, so 6 goes to 20, 8 to 56 and
  // 15 to 63; from 16 on the index is the register itself. Indexes 6 and 20 therefore write the
  // same register.
  const Case cases[] = {{0, 0}, {5, 5}, {6, 20}, {7, 7}, {8, 56}, {15, 63}, {16, 16}, {20, 20}, {255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    StartedGui t;
    // A copy, not a reference, so the loop can prove that the other 255 registers kept their
    // values.
    const VgaColours before = t.machine.Colours();
    SetPaletteEntry(t.gui, c.index, 1, 2, 3);
    for (int reg = 0; reg < 256; ++reg) {
      const Rgb6 expected = reg == c.dac_register ? Rgb6{1, 2, 3} : before.Dac(static_cast<uint8_t>(reg));
      EXPECT_EQ(t.machine.Colours().Dac(static_cast<uint8_t>(reg)), expected) << "register " << reg;
    }
    if (c.index < 16) {
      EXPECT_EQ(t.machine.Colours().Shown(c.index), (Rgb6{1, 2, 3}));
    }
  }
}

TEST(SetPaletteEntry, RecoloursPixelsAlreadyDrawn) {
  StartedGui t;
  FillScreen(t.gui, 6);
  SetPaletteEntry(t.gui, 6, 40, 41, 42);
  EXPECT_EQ(t.machine.Colours().Shown(t.Pixel(320, 240)), (Rgb6{40, 41, 42}));
}

// Masks worked out by hand from the pictures: a bit-order or row mix-up shows here.
TEST(PointerShapes, MasksAreThePictures) {
  struct Case {
    const char* what;
    const PointerShape& shape;
    int row;
    uint16_t screen, cursor;
  };
  // Bit 15 is the leftmost pixel. A clear screen bit blanks the pixel beneath, and a set cursor
  // bit then lights it. Arrow row 1 shows this: 0x1FFF clears the three leftmost columns and
  // 0x4000 lights the middle one, giving a lit pixel between two dark ones.
  const Case cases[] = {
      {"arrow tip", ArrowPointer, 0, 0xBFFF, 0x0000},
      {"arrow row 1", ArrowPointer, 1, 0x1FFF, 0x4000},
      {"arrow row 9", ArrowPointer, 9, 0x007F, 0x7C00},
      {"arrow row 12", ArrowPointer, 12, 0xB0FF, 0x0600},
      {"arrow last row", ArrowPointer, 15, 0xFFFF, 0x0000},
      {"busy top", BusyPointer, 0, 0xFC73, 0x0000},
      {"busy row 2", BusyPointer, 2, 0xC000, 0x0FFE},
      {"busy last row", BusyPointer, 15, 0xDFFF, 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.shape.screen_mask[c.row], c.screen);
    EXPECT_EQ(c.shape.cursor_mask[c.row], c.cursor);
  }
  for (const PointerShape* shape : {&ArrowPointer, &BusyPointer}) {
    EXPECT_EQ(shape->hot_x, 0);
    EXPECT_EQ(shape->hot_y, 0);
    for (int row = 0; row < 16; ++row) {
      // The cursor mask is applied by XOR, so a bit set in both masks would invert the screen
      // beneath instead of drawing the pointer.
      EXPECT_EQ(shape->screen_mask[row] & shape->cursor_mask[row], 0) << "row " << row;
    }
  }
}

TEST(SetPointerShape, ZeroIsBusyAnyOtherKindTheArrow) {
  struct Case {
    uint8_t kind;
    const PointerShape& expected;
  };
  const Case cases[] = {{0, BusyPointer}, {1, ArrowPointer}, {7, ArrowPointer}, {255, ArrowPointer}};
  for (const Case& c : cases) {
    StartedGui t;
    // StartGui leaves the arrow in place, so the busy shape is set first; otherwise the arrow rows
    // would pass even if the second call did nothing.
    SetPointerShape(t.gui, PointerKind::Busy);
    SetPointerShape(t.gui, static_cast<PointerKind>(c.kind));
    EXPECT_EQ(t.machine.Mouse().Shape().screen_mask, c.expected.screen_mask) << "kind " << int{c.kind};
    EXPECT_EQ(t.machine.Mouse().Shape().cursor_mask, c.expected.cursor_mask) << "kind " << int{c.kind};
  }
}

TEST(FillScreen, PaintsEveryPixel) {
  StartedGui t;
  FillScreen(t.gui, 11);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // ASSERT ends the test at the first wrong pixel; EXPECT could report a failure for every
      // pixel of the screen.
      ASSERT_EQ(t.Pixel(x, y), 11) << "(" << x << ", " << y << ")";
    }
  }
}

TEST(ShutDownGui, ClosesEverythingAndEndsWithCodeZero) {
  StartedGui t;
  MakeButton(t.gui, 3, 10, 10, 0, "Ok", "o", kNoWindow);
  int code = -1;
  try {
    ShutDownGui(t.gui, "Tolvex 4.1");
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(t.output.str(), "Tolvex 4.1\nSuccessfully jumped out\n");
  EXPECT_FALSE(t.machine.GraphicsOpen());
  EXPECT_EQ(t.machine.Mouse().HorizontalSensitivity(), 64);
  EXPECT_EQ(t.machine.Mouse().VerticalSensitivity(), 64);
  EXPECT_FALSE(t.gui.ButtonTable[3].active);
}

TEST(ShutDownGui, CutsTheLineAt255Characters) {
  StartedGui t;
  // Only the caller's line is cut, from 300 characters to 255; its line end and the closing line
  // still follow in full.
  EXPECT_THROW(ShutDownGui(t.gui, std::string(300, 'v')), ProgramExit);
  EXPECT_EQ(t.output.str(), std::string(255, 'v') + "\nSuccessfully jumped out\n");
}

TEST(InitGuiTables, ClearsWhatTheDialogsAndDetectorsLeft) {
  Unstarted u;
  u.gui.FileList[1000].name = "GAME";
  u.gui.FileList[0].size = 77;
  u.gui.FileListLast = 12;
  u.gui.SlidersSuspended = true;
  u.gui.double_click.armed = true;
  u.gui.double_click.DoubleClicked = true;
  // The last entry of each table is dirtied because a clearing loop that stops one short would
  // miss exactly that one.
  u.gui.ButtonTable[kButtonCount - 1].active = true;
  u.gui.SliderTable[kSliderCount - 1].active = true;
  InitGuiTables(u.gui);
  EXPECT_EQ(u.gui.FileList.size(), static_cast<std::size_t>(kFileListSize));
  EXPECT_TRUE(u.gui.FileList[1000].name.empty());
  EXPECT_EQ(u.gui.FileList[0].size, 0);
  EXPECT_EQ(u.gui.FileListLast, 0);
  EXPECT_FALSE(u.gui.SlidersSuspended);
  EXPECT_EQ(u.gui.DragOffset, -1);
  EXPECT_EQ(u.gui.double_click.DoubleClickTime, 40);
  EXPECT_FALSE(u.gui.double_click.armed);
  EXPECT_FALSE(u.gui.double_click.DoubleClicked);
  EXPECT_FALSE(u.gui.ButtonTable[kButtonCount - 1].active);
  EXPECT_FALSE(u.gui.SliderTable[kSliderCount - 1].active);
  EXPECT_EQ(u.gui.WindowTable[kWindowCount - 1].title, "DELETED WINDOW");
  EXPECT_FALSE(u.gui.GuiStarted);
}

TEST(MouseDriverPresent, AsksTheMachine) {
  for (const bool present : {false, true}) {
    MachineSetup setup;
    setup.mouse_present = present;
    HeadlessMachine machine(setup);
    Gui gui(machine);
    // Neither InitGuiTables nor StartGui has run here, so the answer can't depend on a started
    // toolkit.
    EXPECT_EQ(MouseDriverPresent(gui), present);
  }
}

}  // namespace
}  // namespace tolvex

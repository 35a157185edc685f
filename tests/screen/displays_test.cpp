/*
 * Checks what the launcher's display functions write into button captions and draw on the screen
 * for given settings. A test sets values in `settings`, calls a display function, then reads the
 * result back from gui.ButtonTable or from the texts the fixture recorded. The last test goes the
 * other way and sends scripted clicks at a drawn ROM window to see which of its lines answer as
 * buttons.
 */
#include "screen/displays.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui/buttons.h"
#include "tests/gui/scripted_input.h"
#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

using tests::LauncherTest;

// The option button's own display, by its number.
constexpr void (*kOwnDisplay)(Launcher&) = nullptr;

class DisplaysTest : public LauncherTest {
 protected:
  // Start runs once the base class has its text recorder in place, and clears the record, so a
  // test body sees only texts it caused itself.
  DisplaysTest() { Start(); }
  const FixedText<80>& Caption(int n) const { return gui.ButtonTable[n].caption; }
  // A null `show` goes through ShowOption, which finds the display by the button's number;
  // otherwise `button` is not passed on and only tells the caller which caption to read.
  void Show(void (*show)(Launcher&), int button) {
    if (show == kOwnDisplay) {
      ShowOption(launcher, static_cast<uint8_t>(button));
    } else {
      show(launcher);
    }
  }
};

TEST_F(DisplaysTest, CaptionsShowTheSettingsValues) {
  struct Case {
    const char* what;
    std::function<void(LauncherSettings&)> set;
    void (*show)(Launcher&);
    int button;
    const char* caption;
  };
  // Unlisted values leave nothing after the prefix (Verbose 3, VideoMode 4), while Scc and
  // SwapButtons count any nonzero value as on. The launch button names the first ROM if there is
  // one, then the second, then FMSX.
  const Case cases[] = {
      {"MSX2+", [](auto& s) { s.EmulatorType = 2; }, ShowEmulatorType, 0, "Emulator type: MSX2+"},
      {"256x212", [](auto& s) { s.VideoMode = 3; }, kOwnDisplay, 1, "Video: 256x212"},
      {"chipset autodetect", [](auto& s) { s.Chipset = 2; }, kOwnDisplay, 2, "Chipset: Autodetect"},
      {"mode switches, no label", [](auto& s) { s.ModeSwitches = 0; }, kOwnDisplay, 3,
       "No VGA mode switches"},
      {"mode switches 1", [](auto& s) { s.ModeSwitches = 1; }, kOwnDisplay, 3, "Allow VGA mode switches"},
      {"mode switches 2", [](auto& s) { s.ModeSwitches = 2; }, kOwnDisplay, 3, "No VGA mode switches"},
      {"sound autodetect", [](auto& s) { s.SoundDevice = 6; }, kOwnDisplay, 4, "Sound: Autodetect"},
      {"megarom default", [](auto& s) { s.MegaromType = 6; }, ShowMegaromType, 5, "Megaromtype: Default"},
      {"verbose 16", [](auto& s) { s.Verbose = 16; }, kOwnDisplay, 13, "Verbose: Illegal Z80 ops"},
      {"verbose two bits", [](auto& s) { s.Verbose = 3; }, kOwnDisplay, 13, "Verbose: "},
      {"scc any nonzero", [](auto& s) { s.Scc = 7; }, kOwnDisplay, 14, "Scc: On"},
      {"fmpac both", [](auto& s) { s.FmPac = 3; }, kOwnDisplay, 15, "FMPac: MPU401 & OPL2"},
      {"joystick port 2", [](auto& s) { s.Joystick = 2; }, kOwnDisplay, 17, "Joystick emulation: Port 2"},
      {"swap any nonzero", [](auto& s) { s.SwapButtons = 9; }, kOwnDisplay, 18, "Swap buttons: Swap"},
      {"screen adjust fully", [](auto& s) { s.ScreenAdjust = 3; }, kOwnDisplay, 20,
       "Emulate VDP scr.adj: Fully"},
      {"screen adjust unlisted", [](auto& s) { s.ScreenAdjust = 260; }, kOwnDisplay, 20,
       "Emulate VDP scr.adj: "},
      {"video unlisted", [](auto& s) { s.VideoMode = 4; }, kOwnDisplay, 1, "Video: "},
      {"sound log", [](auto& s) { s.SoundLogFile = "SND.LOG"; },
       [](Launcher& l) { ShowFileChoice(l, DeclaredFileChoice(FileChoice::kSoundLog)); }, 32,
       "Sound Log: SND.LOG"},
      {"disk A drive", [](auto& s) { s.DiskAFile = "B:"; }, ShowFileFields, 11, "Disk A image :B:"},
      {"printer", [](auto& s) { s.PrinterFile = "PRN.TXT"; }, ShowFileFields, 31, "Printer file: PRN.TXT"},
      {"launch, no ROM", [](auto&) {}, ShowLaunchButton, 9, "Launch FMSX"},
      {"launch, second only", [](auto& s) { s.SecondRomFile = "GAME.ROM"; }, ShowLaunchButton, 9,
       "Launch GAME.ROM"},
      {"launch, both", [](auto& s) { s.FirstRomFile = "ONE.ROM", s.SecondRomFile = "TWO.ROM"; },
       ShowLaunchButton, 9, "Launch ONE.ROM"},
  };
  const LauncherSettings start = settings;
  for (const Case& c : cases) {
    // `settings` refers to the launcher's own settings, so this resets the launcher itself.
    // Without it a value from one case would carry over into the next and the table's order would
    // matter.
    settings = start;
    c.set(settings);
    Show(c.show, c.button);
    EXPECT_EQ(Caption(c.button), c.caption) << c.what;
  }
}

// A caption exactly as long as its button is wide starts 5 pixels into it.
TEST_F(DisplaysTest, LongestCaptionsFillTheirButtons) {
  struct Case {
    std::function<void(LauncherSettings&)> set;
    void (*show)(Launcher&);
    int button;
  };
  const Case cases[] = {
      {[](auto& s) { s.MegaromType = 1; }, ShowMegaromType, 5},
      {[](auto& s) { s.FmPac = 3; }, kOwnDisplay, 15},
      {[](auto& s) { s.Scc = 0; }, kOwnDisplay, 14},
  };
  // Settings are not restored between these cases; each sets a different field and shows a
  // different button.
  for (const Case& c : cases) {
    c.set(settings);
    // TextAt searches everything recorded, so clearing first makes a match come from this case's
    // own drawing.
    texts.clear();
    Show(c.show, c.button);
    const Button& button = gui.ButtonTable[c.button];
    // Eight pixels a character plus 9: "FMPac: MPU401 & OPL2" has 20 characters, so x2 - x1 is
    // 169. Text starting at x1 + 5 covers 160 pixels and leaves 5 on either side.
    EXPECT_EQ(8 * button.caption.size() + 9, static_cast<size_t>(button.x2 - button.x1))
        << button.caption.str();
    EXPECT_EQ(TextAt(button.x1 + 5, button.y1 + 4), button.caption.str()) << button.caption.str();
  }
}

TEST_F(DisplaysTest, RomWindowsShowTheRecordOrUnknown) {
  settings.FirstRomInfo.FileName = "None";
  settings.SecondRomInfo = tests::MakeRomInfo("KNIGHT.ROM", "Knightmare", "Konami", "Shoot them up", 0, 0);
  ShowRomInfo(launcher, *DeclaredFileChoice(FileChoice::kFirstRom).rom);
  ShowRomInfo(launcher, *DeclaredFileChoice(FileChoice::kSecondRom).rom);
  // The wording differs between the two states: "Publisher: Unknown" has a blank after the colon,
  // "Publisher:Konami" has none, and a known name stands without a prefix.
  EXPECT_EQ(Caption(25), "Name: Unknown");
  EXPECT_EQ(Caption(26), "Publisher: Unknown");
  EXPECT_EQ(Caption(27), "Info: Unknown");
  EXPECT_EQ(Caption(28), "Knightmare");
  EXPECT_EQ(Caption(29), "Publisher:Konami");
  EXPECT_EQ(Caption(30), "Info:Shoot them up");
  // The file line has no caption in ButtonTable to read, so it is looked for among the drawn
  // texts, wherever it stands.
  const std::vector<std::string> drawn = TextsDrawn();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "File:None"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "File:KNIGHT.ROM"), drawn.end());
}

// The file line looks like a button but is none: its number went to the name line below it.
TEST_F(DisplaysTest, OnlyTheNameLineOfARomWindowAnswers) {
  ShowRomInfo(launcher, *DeclaredFileChoice(FileChoice::kFirstRom).rom);
  // Window 1 is at (40, 346): its buttons are drawn at (44, 362 + y).
  struct Case {
    int y;
    int8_t clicked;
  };
  // The window's lines are 15 pixels apart and each click lands 7 below a line's top: 362 + 3 + 7
  // = 372 hits the file line, 387 the name line, which is button 25.
  const Case cases[] = {{362 + 3 + 7, -1}, {362 + 18 + 7, 25}, {362 + 33 + 7, 26}, {362 + 48 + 7, 27}};
  for (const Case& c : cases) {
    ScriptedInput input(machine);
    input.Click(100, c.y);
    int8_t clicked = -1;
    // The file line never yields a number, so that case ends when the script runs out and
    // `clicked` is still -1.
    while (!input.Done() && clicked < 0) {
      PollEvents(gui, Hotkeys::Click);
      clicked = gui.ClickedButton;
    }
    EXPECT_EQ(clicked, c.clicked) << "y " << c.y;
  }
}

}  // namespace
}  // namespace tolvex

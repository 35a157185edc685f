/*
 * Presses buttons by number and checks what that does to the settings, the captions in
 * gui.ButtonTable and the files in the test directory. Click stores the number and calls
 * DispatchButton, so no mouse position is involved. Buttons that ask for text or an answer read
 * keys from a ScriptedInput, which has to be filled before the click because the checks right
 * after it expect the question to be answered. Settings carry over from click to click within a
 * test.
 */
#include "screen/dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/rom_database.h"
#include "tests/gui/scripted_input.h"
#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

using tests::LauncherTest;

class DispatchTest : public LauncherTest {
 protected:
  DispatchTest() { Start(); }

  void Click(int8_t button) {
    gui.ClickedButton = button;
    DispatchButton(launcher);
  }
  const FixedText<80>& Caption(int n) const { return gui.ButtonTable[n].caption; }
};

// Each click moves a choice on by one; from a value past the last one, a click goes back to the first.
TEST_F(DispatchTest, ChoiceButtonsCycleThroughTheirValues) {
  // The start value is stored straight into the settings, so a row can begin at a value that
  // clicking does not reach. Each step is the value expected after one more click.
  struct Case {
    const char* what;
    int8_t button;
    std::function<unsigned(const LauncherSettings&)> get;
    std::function<void(LauncherSettings&, unsigned)> set;
    unsigned start;
    std::vector<unsigned> steps;
  };
// Expands to two lambdas with a comma between them, which fill get and set together. The getter
// widens to unsigned so that one table can serve fields of different types; the setter casts back
// to the field's own.
#define FIELD(f)                                             \
  [](const LauncherSettings& s) -> unsigned { return s.f; }, \
      [](LauncherSettings& s, unsigned v) { s.f = static_cast<decltype(s.f)>(v); }
  // Verbose doubles instead of counting and drops to 0 at exactly 16, so 3 runs past it to 96, and
  // 128 doubles to 256, which is 0 in a byte, and comes out as 1. FmPac drops to 0 at exactly 3,
  // so 5 counts on and 255 overflows to 0.
  const Case cases[] = {
      {"emulator type", 0, FIELD(EmulatorType), 0, {1, 2, 0}},
      {"emulator type read as 255", 0, FIELD(EmulatorType), 255, {0}},
      {"video mode", 1, FIELD(VideoMode), 0, {1, 2, 3, 0}},
      {"video mode past the end", 1, FIELD(VideoMode), 7, {0}},
      {"chipset", 2, FIELD(Chipset), 1, {2, 0}},
      {"mode switches", 3, FIELD(ModeSwitches), 0, {1, 0, 1}},
      {"sound device", 4, FIELD(SoundDevice), 5, {6, 0}},
      {"megarom type", 5, FIELD(MegaromType), 6, {0, 1}},
      {"megarom type read as 255", 5, FIELD(MegaromType), 255, {0}},
      {"verbose", 13, FIELD(Verbose), 0, {1, 2, 4, 8, 16, 0}},
      {"verbose from two bits doubles on", 13, FIELD(Verbose), 3, {6, 12, 24, 48, 96}},
      {"verbose doubled past a byte", 13, FIELD(Verbose), 128, {1}},
      {"scc from any nonzero", 14, FIELD(Scc), 5, {0, 1, 0}},
      {"fmpac", 15, FIELD(FmPac), 1, {2, 3, 0, 1}},
      {"fmpac past the end counts on", 15, FIELD(FmPac), 5, {6, 7}},
      {"fmpac at 255 wraps with the byte", 15, FIELD(FmPac), 255, {0, 1}},
      {"joystick", 17, FIELD(Joystick), 0, {1, 2, 0}},
      {"swap buttons from any nonzero", 18, FIELD(SwapButtons), 2, {0, 1, 0}},
      {"screen adjust", 20, FIELD(ScreenAdjust), 2, {3, 0}},
      {"screen adjust past a byte", 20, FIELD(ScreenAdjust), 300, {0}},
  };
#undef FIELD
  for (const Case& c : cases) {
    c.set(settings, c.start);
    for (unsigned expected : c.steps) {
      Click(c.button);
      EXPECT_EQ(c.get(settings), expected) << c.what << " from " << c.start;
    }
  }
}

TEST_F(DispatchTest, CyclingRedrawsTheCaption) {
  Click(13);
  EXPECT_EQ(Caption(13), "Verbose: Startup messages");
  Click(1);
  EXPECT_EQ(Caption(1), "Video: 320x240");
  Click(15);
  EXPECT_EQ(Caption(15), "FMPac: OPL2");
}

TEST_F(DispatchTest, DriveButtonsPutARealDriveInTheField) {
  struct Case {
    int8_t button;
    int field_button;
    const char* caption;
  };
  const Case cases[] = {
      {21, 11, "Disk A image :A:"},
      {22, 11, "Disk A image :B:"},
      {23, 12, "Disk B image :A:"},
      {24, 12, "Disk B image :B:"},
  };
  for (const Case& c : cases) {
    Click(c.button);
    EXPECT_EQ(Caption(c.field_button), c.caption) << "button " << int(c.button);
  }
  EXPECT_EQ(settings.DiskAFile, "B:");
  EXPECT_EQ(settings.DiskBFile, "B:");
}

TEST_F(DispatchTest, NumbersWithoutAnActionChangeNothing) {
  const LauncherSettings before = settings;
  // The screen's generation is compared as well, since a redraw with the same values would leave
  // the settings equal.
  const uint64_t drawn = machine.Screen().Generation();
  for (int8_t button : {int8_t{6}, int8_t{33}, int8_t{99}, int8_t{100}, int8_t{127}}) {
    Click(button);
  }
  EXPECT_TRUE(settings == before);
  EXPECT_EQ(machine.Screen().Generation(), drawn);
}

// A record is six lines, each ended by CR LF: file name, megarom type, emulator type, full name,
// publisher, info. This one has megarom type 1 and emulator type 0.
constexpr char kKnightmare[] = "KNIGHT.ROM\r\n1\r\n0\r\nKnightmare\r\nKonami\r\nShoot them up\r\n";

// The emulator type re-reads the first ROM's record, dropping what was typed and not saved; the megarom
// type changes the record as it is.
TEST_F(DispatchTest, TypeButtonsChangeTheFirstRomsRecord) {
  dir.Write("ROMS.CFG", kKnightmare);
  settings.FirstRomFile = "KNIGHT.ROM";
  settings.FirstRomInfo.FileName = "KNIGHT.ROM";
  settings.FirstRomInfo.FullName = "Typed, not saved";
  Click(5);
  EXPECT_EQ(settings.FirstRomInfo.FullName, "Typed, not saved");
  EXPECT_EQ(settings.FirstRomInfo.MegaromType, settings.MegaromType);

  Click(0);
  EXPECT_EQ(settings.FirstRomInfo.FullName, "Knightmare");
  // The file has emulator type 0; the 1 is the newly chosen setting, put in after the record was
  // read. The megarom type 1 below is the file's own.
  EXPECT_EQ(settings.FirstRomInfo.EmulatorType, 1);
  EXPECT_EQ(settings.FirstRomInfo.MegaromType, 1);
  EXPECT_EQ(settings.SecondRomInfo, RomInfo{});
}

TEST_F(DispatchTest, TypeButtonsTouchTheRecordEvenWithoutARom) {
  Click(0);
  EXPECT_EQ(settings.FirstRomInfo.FileName, "None");
  EXPECT_EQ(settings.FirstRomInfo.EmulatorType, 1);
  Click(5);
  // One click gives 0 because the megarom type wraps after 6; a record named None takes it like
  // any other.
  EXPECT_EQ(settings.FirstRomInfo.MegaromType, 0);
}

// The file name decides: the first record has a full name and types but is named None, so it is
// left out.
TEST_F(DispatchTest, SaveStoresOnlyRecordsThatNameARom) {
  settings.FirstRomInfo = tests::MakeRomInfo("None", "Nothing", "", "", 6, 2);
  settings.SecondRomInfo = tests::MakeRomInfo("GAME.ROM", "A game", "Us", "Fun", 3, 1);
  Click(19);
  EXPECT_EQ(dir.Read("ROMS.CFG"), "GAME.ROM\r\n3\r\n1\r\nA game\r\nUs\r\nFun\r\n");
}

TEST_F(DispatchTest, TypedRomTextsGoIntoTheirRecords) {
  struct Case {
    int8_t button;
    const char* typed;
    std::function<std::string(const LauncherSettings&)> field;
    const char* stored;
    const char* caption;
  };
  // The last three rows overrun their fields: a full name keeps 30 characters, a publisher 15 and
  // an info text 26, and the caption shows the text as cut.
  const Case cases[] = {
      {25, "Nemesis", [](auto& s) { return s.FirstRomInfo.FullName.str(); }, "Nemesis", "Nemesis"},
      {26, "Konami", [](auto& s) { return s.FirstRomInfo.Publisher.str(); }, "Konami", "Publisher:Konami"},
      {27, "Gradius", [](auto& s) { return s.FirstRomInfo.Info.str(); }, "Gradius", "Info:Gradius"},
      {28, "Penguin Adventure and more to come", [](auto& s) { return s.SecondRomInfo.FullName.str(); },
       "Penguin Adventure and more to ", "Penguin Adventure and more to "},
      {29, "A very long publisher", [](auto& s) { return s.SecondRomInfo.Publisher.str(); },
       "A very long pub", "Publisher:A very long pub"},
      {30, "Twenty-six characters and more", [](auto& s) { return s.SecondRomInfo.Info.str(); },
       "Twenty-six characters and ", "Info:Twenty-six characters and "},
  };
  for (const Case& c : cases) {
    ScriptedInput input(machine);
    input.Type(c.typed).Key("Enter");
    Click(c.button);
    EXPECT_EQ(c.field(settings), c.stored) << "button " << int(c.button);
    EXPECT_EQ(Caption(c.button), c.caption) << "button " << int(c.button);
  }
}

TEST_F(DispatchTest, EscapeLeavesATypedFieldAsItWas) {
  settings.FirstRomInfo.Publisher = "ASCII";
  ScriptedInput input(machine);
  // Up to the Escape these keys turn ASCII into ASCIX, so an edit that had been stored would be
  // noticed.
  input.Key("Backspace").Type("X").Key("Escape");
  Click(26);
  EXPECT_EQ(settings.FirstRomInfo.Publisher, "ASCII");
}

TEST_F(DispatchTest, EmptyFileNamesBecomeNone) {
  struct Case {
    int8_t button;
    std::function<std::string(const LauncherSettings&)> field;
    int caption_button;
    const char* caption;
  };
  const Case cases[] = {
      {31, [](auto& s) { return s.PrinterFile.str(); }, 31, "Printer file: None"},
      {32, [](auto& s) { return s.SoundLogFile.str(); }, 32, "Sound Log: None"},
  };
  for (const Case& c : cases) {
    {
      ScriptedInput input(machine);
      input.Type("OUT.TXT").Key("Enter");
      Click(c.button);
      EXPECT_EQ(c.field(settings), "NoneOUT.TXT") << "button " << int(c.button);
    }
    ScriptedInput input(machine);
    // NoneOUT.TXT has 11 characters, so 11 backspaces empty the field before Enter.
    for (int i = 0; i < 11; ++i) {
      input.Key("Backspace");
    }
    input.Key("Enter");
    Click(c.button);
    EXPECT_EQ(c.field(settings), "None") << "button " << int(c.button);
    EXPECT_EQ(Caption(c.caption_button), c.caption) << "button " << int(c.button);
  }
}

// The quit question writes both files whatever the answer; only "Yes" ends the loop.
TEST_F(DispatchTest, ExitWritesTheFilesWithEitherAnswer) {
  struct Case {
    const char* key;
    uint8_t quit;
  };
  // Settings carry over between rows, so Escape goes first, before the other row makes
  // QuitRequested 1.
  const Case cases[] = {{"Escape", 0}, {"Enter", 1}};
  for (const Case& c : cases) {
    // Both files are removed for each row, or the second could pass on what the first one wrote.
    std::filesystem::remove(dir.path() / "FMSX.CFG");
    std::filesystem::remove(dir.path() / "tolvex.cfg");
    settings.Volume = 7;
    ScriptedInput input(machine);
    input.Key(c.key);
    Click(10);
    EXPECT_EQ(settings.QuitRequested, c.quit) << c.key;
    EXPECT_NE(dir.Read("FMSX.CFG").find("-volume 7\r\n"), std::string::npos) << c.key;
    EXPECT_EQ(dir.Read("tolvex.cfg"), "rpath C:\\\r\ndpath C:\\\r\ntpath C:\\\r\n") << c.key;
    EXPECT_EQ(gui.ClickedButton, 10) << c.key;
  }
}

}  // namespace
}  // namespace tolvex

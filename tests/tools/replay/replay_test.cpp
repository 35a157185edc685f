/*
 * Runs small programs against a scripted Machine through RunReplay and checks what comes back: the
 * exit code, the two output streams, the text log and the screenshots. Each test fills the
 * fixture's options, hands a script and a program to Run, and then reads the captured streams or
 * the files left in the temporary folder. The programs are ordinary functions that poll the mouse
 * and keyboard, while the script supplies the input. The tests also separate the program's own
 * exit codes from 2, for a run that couldn't start, and 3, for one cut short or with a lost log.
 */
#include "tools/replay/replay.h"
#include "tests/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/headless/png_file.h"

namespace tolvex {
namespace {

// A file that can't be opened reads as an empty string, so a missing log shows up as a mismatch in
// the comparison.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class ReplayTest : public testing::Test {
 protected:
  // Empties both streams first, so that each case of a table sees only its own output. Everything
  // in options_ except the script carries over from one call to the next within a test.
  int Run(const std::string& script, const std::function<int(Machine&)>& program) {
    options_.script_text = script;
    out_.str("");
    err_.str("");
    return RunReplay(options_, program, out_, err_);
  }

  tests::TempFolder temp_;
  // Refers into temp_, which therefore has to be declared before it.
  const std::filesystem::path& folder_ = temp_.path();
  ReplayOptions options_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// A small sketching program: a square and "click" where the left button goes down, the typed characters
// along a row at the bottom, and Escape to leave with code 7.
int SketchProgram(Machine& machine) {
  if (!machine.InitGraph()) {
    return 1;
  }
  machine.Colours().WriteDac(3, Rgb6{63, 32, 1});
  // Only the colour that index 0 shows changes; pixels of the background keep index 0, and the
  // test's pixel checks depend on that.
  machine.Colours().SetBkColor(1);
  machine.ShowPointer();
  Raster& screen = machine.Screen();
  uint8_t held = 0;
  int typed = 0;
  for (;;) {
    const MouseReading mouse = machine.ReadMouse();
    // Acts on the change from up to down, compared with the previous reading in held. Without
    // this, a button that stays down over several polls would draw and log its mark again each
    // time.
    if ((mouse.buttons & kLeftButton) != 0 && (held & kLeftButton) == 0) {
      screen.SetFillStyle(kSolidFill, 3);
      // Both corners belong to the bar, so a click at 200,100 fills 200 to 203 by 100 to 103, four
      // pixels each way.
      screen.Bar(mouse.x, mouse.y, mouse.x + 3, mouse.y + 3);
      screen.SetColor(14);
      screen.OutTextXY(mouse.x, mouse.y + 8, "click");
    }
    held = mouse.buttons;
    // Asking first keeps the loop polling the mouse while no key is there.
    if (machine.KeyWaiting()) {
      const Keystroke key = machine.ReadKeystroke();
      if (key.character == 27) {
        machine.WriteLine("bye");
        return 7;
      }
      screen.SetColor(15);
      // Characters are placed 8 pixels apart, so "hi" puts h at x 0 and i at x 8. Escape has
      // returned before this point and leaves no glyph.
      screen.OutTextXY(8 * typed++, 400, std::string(1, static_cast<char>(key.character)));
    }
  }
}

TEST_F(ReplayTest, AScriptMovesClicksTypesWaitsAndShoots) {
  const std::filesystem::path log = folder_ / "text.log";
  const std::filesystem::path shot = folder_ / "sketch.png";
  std::ofstream(log, std::ios::binary) << "from an earlier run\n";
  options_.text_log_path = log.string();
  const int code =
      Run("# a person sketching\n"
          "move 100 50\n"
          "click 200 100\n"
          "wait 300\n"
          "click 20 30\n"
          "type hi\n"
          "move 500 300\n"
          "wait 50\n"
          "shot " +
              shot.string() +
              "\n"
              "key Escape\n",
          SketchProgram);
  // Escape comes after the shot and makes the program return by itself, so its own 7 arrives here
  // and not the 3 of a script that ran out.
  EXPECT_EQ(code, 7);
  EXPECT_EQ(out_.str(), "bye\n");
  EXPECT_EQ(err_.str(), "");
  // The log is added to, not replaced. Each new line holds x, y, colour and text: the click at
  // 200,100 writes its word 8 lower, hence "200 108 14 click".
  EXPECT_EQ(ReadFile(log),
            "from an earlier run\n"
            "200 108 14 click\n"
            "20 38 14 click\n"
            "0 400 15 h\n"
            "8 400 15 i\n");

  const std::optional<PngContents> png = ReadPng(shot.string());
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->bit_depth, 8);
  EXPECT_EQ(png->colour_type, kPngColourTypePalette);
  ASSERT_EQ(png->picture.width, 640);
  ASSERT_EQ(png->picture.height, 480);
  ASSERT_EQ(png->picture.palette.size(), 16u);
  EXPECT_EQ(png->picture.palette[0], (Rgb8{0, 0, 170}));  // the background shows register 1
  // Register 3 was written as 63, 32, 1 in six bits; full intensity must reach 255, where merely
  // multiplying by four would stop at 252.
  EXPECT_EQ(png->picture.palette[3], (Rgb8{255, 130, 4}));
  EXPECT_EQ(png->picture.palette[14], (Rgb8{255, 255, 85}));
  EXPECT_EQ(png->picture.palette[15], (Rgb8{255, 255, 255}));
  const auto pixel = [&](int x, int y) { return int{png->picture.indices[y * 640 + x]}; };
  EXPECT_EQ(pixel(200, 100), 3);
  EXPECT_EQ(pixel(203, 103), 3);
  EXPECT_EQ(pixel(204, 104), 0);
  EXPECT_EQ(pixel(20, 30), 3);
  EXPECT_EQ(pixel(100, 50), 0);   // only moved over, never clicked
  EXPECT_EQ(pixel(501, 302), 0);  // under the pointer's white
  int text_pixels = 0;
  int stray_pixels = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int index = pixel(x, y);
      // Two characters of 8 by 8 pixels starting at 0,400.
      const bool in_typed_row = y >= 400 && y < 408 && x < 16;
      // Each mark is 40 wide for the five letters of "click" and 16 high: 8 rows from the square's
      // top down to the word, then 8 rows of text.
      const bool in_mark =
          (x >= 200 && x < 240 && y >= 100 && y < 116) || (x >= 20 && x < 60 && y >= 30 && y < 46);
      // The comparisons add 0 or 1. The exact letter shapes aren't fixed; it is enough that some
      // typed pixels exist and that nothing is drawn outside the expected areas.
      text_pixels += in_typed_row && index == 15;
      stray_pixels += !in_typed_row && !in_mark && index != 0;
    }
  }
  EXPECT_GT(text_pixels, 0);
  EXPECT_EQ(stray_pixels, 0);
}

// Polls the mouse for ever; only the script can end it.
int MouseLoop(Machine& machine) {
  for (;;) {
    machine.ReadMouse();
  }
}

TEST_F(ReplayTest, TheExitCodeSaysHowTheRunEnded) {
  struct Case {
    const char* what;
    std::string script;
    std::function<int(Machine&)> program;
    int code;
    std::string out;
    std::string err;
  };
  // The folder "no" is never created, so the shot can't be written there.
  const std::string unwritable = (folder_ / "no" / "such.png").string();
  const Case cases[] = {
      {"the program returns", "move 1 1\n", [](Machine&) { return 5; }, 5, "", ""},
      {"the program exits with its output", "move 1 1\n",
       [](Machine& machine) -> int {
         machine.ReadMouse();
         machine.WriteLine("leaving");
         machine.Exit(9);
       },
       9, "leaving\n", ""},
      {"the script ends", "move 1 1\nclick 2 2\n", MouseLoop, 3, "script ended\n", ""},
      {"the script is stuck", "type x\n\nmove 1 1\n", MouseLoop, 3, "script stuck at line 3\n", ""},
      {"a shot can't be written", "move 1 1\nshot " + unwritable + "\n", MouseLoop, 3,
       "cannot write " + unwritable + " at line 2\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(c.script, c.program), c.code);
    EXPECT_EQ(out_.str(), c.out);
    EXPECT_EQ(err_.str(), c.err);
  }
}

TEST_F(ReplayTest, ABadScriptStopsBeforeTheProgramRuns) {
  struct Case {
    std::string script;
    std::string err;
  };
  const Case cases[] = {
      {"move 1 1\nfly 2 2\n", "tolvex-replay: bad script, line 2: unknown step \"fly\"\n"},
      {"move 1 1\n\n# a pause\nwait soon\n", "tolvex-replay: bad script, line 4: bad number \"soon\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("script: [" + c.script + "]");
    bool ran = false;
    EXPECT_EQ(Run(c.script,
                  [&](Machine&) {
                    ran = true;
                    return 0;
                  }),
              2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), c.err);
  }
}

TEST_F(ReplayTest, TheOptionsReachTheMachine) {
  options_.drives.Map('D', folder_.string());
  options_.own_path = "D:\\TOOLS\\TOLVEX.EXE";
  options_.mouse_present = false;
  std::string seen;
  // An empty script is accepted; the program returns at once and needs no steps from it.
  EXPECT_EQ(Run("",
                [&](Machine& machine) {
                  seen = machine.OwnPath() + " " + machine.Dos().Drives().HostFolder('D').value_or("-") +
                         (machine.MousePresent() ? " mouse" : " no mouse");
                  return 0;
                }),
            0);
  EXPECT_EQ(seen, "D:\\TOOLS\\TOLVEX.EXE " + folder_.string() + " no mouse");
}

TEST_F(ReplayTest, ATextLogThatCantBeWrittenIsAFailure) {
  const auto draw_and_return = [](Machine& machine) {
    // Drawing text is what gives the log a line to write; without it the full disk below might go
    // unnoticed.
    machine.Screen().OutTextXY(0, 0, "hello");
    return 0;
  };
  options_.text_log_path = (folder_ / "no" / "such.log").string();
  // A log that can't be opened gives 2, as a bad script does.
  EXPECT_EQ(Run("", draw_and_return), 2);
  EXPECT_EQ(err_.str(), "tolvex-replay: cannot open the text log " + options_.text_log_path + "\n");
  // A full disk: the lines are lost, so a clean exit would be a lie.
  options_.text_log_path = "/dev/full";
  // Opening /dev/full succeeds and writing to it fails, so the error appears only once the program
  // has drawn, and the 3 has to replace the 0 it returned.
  EXPECT_EQ(Run("", draw_and_return), 3);
  EXPECT_EQ(err_.str(), "tolvex-replay: writing the text log /dev/full failed\n");
}

}  // namespace
}  // namespace tolvex

#include "launcher/run_launcher.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/file_choices.h"
#include "screen/layout.h"
#include "tests/gui/scripted_input.h"
#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

using tests::LauncherTest;

TEST_F(LauncherTest, StartsWithDefaultsWhenThereAreNoFiles) {
  Start();
  const LauncherSettings& s = settings;
  for (const DirectoryDeclaration& directory : ImageDirectories()) {
    EXPECT_EQ(s.*directory.field, "C:\\") << directory.name;
  }
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    EXPECT_EQ(s.*choice.field, "None") << choice.name;
  }
  EXPECT_EQ(s.Volume, 15);
  EXPECT_EQ(s.MegaromType, 6);
  EXPECT_EQ(s.CpuSpeed, 100);
  EXPECT_EQ(s.Scc, 1);
  EXPECT_EQ(s.FirstRomInfo.FileName, "");
  EXPECT_EQ(s.QuitRequested, 0);
  EXPECT_EQ(machine.Mouse().HorizontalSensitivity(), 70);
  EXPECT_EQ(machine.Mouse().VerticalSensitivity(), 70);
  EXPECT_TRUE(machine.Mouse().Visible());
  // The reset after StartGui gave the mouse service its own range back: the whole screen.
  EXPECT_EQ(machine.Mouse().MaxX(), 639);
  EXPECT_EQ(gui.colours.TitleColour, 10);
}

// A pass that sees a slider still moving and a button both acts on the slider first.
TEST_F(LauncherTest, MainLoopStepRunsTheSliderBeforeTheButton) {
  Start();
  const Slider& volume = gui.SliderTable[kVolumeSlider];
  // The pointer rests on the thumb with the button held, so the slider is still being dragged
  // during this pass.
  machine.Mouse().MoveTo(volume.thumb_x + 2, volume.y + 4);
  machine.Mouse().SetButtons(kLeftButton);
  gui.ActiveSlider = kVolumeSlider;
  gui.SliderTable[kVolumeSlider].value = 4;
  gui.ClickedButton = kVideoModeButton;
  MainLoopStep(launcher);
  // Slider and button both take effect in the one pass; neither waits for the next.
  EXPECT_EQ(settings.Volume, 4);
  EXPECT_EQ(settings.VideoMode, 1);
  ASSERT_GE(texts.size(), 2u);
  // The list's size stands for "not found yet", and the tests in the loop keep the first match of
  // each text.
  std::size_t volume_text = texts.size(), video_caption = texts.size();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].text == "4" && volume_text == texts.size()) {
      volume_text = i;
    }
    if (texts[i].text == "Video: 320x240" && video_caption == texts.size()) {
      video_caption = i;
    }
  }
  // The order of drawing stands for the order in which the two were handled.
  EXPECT_LT(volume_text, video_caption);
}

TEST_F(LauncherTest, AQuietPassDispatchesNothing) {
  Start();
  const LauncherSettings before = settings;
  const uint64_t drawn = machine.Screen().Generation();
  MainLoopStep(launcher);
  // -1 means that no button was clicked and, below, that no slider is active.
  EXPECT_EQ(gui.ClickedButton, -1);
  EXPECT_EQ(gui.ActiveSlider, -1);
  EXPECT_TRUE(settings == before);
  // An unchanged generation shows that the quiet pass drew nothing.
  EXPECT_EQ(machine.Screen().Generation(), drawn);
}

// The whole program: "No!" goes on (the files are written all the same), "Yes" leaves with the two lines.
TEST(RunLauncher, ExitsWithTheVersionLineAfterYes) {
  tests::TempFolder dir;
  tests::InFolder in_dir(dir.path());
  std::ostringstream output;
  MachineSetup setup;
  setup.drives.Map('C', dir.str());
  setup.own_path = "C:\\EMU\\TOLVEX.EXE";
  setup.output = &output;
  HeadlessMachine machine(setup);
  bool written_after_no = false;
  bool graphics_at_no = false;
  ScriptedInput input(machine);
  // The script is queued before RunLauncher, which returns only at the end. The first two Escapes
  // ask and answer "No!", then the callback looks at the files; Escape and Enter answer "Yes".
  // Both flags start as false, so a callback that never ran fails the test.
  input.Key("Escape").Wait(100).Key("Escape").Wait(100).Do([&] {
    written_after_no = !dir.Read("FMSX.CFG").empty() && !dir.Read("tolvex.cfg").empty();
    graphics_at_no = machine.GraphicsOpen();
  });
  input.Key("Escape").Wait(100).Key("Enter");
  EXPECT_EQ(RunLauncher(machine), 0);
  EXPECT_TRUE(written_after_no);
  EXPECT_TRUE(graphics_at_no);
  EXPECT_FALSE(machine.GraphicsOpen());
  EXPECT_EQ(output.str(), "Tolvex V4.1 by Quillemot\nSuccessfully jumped out\n");
  // The three directories are the folder of own_path: C:\EMU\TOLVEX.EXE gives C:\EMU\.
  EXPECT_EQ(dir.Read("tolvex.cfg"), "rpath C:\\EMU\\\r\ndpath C:\\EMU\\\r\ntpath C:\\EMU\\\r\n");
  // Leaving undoes the launcher's own sensitivity of 70.
  EXPECT_EQ(machine.Mouse().HorizontalSensitivity(), 64);
}

// A machine that names the folder of the user's files starts the image folders there instead of the
// program's own; tolvex.cfg, read afterwards, still has the last word on each folder it names.
TEST(RunLauncher, TheImageFoldersStartInTheFilesFolderUnlessTolvexCfgNamesThem) {
  struct Case {
    const char* what;
    std::string files_folder;
    std::string tolvex_cfg;
    const char* rom;
    const char* disk;
    const char* tape;
  };
  const Case cases[] = {
      {"no files folder", "", "", "C:\\EMU\\", "C:\\EMU\\", "C:\\EMU\\"},
      {"home", "C:\\HOME\\ANN\\", "", "C:\\HOME\\ANN\\", "C:\\HOME\\ANN\\", "C:\\HOME\\ANN\\"},
      {"home, tolvex.cfg names the disks", "C:\\HOME\\ANN\\", "dpath C:\\DISKS\\\r\n", "C:\\HOME\\ANN\\",
       "C:\\DISKS\\", "C:\\HOME\\ANN\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempFolder dir;
    tests::InFolder in_dir(dir.path());
    if (!c.tolvex_cfg.empty()) {
      dir.Write("tolvex.cfg", c.tolvex_cfg);
    }
    std::ostringstream output;
    MachineSetup setup;
    setup.drives.Map('C', dir.str());
    setup.own_path = "C:\\EMU\\TOLVEX.EXE";
    setup.output = &output;
    setup.files_folder = c.files_folder;
    HeadlessMachine machine(setup);
    ScriptedInput input(machine);
    input.Key("Escape").Wait(100).Key("Enter");
    EXPECT_EQ(RunLauncher(machine), 0);
    EXPECT_EQ(dir.Read("tolvex.cfg"),
              std::string("rpath ") + c.rom + "\r\ndpath " + c.disk + "\r\ntpath " + c.tape + "\r\n");
  }
}

// Files named on the command line are taken once the screen is up, each as a drop at no place: a ROM is
// the first ROM, a disk drive A's, and the ROM folder follows the ROM.
TEST(RunLauncher, TakesTheFilesToOpenAsDropsAfterStartUp) {
  tests::TempFolder dir;
  tests::InFolder in_dir(dir.path());
  dir.Write("GAMES/Knightmare.rom", std::string(16384, '\0'));
  dir.Write("DISKS/WORK.DSK", std::string(1024, '\0'));
  std::ostringstream output;
  MachineSetup setup;
  setup.drives.Map('C', dir.str());
  setup.own_path = "C:\\EMU\\TOLVEX.EXE";
  setup.output = &output;
  HeadlessMachine machine(setup);
  ScriptedInput input(machine);
  input.Wait(100).Key("Escape").Wait(100).Key("Enter");
  EXPECT_EQ(RunLauncher(machine, {(dir.path() / "GAMES/Knightmare.rom").string(),
                                  (dir.path() / "DISKS/WORK.DSK").string()}),
            0);
  const std::string options = dir.Read("FMSX.CFG");
  EXPECT_NE(options.find("-diska C:\\DISKS\\WORK.DSK\r\n"), std::string::npos) << options;
  EXPECT_NE(dir.Read("tolvex.cfg").find("rpath C:\\GAMES\\\r\n"), std::string::npos)
      << dir.Read("tolvex.cfg");
}

}  // namespace
}  // namespace tolvex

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
  machine.Mouse().MoveTo(volume.thumb_x + 2, volume.y + 4);
  machine.Mouse().SetButtons(kLeftButton);
  gui.ActiveSlider = kVolumeSlider;
  gui.SliderTable[kVolumeSlider].value = 4;
  gui.ClickedButton = kVideoModeButton;
  MainLoopStep(launcher);
  EXPECT_EQ(settings.Volume, 4);
  EXPECT_EQ(settings.VideoMode, 1);
  ASSERT_GE(texts.size(), 2u);
  std::size_t volume_text = texts.size(), video_caption = texts.size();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].text == "4" && volume_text == texts.size()) {
      volume_text = i;
    }
    if (texts[i].text == "Video: 320x240" && video_caption == texts.size()) {
      video_caption = i;
    }
  }
  EXPECT_LT(volume_text, video_caption);
}

TEST_F(LauncherTest, AQuietPassDispatchesNothing) {
  Start();
  const LauncherSettings before = settings;
  const uint64_t drawn = machine.Screen().Generation();
  MainLoopStep(launcher);
  EXPECT_EQ(gui.ClickedButton, -1);
  EXPECT_EQ(gui.ActiveSlider, -1);
  EXPECT_TRUE(settings == before);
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
  EXPECT_EQ(dir.Read("tolvex.cfg"), "rpath C:\\EMU\\\r\ndpath C:\\EMU\\\r\ntpath C:\\EMU\\\r\n");
  EXPECT_EQ(machine.Mouse().HorizontalSensitivity(), 64);
}

}  // namespace
}  // namespace tolvex

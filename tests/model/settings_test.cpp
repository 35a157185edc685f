/*
 * Checks the reset that puts a settings record's options at their defaults, from both sides: the
 * values a fresh record ends with, and what a filled record keeps. The second test compares whole
 * records, so a reset that touched too much would fail it as well.
 */
#include "model/settings.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// Joystick, SwapButtons, ScreenAdjust and SoundQuality are 0 here because the record starts that
// way; the reset itself leaves them alone, as the next test shows.
TEST(SetDefaultSettings, GivesTheStartingOptionsOnAFreshRecord) {
  LauncherSettings s;
  SetDefaultSettings(s);
  EXPECT_EQ(s.EmulatorType, 0);
  EXPECT_EQ(s.VideoMode, 0);
  EXPECT_EQ(s.Chipset, 0);
  EXPECT_EQ(s.ModeSwitches, 0);
  EXPECT_EQ(s.SoundDevice, 0);
  EXPECT_EQ(s.MegaromType, 6);
  EXPECT_EQ(s.Joystick, 0);
  EXPECT_EQ(s.SwapButtons, 0);
  EXPECT_EQ(s.Scc, 1);
  EXPECT_EQ(s.FmPac, 0);
  EXPECT_EQ(s.Verbose, 0);
  EXPECT_EQ(s.ScreenAdjust, 0);
  EXPECT_EQ(s.Volume, 15);
  EXPECT_EQ(s.Reverb, 0);
  EXPECT_EQ(s.Chorus, 0);
  EXPECT_EQ(s.Stereo, 0);
  EXPECT_EQ(s.InterruptFreq, 0);
  EXPECT_EQ(s.CpuSpeed, 100);
  EXPECT_EQ(s.UpdatePeriod, 0);
  EXPECT_EQ(s.SoundQuality, 0);
  EXPECT_EQ(s.RamPages, 0);
  EXPECT_EQ(s.VramPages, 0);
}

TEST(SetDefaultSettings, LeavesWhatTheResetDoesNotCover) {
  LauncherSettings s;
  s.Joystick = 2;
  s.SwapButtons = 1;
  s.ScreenAdjust = 3;
  s.SoundQuality = 4;
  s.RomPath = "C:\\ROMS\\";
  s.DiskPath = "C:\\DSK\\";
  s.TapePath = "C:\\CAS\\";
  s.FirstRomFile = "GAME.ROM";
  s.DiskAFile = "A:";
  s.PrinterFile = "PRN.TXT";
  s.ExtraOptions[0] = "-foo";
  s.ExtraOptionCount = 1;
  s.FirstRomInfo.FileName = "GAME.ROM";
  s.SecondRomInfo.FullName = "Second";
  s.QuitRequested = 1;
  s.LaunchFailed = 1;
  // Everything the reset covers is moved away from its default, so the comparison below sees the reset.
  s.EmulatorType = 2;
  s.MegaromType = 0;
  s.Scc = 0;
  s.Volume = 3;
  s.CpuSpeed = 250;
  s.Stereo = 50;

  // Copied before the reset, so a field not named below must come through unchanged: Joystick
  // stays 2, while Volume goes from 3 back to 15.
  LauncherSettings expected = s;
  expected.EmulatorType = 0;
  expected.MegaromType = 6;
  expected.Scc = 1;
  expected.Volume = 15;
  expected.CpuSpeed = 100;
  expected.Stereo = 0;

  SetDefaultSettings(s);
  EXPECT_EQ(s, expected);
}

}  // namespace
}  // namespace tolvex

// The emulator's command line and its option files, as the launcher writes them.
#include "tools/openmsx_bridge/emulator_options.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tolvex {
namespace {

using Files = std::map<std::string, std::vector<std::string>>;

OptionFileReader ReaderOf(const Files& files) {
  return [&files](std::string_view name) -> Outcome<std::vector<std::string>> {
    const auto it = files.find(std::string(name));
    return it == files.end() ? Outcome<std::vector<std::string>>::Fail("file not found")
                             : Outcome<std::vector<std::string>>::Ok(it->second);
  };
}

std::string Shown(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& arg : args) {
    text += "[" + arg + "]";
  }
  return text;
}

// The option file of a launcher left at its defaults, no file chosen.
const std::vector<std::string> kDefaultFile = {
    "-verbose 0", "-msx1",   "-video 0",   "-chipset 0",     "-modeswitch 0", "-fmpac 0",
    "-sound 0",   "-scc 1",  "-volume 15", "-chorus 0",      "-reverb 0",     "-joystick 0",
    "-ram 4",     "-vram 2", "-adjust 0",  "-swapbuttons 0", "-cpuspeed 100",
};

TEST(EmulatorOptions, DefaultFileAsksForAnMsx1AndListsTheOptionsWithoutCounterpartOnce) {
  Files files = {{"FMSX.CFG", kDefaultFile}};
  files["FMSX.CFG"].push_back("-volume 7");
  files["FMSX.CFG"].push_back("-chorus 5");
  const auto parsed = ParseEmulatorCommandLine({"@FMSX.CFG"}, ReaderOf(files));
  ASSERT_TRUE(parsed) << parsed.error;
  const EmulatorRequest& request = *parsed.value;
  EXPECT_EQ(request.emulator_type, 0);
  EXPECT_EQ(request.verbose, 0);
  EXPECT_FALSE(request.mapper_type);
  EXPECT_TRUE(request.roms.empty());
  EXPECT_FALSE(request.disk_a || request.disk_b || request.tape || request.printer || request.sound_log);
  EXPECT_EQ(request.video, 0);
  EXPECT_EQ(request.sound_device, 0);
  EXPECT_EQ(request.scc, 1);
  EXPECT_EQ(request.fmpac, 0);
  EXPECT_EQ(request.volume, 7);
  EXPECT_EQ(request.joystick, 0);
  EXPECT_EQ(request.ram_pages, 4);
  EXPECT_EQ(request.vram_pages, 2);
  EXPECT_EQ(request.swap_buttons, 0);
  EXPECT_EQ(request.cpu_speed, 100);
  EXPECT_FALSE(request.sound_quality || request.stereo || request.interrupt_freq || request.update_period);
  EXPECT_EQ(request.ignored, (std::vector<std::string>{"-verbose", "-chipset", "-modeswitch", "-chorus",
                                                       "-reverb", "-adjust"}));
  EXPECT_TRUE(request.skipped.empty()) << Shown(request.skipped);
}

// Each number within the launcher's range for it arrives; any other value leaves the option as it was,
// with a line saying so.
TEST(EmulatorOptions, NumbersInRangeArriveOthersAreSkipped) {
  struct Case {
    const char* line;
    std::optional<int> EmulatorRequest::*field;
    std::optional<int> value;  // none: skipped
  };
  using R = EmulatorRequest;
  const Case cases[] = {
      {"-volume 0", &R::volume, 0},
      {"-volume 15", &R::volume, 15},
      {"-volume 16", &R::volume, {}},
      {"-volume -1", &R::volume, {}},
      {"-volume +3", &R::volume, {}},
      {"-volume 1x", &R::volume, {}},
      {"-volume 99999999999999", &R::volume, {}},
      {"-sound 5", &R::sound_device, 5},
      {"-sound 255", &R::sound_device, 255},  // "Autodetect"
      {"-sound 6", &R::sound_device, {}},
      {"-scc 2", &R::scc, {}},
      {"-ram 3", &R::ram_pages, {}},
      {"-ram 16", &R::ram_pages, 16},
      {"-ram 259", &R::ram_pages, {}},
      {"-vram 9", &R::vram_pages, {}},
      {"-cpuspeed 0", &R::cpu_speed, 0},
      {"-cpuspeed 500", &R::cpu_speed, 500},
      {"-cpuspeed 501", &R::cpu_speed, {}},
      {"-ifreq 200", &R::interrupt_freq, 200},
      {"-uperiod 11", &R::update_period, {}},
      {"-soundquality 5", &R::sound_quality, 5},
      {"-soundquality 6", &R::sound_quality, {}},
      {"-stereo 100", &R::stereo, 100},
      {"-joystick 3", &R::joystick, {}},
      {"-fmpac 3", &R::fmpac, 3},
      {"-video 4", &R::video, {}},
      {"-swapbuttons 1", &R::swap_buttons, 1},
  };
  for (const Case& c : cases) {
    const Files files = {{"FMSX.CFG", {c.line}}};
    const auto parsed = ParseEmulatorCommandLine({"@FMSX.CFG"}, ReaderOf(files));
    ASSERT_TRUE(parsed) << c.line << ": " << parsed.error;
    EXPECT_EQ((*parsed.value).*c.field, c.value) << c.line;
    EXPECT_EQ(parsed.value->skipped.size(), c.value ? 0u : 1u)
        << c.line << ": " << Shown(parsed.value->skipped);
  }
}

TEST(EmulatorOptions, TheMessageLevel) {
  struct Case {
    std::vector<std::string> file;
    int verbose;
    bool skipped;
  };
  const Case cases[] = {
      {{"-verbose 0"}, 0, false},
      {{"-verbose 16"}, 16, false},
      {{"-verbose 1", "-verbose 0"}, 0, false},
      {{"-verbose 255"}, 255, false},
      {{"-verbose 4", "-verbose 256"}, 4, true},
      {{"-verbose -1"}, 0, true},
      {{"-verbose x"}, 0, true},
  };
  for (const Case& c : cases) {
    const Files files = {{"FMSX.CFG", c.file}};
    const auto parsed = ParseEmulatorCommandLine({"@FMSX.CFG"}, ReaderOf(files));
    ASSERT_TRUE(parsed) << Shown(c.file) << ": " << parsed.error;
    EXPECT_EQ(parsed.value->verbose, c.verbose) << Shown(c.file);
    EXPECT_EQ(parsed.value->skipped.empty(), !c.skipped) << Shown(c.file);
  }
}

TEST(EmulatorOptions, WhatArrives) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> file;  // FMSX.CFG
    int emulator_type;
    std::optional<int> mapper;
    std::vector<std::string> roms;
    std::optional<std::string> disk_a, disk_b, tape;
    std::vector<std::string> ignored;
  };
  const Case cases[] = {
      {{"@FMSX.CFG", "C:\\ROMS\\GAME.ROM"}, {"-msx2"}, 1, {}, {"C:\\ROMS\\GAME.ROM"}, {}, {}, {}, {}},
      {{"@FMSX.CFG", "C:\\A.ROM", "C:\\B.ROM"},
       {"-MSX2+", "-rom 2"},
       2,
       2,
       {"C:\\A.ROM", "C:\\B.ROM"},
       {},
       {},
       {},
       {}},
      // The last of several lines wins, as in the launcher's own reader; -rom 6 is "Default" again.
      {{"@FMSX.CFG"}, {"-msx2", "-Msx1", "-rom 5", "-rom 6"}, 0, {}, {}, {}, {}, {}, {}},
      {{"@FMSX.CFG"}, {"-rom 0"}, 0, 0, {}, {}, {}, {}, {}},
      {{"@FMSX.CFG"},
       {"-diska C:\\DSK\\GAME.DSK", "-diskb C:\\DSK\\SAVE.DSK", "-tape C:\\CAS\\HELLO.CAS"},
       0,
       {},
       {},
       "C:\\DSK\\GAME.DSK",
       "C:\\DSK\\SAVE.DSK",
       "C:\\CAS\\HELLO.CAS",
       {}},
      // The PC's own floppy drives have no counterpart; a later one replaces an image named before.
      {{"@FMSX.CFG"},
       {"-diska C:\\X.DSK", "-diska b:", "-diskb A:"},
       0,
       {},
       {},
       {},
       {},
       {},
       {"-diska B:", "-diskb A:"}},
      // Blank lines, CR leftovers and blanks around a value do no harm.
      {{"@FMSX.CFG"}, {"", "  ", "-tape   C:\\T.CAS  ", "-msx2\t"}, 1, {}, {}, {}, {}, "C:\\T.CAS", {}},
      // Options may stand on the command line too, the value in the next argument.
      {{"-msx2", "-rom", "3", "-diska", "C:\\D.DSK", "C:\\G.ROM", "-chorus", "9"},
       {},
       1,
       3,
       {"C:\\G.ROM"},
       "C:\\D.DSK",
       {},
       {},
       {"-chorus"}},
      // The command line and the file are read in order, so a later option overrides the file.
      {{"@FMSX.CFG", "-msx1"}, {"-msx2+"}, 0, {}, {}, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const Files files = {{"FMSX.CFG", c.file}};
    const auto parsed = ParseEmulatorCommandLine(c.args, ReaderOf(files));
    ASSERT_TRUE(parsed) << Shown(c.args) << Shown(c.file) << ": " << parsed.error;
    const EmulatorRequest& r = *parsed.value;
    const std::string shown = Shown(c.args) + " " + Shown(c.file);
    EXPECT_EQ(r.emulator_type, c.emulator_type) << shown;
    EXPECT_EQ(r.mapper_type, c.mapper) << shown;
    EXPECT_EQ(r.roms, c.roms) << shown;
    EXPECT_EQ(r.disk_a, c.disk_a) << shown;
    EXPECT_EQ(r.disk_b, c.disk_b) << shown;
    EXPECT_EQ(r.tape, c.tape) << shown;
    EXPECT_EQ(r.ignored, c.ignored) << shown;
  }
}

// The launcher keeps lines of the option file it does not know, and writes whatever value it holds:
// nothing there stops the run. Each line not taken is told with where it stands.
TEST(EmulatorOptions, NothingInTheOptionFileStopsTheRun) {
  struct Case {
    std::vector<std::string> file;
    std::vector<std::string> skipped;
  };
  const Case cases[] = {
      {{"-msx1", "-fast 1"}, {"FMSX.CFG line 2: unknown option -fast, ignored"}},
      {{"-rom 7"}, {"FMSX.CFG line 1: -rom 7 is not 0 to 6, ignored"}},
      {{"-rom x"}, {"FMSX.CFG line 1: -rom x is not 0 to 6, ignored"}},
      {{"-sound 7"}, {"FMSX.CFG line 1: -sound 7 is not 0 to 5 or 255, ignored"}},
      {{"-diska"}, {"FMSX.CFG line 1: -diska wants a value, ignored"}},
      {{"-msx2 please"}, {"FMSX.CFG line 1: -msx2 takes no value, not \"please\", ignored"}},
      {{"C:\\GAME.ROM"}, {"FMSX.CFG line 1: \"C:\\GAME.ROM\" is not an option, ignored"}},
      {{"@OTHER.CFG"}, {"FMSX.CFG line 1: \"@OTHER.CFG\" is not an option, ignored"}},
      {{"-", "-x\x1b[2J"},
       {"FMSX.CFG line 1: unknown option -, ignored", "FMSX.CFG line 2: unknown option -x\x1b[2J, ignored"}},
  };
  for (const Case& c : cases) {
    const Files files = {{"FMSX.CFG", c.file}};
    const auto parsed = ParseEmulatorCommandLine({"@FMSX.CFG"}, ReaderOf(files));
    ASSERT_TRUE(parsed) << Shown(c.file) << ": " << parsed.error;
    EXPECT_EQ(parsed.value->skipped, c.skipped) << Shown(c.file);
  }
  // A value the first line gave stays when a later one is skipped; -rom 6 is "Default" again.
  const Files files = {{"FMSX.CFG", {"-rom 3", "-rom 9", "-volume 4", "-volume 16"}}};
  const auto parsed = ParseEmulatorCommandLine({"@FMSX.CFG"}, ReaderOf(files));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed.value->mapper_type, 3);
  EXPECT_EQ(parsed.value->volume, 4);
}

// The command line is the launcher's own making: what it would never write there is an error.
TEST(EmulatorOptions, CommandLineErrorsSayWhere) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"-nosound"}, "command line: unknown option -nosound"},
      {{"-tape"}, "command line: -tape wants a value"},
      {{"@NONE.CFG"}, "cannot read the option file NONE.CFG: file not found"},
      {{"@"}, "command line: @ wants the name of an option file"},
      {{"A.ROM", "B.ROM", "C.ROM"}, "command line: a third ROM image C.ROM"},
  };
  const Files none;
  for (const Case& c : cases) {
    const auto parsed = ParseEmulatorCommandLine(c.args, ReaderOf(none));
    EXPECT_FALSE(parsed) << Shown(c.args);
    EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << Shown(c.args) << ": " << parsed.error;
  }
  const auto skipped = ParseEmulatorCommandLine({"-volume", "20"}, ReaderOf(none));
  ASSERT_TRUE(skipped);
  EXPECT_EQ(skipped.value->skipped,
            std::vector<std::string>{"command line: -volume 20 is not 0 to 15, ignored"});
}

}  // namespace
}  // namespace tolvex

// The emulator's command line and its option files, as the launcher writes them.
#include "tools/openmsx_bridge/emulator_options.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tolvex {
namespace {

using Files = std::map<std::string, std::vector<std::string>>;

// Plays the part of the disk: a name in the map yields its lines, any other name yields nothing,
// as an unreadable file would. The reader keeps a reference to the map, so the map has to be a
// named variable that lives through the parse, not a temporary.
OptionFileReader ReaderOf(const Files& files) {
  return [&files](std::string_view name) -> std::optional<std::vector<std::string>> {
    const auto it = files.find(std::string(name));
    return it == files.end() ? std::nullopt : std::optional(it->second);
  };
}

// The brackets show in a failure message where one argument ends: "-rom" and "3" print as
// [-rom][3], but the single line "-rom 3" prints as [-rom 3].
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

// Of the 17 default lines only -msx1 is missing from the ignored list. The level of -verbose is
// read, and the option is still listed.
TEST(EmulatorOptions, DefaultFileAsksForAnMsx1AndListsEveryOtherOptionOnce) {
  Files files = {{"FMSX.CFG", kDefaultFile}};
  // A second -volume with another value must not add a second entry. The expected list names each
  // option once, at the place where it first appeared.
  files["FMSX.CFG"].push_back("-volume 7");
  const auto parsed = ParseEmulatorCommandLine({"@FMSX.CFG"}, ReaderOf(files));
  ASSERT_TRUE(parsed) << parsed.error;
  const EmulatorRequest& request = *parsed.value;
  EXPECT_EQ(request.emulator_type, 0);
  EXPECT_EQ(request.verbose, 0);
  // Without a -rom line the mapper stays empty, which is different from mapper 0.
  EXPECT_FALSE(request.mapper_type);
  EXPECT_TRUE(request.roms.empty());
  EXPECT_FALSE(request.disk_a || request.disk_b || request.tape);
  EXPECT_EQ(request.ignored,
            (std::vector<std::string>{"-verbose", "-video", "-chipset", "-modeswitch", "-fmpac", "-sound",
                                      "-scc", "-volume", "-chorus", "-reverb", "-joystick", "-ram", "-vram",
                                      "-adjust", "-swapbuttons", "-cpuspeed"}));
}

TEST(EmulatorOptions, TheMessageLevel) {
  struct Case {
    std::vector<std::string> file;
    int verbose;  // -1: an error
  };
  // The level runs from 0 to 255, and the last line wins. Values just outside, 256 and -1, are
  // errors and are not clamped to the nearest end.
  const Case cases[] = {
      {{"-verbose 0"}, 0},     {{"-verbose 16"}, 16},  {{"-verbose 1", "-verbose 0"}, 0},
      {{"-verbose 255"}, 255}, {{"-verbose 256"}, -1}, {{"-verbose -1"}, -1},
      {{"-verbose x"}, -1},
  };
  for (const Case& c : cases) {
    const Files files = {{"FMSX.CFG", c.file}};
    const auto parsed = ParseEmulatorCommandLine({"@FMSX.CFG"}, ReaderOf(files));
    if (c.verbose < 0) {
      EXPECT_FALSE(parsed) << Shown(c.file);
    } else {
      ASSERT_TRUE(parsed) << Shown(c.file) << ": " << parsed.error;
      EXPECT_EQ(parsed.value->verbose, c.verbose) << Shown(c.file);
    }
  }
}

// Each case gives the arguments, the lines of FMSX.CFG and the request expected from both. The
// file counts only when an argument names it with @. An empty brace in an optional field means
// that nothing may arrive there.
TEST(EmulatorOptions, WhatArrives) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> file;  // FMSX.CFG
    // 0, 1 and 2 stand for -msx1, -msx2 and -msx2+. With none of them given the type is 0, as the
    // case with only "-rom 0" shows.
    int emulator_type;
    // Optional because 0 is a real mapper type: "-rom 0" has to arrive as 0, while "-rom 6" leaves
    // the field empty.
    std::optional<int> mapper;
    std::vector<std::string> roms;
    std::optional<std::string> disk_a, disk_b, tape;
    std::vector<std::string> ignored;
  };
  // Option names match in any case, as -MSX2+ and -Msx1 show. Floppy drives are listed as ignored
  // together with their letter in upper case, so "b:" becomes "-diska B:", whereas -printer is
  // listed without its value.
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
      {{"-msx2", "-rom", "3", "-diska", "C:\\D.DSK", "C:\\G.ROM", "-printer", "PRN.TXT"},
       {},
       1,
       3,
       {"C:\\G.ROM"},
       "C:\\D.DSK",
       {},
       {},
       {"-printer"}},
      // The command line and the file are read in order, so a later option overrides the file.
      {{"@FMSX.CFG", "-msx1"}, {"-msx2+"}, 0, {}, {}, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    // FMSX.CFG exists in every case, so an empty list of lines means an empty file, not a missing
    // one.
    const Files files = {{"FMSX.CFG", c.file}};
    const auto parsed = ParseEmulatorCommandLine(c.args, ReaderOf(files));
    // The request is dereferenced next, so a failed parse has to end the test here; the cases
    // after it are then not run.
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

TEST(EmulatorOptions, ErrorsSayWhere) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> file;
    const char* error;
  };
  // Mapper types end at 6, and the whole value has to be a number: 7, -1, x and 2x all fail. ROM
  // images and further option files are accepted only as arguments, so the same words inside
  // FMSX.CFG are refused. Two ROM images are the limit, and the message names the third.
  const Case cases[] = {
      {{"@FMSX.CFG"}, {"-msx1", "-fast 1"}, "FMSX.CFG line 2: unknown option -fast"},
      {{"-nosound"}, {}, "command line: unknown option -nosound"},
      {{"@FMSX.CFG"}, {"-rom 7"}, "FMSX.CFG line 1: -rom 7 is no mapper type"},
      {{"@FMSX.CFG"}, {"-rom x"}, "FMSX.CFG line 1: -rom x is no mapper type"},
      {{"@FMSX.CFG"}, {"-rom -1"}, "FMSX.CFG line 1: -rom -1 is no mapper type"},
      {{"@FMSX.CFG"}, {"-rom 2x"}, "FMSX.CFG line 1: -rom 2x is no mapper type"},
      {{"@FMSX.CFG"}, {"-diska"}, "FMSX.CFG line 1: -diska wants a value"},
      {{"@FMSX.CFG"}, {"-msx2 please"}, "FMSX.CFG line 1: -msx2 takes no value"},
      {{"@FMSX.CFG"}, {"C:\\GAME.ROM"}, "FMSX.CFG line 1: \"C:\\GAME.ROM\" is not an option"},
      {{"@FMSX.CFG"}, {"@OTHER.CFG"}, "FMSX.CFG line 1: \"@OTHER.CFG\" is not an option"},
      {{"-tape"}, {}, "command line: -tape wants a value"},
      {{"@NONE.CFG"}, {}, "cannot read the option file NONE.CFG"},
      {{"@"}, {}, "command line: @ wants the name of an option file"},
      {{"A.ROM", "B.ROM", "C.ROM"}, {}, "command line: a third ROM image C.ROM"},
  };
  for (const Case& c : cases) {
    // The map holds FMSX.CFG alone, which is what makes @NONE.CFG unreadable.
    const Files files = {{"FMSX.CFG", c.file}};
    const auto parsed = ParseEmulatorCommandLine(c.args, ReaderOf(files));
    EXPECT_FALSE(parsed) << Shown(c.args) << Shown(c.file);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The message may go on after the expected words without failing the case.
    EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << Shown(c.args) << Shown(c.file) << ": " << parsed.error;
  }
}

}  // namespace
}  // namespace tolvex

// After the launcher's own exit, the last caption of every option button must name what FMSX.CFG holds.
#include "tools/monkey/shown_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

// Runs made-up caption logs and option texts through CheckShownAgainstWritten and compares the
// problems it reports with what each row expects. A row with an empty problem must give none at
// all. Any other row passes once its text turns up somewhere in the joined problems, so further
// problems beside the expected one go unnoticed. The same directory lines go with every row.
TEST(ShownSettingsTest, TheLastCaptionOfEachButtonMustMatchTheWrittenLine) {
  struct Case {
    std::string what;
    std::string log;  // x y colour text, a line each
    std::string options;
    std::string problem;  // a part of the problem expected; empty for none
  };
  // The disk directory differs from the other two, so a wrong choice among them shows: the caption
  // GAME.DSK has to be matched by C:\DISKS\GAME.DSK in the options, and C:\GAME.DSK is a problem.
  const std::string dpath = "rpath C:\\\r\ndpath C:\\DISKS\\\r\ntpath C:\\\r\n";
  const std::vector<Case> cases = {
      {"the value shown is written", "100 109 1 Video: 320x240\n", "-video 1\r\n", ""},
      {"only the last caption counts", "100 109 1 Video: 320x240\n100 109 1 Video: 640x480\n", "-video 1\r\n",
       "\"Video: 640x480\" but FMSX.CFG has no line \"-video 2\""},
      {"an unlit caption is the pressed look, not a value",
       "100 109 1 Video: 320x240\n99 110 0 Video: 640x480\n", "-video 1\r\n", ""},
      {"Autodetect is written as 255", "100 124 1 Chipset: Autodetect\n", "-chipset 2\r\n", "-chipset 255"},
      {"the default mapper is no line at all", "100 169 1 Megaromtype: Default\n", "-rom 3\r\n",
       "\"-rom \" line"},
      {"a value without a text is not judged", "100 169 1 Megaromtype: Konami 8kB\n100 169 1 Megaromtype: \n",
       "-rom 84\r\n", ""},
      {"the two columns keep apart", "60 279 1 Scc: On\n400 279 1 Joystick emulation: Port 1\n",
       "-scc 1\r\n-joystick 1\r\n", ""},
      {"a disk image stands in the disk directory", "400 124 1 Disk A image :GAME.DSK\n",
       "-diska C:\\DISKS\\GAME.DSK\r\n", ""},
      {"a disk image in the wrong directory", "400 124 1 Disk A image :GAME.DSK\n", "-diska C:\\GAME.DSK\r\n",
       "no line \"-diska C:\\DISKS\\GAME.DSK\""},
      {"a floppy drive has no directory", "400 139 1 Disk B image :A:\n", "-diskb A:\r\n", ""},
      {"no printer file, yet a printer line", "400 169 1 Printer file: None\n", "-printer X.TXT\r\n",
       "\"-printer \" line"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems = CheckShownAgainstWritten(c.log, c.options, dpath);
    std::string all;
    for (const std::string& p : problems) {
      // The line end keeps the search below from finding a text that only arises where two
      // problems meet.
      all += p + "\n";
    }
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << c.what << ":\n" << all;
    } else {
      EXPECT_NE(all.find(c.problem), std::string::npos)
          << c.what << ": wanted \"" << c.problem << "\", got:\n"
          << all;
    }
  }
}

}  // namespace
}  // namespace tolvex

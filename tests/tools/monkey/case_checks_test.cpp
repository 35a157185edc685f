// The checks after a monkey run must catch what they are there for: a broken line, a lost record, a
// round trip that does not hold, a file touched that the launcher has no business with. And a folder the
// launcher treated as it should passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "model/configuration_reader.h"
#include "model/configuration_writer.h"
#include "model/file_choices.h"
#include "model/rom_database.h"
#include "tests/temp_folder.h"
#include "tools/monkey/case_folder.h"
#include "tools/monkey/case_run.h"
#include "tools/monkey/file_checks.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs as they are. A file that cannot be opened reads as an empty
// string, which FullFolder counts on for ROMS.CFG.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream is a temporary, closed at the end of the statement, so
// the bytes are written out before the checks read the file.
void WriteWhole(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void Append(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// What the launcher does, done here through its own code, standing in the run folder.
void AsTheLauncher(const fs::path& run, const std::function<void(DosView&, LauncherSettings&)>& action) {
  // The working directory has to be the run folder before the files are read, and it goes back to
  // the former one when this function returns, also by an exception.
  tests::InFolder here(run);
  DriveTable drives;
  drives.Map('C', run.string());
  DosView dos(std::move(drives));
  LauncherSettings settings;
  // Directories and file choices get their starting values first, and only then is the
  // configuration read over them; in the other order these loops would wipe out what the files
  // said.
  for (const DirectoryDeclaration& directory : ImageDirectories()) {
    settings.*directory.field = "C:\\";
  }
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    settings.*choice.field = kNoFile;
  }
  ReadConfiguration(settings, dos);
  // This function writes nothing back by itself: an action that wants its changes on disk has to
  // call WriteConfiguration or SaveRomInfo.
  action(dos, settings);
}

// A seed whose folder has all three files, records among them, and a ROM image.
CaseFolder FullFolder(const fs::path& root) {
  // Seeds are tried from 1 upwards until one gives a folder with everything the cases edit. The
  // loop has no upper limit, so it relies on such a seed existing. The root is removed before each
  // try, or files of a rejected seed could pass for those of the next.
  for (uint64_t seed = 1;; ++seed) {
    fs::remove_all(root);
    const CaseFolder folder = PrepareCaseFolder(root, seed);
    if (fs::exists(folder.Run() / "FMSX.CFG") && fs::exists(folder.Run() / "tolvex.cfg") &&
        ReadWhole(folder.Run() / "ROMS.CFG").size() > 100 && fs::exists(folder.Run() / "ROMS/GAME.ROM")) {
      return folder;
    }
  }
}

TEST(CaseChecksTest, TheChecksTellAFolderLeftRightFromOneLeftWrong) {
  struct Case {
    std::string what;
    std::function<void(const fs::path& run)> edit;
    // Compared as a substring, so a case names only the telling words of the message or the file
    // it is about.
    std::string problem;  // a part of the problem expected; empty for none
  };
  // Each edit is made on a fresh folder. The first three leave it as the launcher may and must
  // give no problem; each of the others does one kind of damage that a check has to name.
  const std::vector<Case> cases = {
      {"nothing done", [](const fs::path&) {}, ""},
      {"the settings changed and written",
       [](const fs::path& run) {
         AsTheLauncher(run, [](DosView& dos, LauncherSettings& s) {
           s.Volume = 3;
           s.DiskAFile = "B:";
           s.PrinterFile = "P Q.TXT";
           s.RomPath = "C:\\ROMS\\MORE\\";
           WriteConfiguration(s, dos);
         });
       },
       ""},
      {"a record changed and one added",
       [](const fs::path& run) {
         // The title of GAME.ROM is changed and saved, then the same record is saved again under a
         // new file name, which makes it the added one. The bytes E9 lie outside ASCII. In such a
         // literal the letter after the escape must not be a hex digit, or it would become part of
         // the escape.
         AsTheLauncher(run, [](DosView& dos, LauncherSettings&) {
           RomInfo info;
           LookUpRomInfo(dos, "GAME.ROM", info);
           info.FullName = "\xE9t\xE9 title";
           SaveRomInfo(dos, info);
           info.FileName = "NEW.ROM";
           SaveRomInfo(dos, info);
         });
       },
       ""},
      {"a title broken by a line feed",
       [](const fs::path& run) { Append(run / "ROMS.CFG", "NEW.ROM\r\n6\r\n2\r\nTwo\nlines\r\nP\r\nI\r\n"); },
       "ROMS.CFG"},
      {"a record of five lines",
       [](const fs::path& run) { Append(run / "ROMS.CFG", "NEW.ROM\r\n6\r\n2\r\nTitle\r\nP\r\n"); },
       "whole six-line records"},
      {"a type written with a leading zero",
       [](const fs::path& run) { Append(run / "ROMS.CFG", "NEW.ROM\r\n06\r\n2\r\nT\r\nP\r\nI\r\n"); },
       "plain number"},
      {"the first record dropped",
       [](const fs::path& run) {
         // A record is six lines, so six steps past a CR LF leave end at the start of the second
         // record, and the file is written back from there.
         const std::string database = ReadWhole(run / "ROMS.CFG");
         std::size_t end = 0;
         for (int line = 0; line < 6; ++line) {
           end = database.find("\r\n", end) + 2;
         }
         WriteWhole(run / "ROMS.CFG", database.substr(end));
       },
       "lost or moved"},
      {"the database removed", [](const fs::path& run) { fs::remove(run / "ROMS.CFG"); }, "is gone"},
      {"an option line ending in LF alone",
       [](const fs::path& run) {
         // The files are first written by the launcher's own code, so that the line appended next,
         // with its bare LF, is what the check finds wrong.
         AsTheLauncher(run, [](DosView& dos, LauncherSettings& s) { WriteConfiguration(s, dos); });
         Append(run / "FMSX.CFG", "-uart\n");
       },
       "FMSX.CFG"},
      {"an unknown option amid the known ones",
       [](const fs::path& run) { WriteWhole(run / "FMSX.CFG", "-verbose 0\r\n-uart\r\n-msx1\r\n"); },
       "not the same file"},
      {"a directory file of two lines",
       [](const fs::path& run) { WriteWhole(run / "tolvex.cfg", "rpath C:\\\r\ndpath C:\\\r\n"); },
       "rpath, dpath and tpath"},
      {"a temporary left behind", [](const fs::path& run) { WriteWhole(run / ".ROMS.CFG.x7Qb2K", ""); },
       "no business"},
      {"an image changed", [](const fs::path& run) { Append(run / "ROMS/GAME.ROM", "x"); },
       "changed ROMS/GAME.ROM"},
      {"an image removed", [](const fs::path& run) { fs::remove(run / "ROMS/GAME.ROM"); },
       "removed ROMS/GAME.ROM"},
      {"the emulator given no option file",
       [](const fs::path& run) { WriteWhole(run / "LAUNCHED.TXT", "C:\\ROMS\\GAME.ROM\n"); }, "started with"},
  };
  for (const Case& c : cases) {
    // The case folder is a subfolder, since FullFolder removes and prepares its root again for
    // each seed it tries.
    tests::TempFolder temp;
    const CaseFolder folder = FullFolder(temp.path() / "case");
    c.edit(folder.Run());
    const std::vector<std::string> problems = CheckCaseFiles(folder);
    std::string all;
    for (const std::string& p : problems) {
      all += p + "\n";
    }
    // A good folder must give no problem at all, while a damaged one may give several, as long as
    // one of them holds the expected words.
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << c.what << ":\n" << all;
    } else {
      EXPECT_NE(all.find(c.problem), std::string::npos)
          << c.what << ": wanted \"" << c.problem << "\", got:\n"
          << all;
    }
  }
}

TEST(CaseEndTest, ARunPassesOnlyByTheScriptsEndOrTheLaunchersOwnExit) {
  struct Case {
    int code;
    std::string out;
    std::string err;
    CaseEnd end;
    std::string problem;
  };
  // A good end needs the right exit code together with the right output: 0 with nothing printed
  // fails, and so does 3 with the stuck message. Codes above 128 stand for a signal, 137 - 128 = 9
  // for a kill and 134 - 128 = 6 for an abort. The last row repeats the first but for its text on
  // standard error, which alone makes it fail.
  const std::vector<Case> cases = {
      {3, "script ended\n", "", CaseEnd::kScriptEnded, ""},
      {0, "Tolvex V4.1 by Quillemot\nSuccessfully jumped out\n", "", CaseEnd::kProgramExit, ""},
      {3, "script stuck at line 12\n", "", CaseEnd::kFailed, "stopped reading its input"},
      {137, "", "", CaseEnd::kFailed, "killed"},
      {kAddressSanitizerExit, "", "==1==ERROR: AddressSanitizer: heap-buffer-overflow", CaseEnd::kFailed,
       "sanitizer"},
      {kUndefinedSanitizerExit, "", "x.cpp:3:5: runtime error: signed integer overflow", CaseEnd::kFailed,
       "sanitizer"},
      {134, "", "", CaseEnd::kFailed, "signal 6"},
      {0, "", "", CaseEnd::kFailed, "exit code 0"},
      {3, "script ended\n", "something on stderr", CaseEnd::kFailed, "standard error"},
  };
  for (const Case& c : cases) {
    const CaseVerdict verdict = JudgeEnd(c.code, c.out, c.err, 120);
    EXPECT_EQ(verdict.end, c.end) << c.code << " " << c.out << c.err;
    if (c.problem.empty()) {
      EXPECT_TRUE(verdict.Passed()) << c.code << " " << c.out << c.err;
    } else {
      // An ASSERT, because front() below needs a problem to be there; it ends the test at once,
      // and the remaining cases are not tried.
      ASSERT_FALSE(verdict.Passed()) << c.code << " " << c.out << c.err;
      EXPECT_NE(verdict.problems.front().find(c.problem), std::string::npos) << verdict.problems.front();
    }
  }
}

}  // namespace
}  // namespace tolvex

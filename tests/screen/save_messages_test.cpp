/*
 * Checks what the user is told when a configuration file can't be saved or was not read, first as
 * plain texts built from lists of failures, then through the launcher itself. The launcher tests
 * make a file unwritable or damaged, queue the keys that will answer the dialogs, and only then
 * dispatch a button, which runs those dialogs before it returns. Afterwards they compare the
 * message texts drawn, the settings and the bytes left on disk. A failed save must leave the old
 * file as it was and must not stop the exit, pick or launch it belongs to, except where the user
 * declines a launch.
 */
#include "screen/save_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "screen/dispatch.h"
#include "tests/gui/scripted_input.h"
#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using tests::LauncherTest;

// One text per reason; files that failed for the same reason share it, each named once.
TEST(SaveFailureTexts, NameEachFileOnceUnderItsReason) {
  struct Case {
    SaveFailures failures;
    std::vector<std::string> texts;
  };
  // Texts come in the order in which their reasons first appear, so the disk full text gathers
  // FMSX.CFG and ROMS.CFG ahead of tolvex.cfg, which failed between them. A failure with kNone and
  // a line number is a damaged line, and two equal ones give one text with the file named once.
  const Case cases[] = {
      {{}, {}},
      {{{"FMSX.CFG", ReplaceError::kReadOnly}}, {"Can't save FMSX.CFG: file is read-only"}},
      {{{"FMSX.CFG", ReplaceError::kFolderReadOnly},
        {"tolvex.cfg", ReplaceError::kFolderReadOnly},
        {"ROMS.CFG", ReplaceError::kFolderReadOnly}},
       {"Can't save FMSX.CFG, tolvex.cfg, ROMS.CFG: folder is read-only"}},
      {{{"FMSX.CFG", ReplaceError::kDiskFull},
        {"tolvex.cfg", ReplaceError::kNotAFile},
        {"ROMS.CFG", ReplaceError::kDiskFull}},
       {"Can't save FMSX.CFG, ROMS.CFG: disk full", "Can't save tolvex.cfg: not a file"}},
      {{{"ROMS.CFG", ReplaceError::kNone, 1234}, {"ROMS.CFG", ReplaceError::kNone, 1234}},
       {"Can't save ROMS.CFG: line 1234 is damaged"}},
      {{{"ROMS.CFG", ReplaceError::kBusy}}, {"Can't save ROMS.CFG: in use by another launcher"}},
      {{{"ROMS.CFG", ReplaceError::kUnlockable}}, {"Can't save ROMS.CFG: can't be locked"}},
      {{{"FMSX.CFG", ReplaceError::kForeignLink}, {"tolvex.cfg", ReplaceError::kBrokenLink}},
       {"Can't save FMSX.CFG: another user's link", "Can't save tolvex.cfg: broken link"}},
      {{{"ROMS.CFG", ReplaceError::kUnreadable}, {"FMSX.CFG", ReplaceError::kWriteFailed}},
       {"Can't save ROMS.CFG: unreadable", "Can't save FMSX.CFG: write error"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveFailureTexts(c.failures), c.texts) << (c.texts.empty() ? "none" : c.texts.front());
  }
}

// Only the files another user's link stood for are told at the start; an unreadable one is told at its
// save.
TEST(UnreadFileTexts, NameTheFilesBehindAnotherUsersLinkInOneText) {
  struct Case {
    UnreadFiles unread;
    std::vector<std::string> texts;
  };
  // An unreadable file on its own gives no text at all, not an empty one.
  const Case cases[] = {
      {{}, {}},
      {{{"FMSX.CFG", ReplaceError::kUnreadable}}, {}},
      {{{"tolvex.cfg", ReplaceError::kForeignLink}}, {"Not read tolvex.cfg: another user's link"}},
      {{{"FMSX.CFG", ReplaceError::kForeignLink}, {"tolvex.cfg", ReplaceError::kForeignLink}},
       {"Not read FMSX.CFG, tolvex.cfg: another user's link"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnreadFileTexts(c.unread), c.texts) << c.unread.size() << " files";
  }
}

// The selector at (180, 120) lists C:, (.), (..) and GAME.ROM in C:\\ROMS\\.
constexpr int kRowX = 250;
// Rows are 9 pixels apart and counted from 0, so GAME.ROM, the fourth entry, is clicked at 144 +
// 27 = 171.
constexpr int GameRowY() {
  return 144 + 9 * 3;
}

class SaveMessageTest : public LauncherTest {
 protected:
  SaveMessageTest() {
    dir.Write("ROMS/GAME.ROM", "G");
    dir.Write("FMSX-DOS.EXE", "#!/bin/sh\n");
    fs::permissions(dir.path() / "FMSX-DOS.EXE", fs::perms::owner_all);
    Start();
    settings.RomPath = "C:\\ROMS\\";
  }

  // The text has to be written before the permissions change, since owner_read leaves no right to
  // write. The file stays readable, so the launcher can still take records from it.
  void ReadOnly(const std::string& name, const std::string& text) {
    dir.Write(name, text);
    fs::permissions(dir.path() / name, fs::perms::owner_read);
  }

  // The failures told since the start, in order: the texts of the message boxes, drawn at y 250 + 8.
  std::vector<std::string> Told() const {
    // The height matters as much as the wording: a failure drawn inside a question box sits
    // elsewhere and is not counted. Texts gather until a test clears them, so a second call also
    // returns the earlier ones.
    std::vector<std::string> told;
    for (const auto& t : texts) {
      if (t.y == 258 && t.text.starts_with("Can't save ")) {
        told.push_back(t.text);
      }
    }
    return told;
  }

  // Clicks the button with Enter queued for each question and message box on the way.
  std::vector<std::string> Click(int8_t button, int enters) {
    // The keys are queued first because DispatchButton works through the dialogs itself. The count
    // of Enters has to match the boxes expected: two for an exit with one failure, none for a save
    // that succeeds.
    ScriptedInput input(machine);
    for (int i = 0; i < enters; ++i) {
      input.Key("Enter").Wait(100);
    }
    gui.ClickedButton = button;
    DispatchButton(launcher);
    return Told();
  }
};

TEST_F(SaveMessageTest, ExitTellsOfTheFileItCouldNotSaveAndStillEnds) {
  ReadOnly("FMSX.CFG", "-video 1\r\n");
  // "Sure to kuit?" is answered first, then the failure is told.
  EXPECT_EQ(Click(10, 2), std::vector<std::string>{"Can't save FMSX.CFG: file is read-only"});
  EXPECT_EQ(settings.QuitRequested, 1);
  EXPECT_EQ(dir.Read("FMSX.CFG"), "-video 1\r\n");
  // The failure on FMSX.CFG does not keep tolvex.cfg from being written.
  EXPECT_EQ(dir.Read("tolvex.cfg"), "rpath C:\\ROMS\\\r\ndpath C:\\\r\ntpath C:\\\r\n");
}

TEST_F(SaveMessageTest, SaveNamesTheDamagedLine) {
  const std::string damaged = "GAME.ROM\r\nsix\r\n2\r\nA game\r\n\r\n\r\n";
  dir.Write("ROMS.CFG", damaged);
  settings.FirstRomInfo = tests::MakeRomInfo("NEW.ROM", "New", "", "", 6, 2);
  EXPECT_EQ(Click(19, 1), std::vector<std::string>{"Can't save ROMS.CFG: line 2 is damaged"});
  EXPECT_EQ(dir.Read("ROMS.CFG"), damaged);
}

// The old record is stored as the selector closes; the pick itself goes through.
TEST_F(SaveMessageTest, APickTellsOfTheRecordItCouldNotStore) {
  ReadOnly("ROMS.CFG", "GAME.ROM\r\n1\r\n0\r\nThe game\r\nSomebody\r\nNotes\r\n");
  // The slot needs a record of its own, or the pick would have nothing to store and no failure to
  // tell.
  settings.FirstRomFile = "OLD.ROM";
  settings.FirstRomInfo = tests::MakeRomInfo("OLD.ROM", "Typed", "", "", 6, 2);
  ScriptedInput input(machine);
  // The first Enter confirms the clicked row and the second closes the message box that follows.
  input.Wait(300).Click(kRowX, GameRowY()).Wait(40).Key("Enter").Wait(300).Key("Enter");
  gui.ClickedButton = 7;
  DispatchButton(launcher);
  EXPECT_EQ(Told(), std::vector<std::string>{"Can't save ROMS.CFG: file is read-only"});
  EXPECT_EQ(settings.FirstRomFile, "GAME.ROM");
  EXPECT_EQ(settings.FirstRomInfo.FullName, "The game");
  // The 1 is the second line of GAME.ROM's record: the read-only database is still read for the
  // new ROM.
  EXPECT_EQ(settings.MegaromType, 1);
}

TEST_F(SaveMessageTest, ALaunchGoesOnAndTellsOnceTheScreenIsBack) {
  ReadOnly("tolvex.cfg", "rpath C:\\ROMS\\\r\n");
  EXPECT_EQ(Click(9, 1), std::vector<std::string>{"Can't save tolvex.cfg: file is read-only"});
  EXPECT_EQ(settings.LaunchFailed, 0);
  EXPECT_TRUE(gui.ButtonTable[9].active) << "the screen is built again";
}

// The emulator reads FMSX.CFG: when it could not be saved, the user chooses before the run whether the
// emulator gets what the file holds, and is not told of it again afterwards.
TEST_F(SaveMessageTest, ALaunchWhoseOptionFileCouldNotBeSavedAsksFirst) {
  struct Case {
    std::string answer;
    bool file_there;
    std::string question;
    bool runs;
  };
  // With a directory in place of FMSX.CFG there are no old options to fall back on, so the
  // question changes to launching without the file. Escape declines the run.
  const Case cases[] = {
      {"Enter", true, "Launch with the options FMSX.CFG still holds?", true},
      {"Escape", true, "Launch with the options FMSX.CFG still holds?", false},
      {"Enter", false, "Launch without FMSX.CFG?", true},
  };
  // RAN.TXT exists only if the script was really run, which is how a declined launch is told from
  // an accepted one.
  dir.Write("FMSX-DOS.EXE", "#!/bin/sh\necho ran >> RAN.TXT\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer + (c.file_there ? ", file there" : ", no file"));
    // The case before may have left a read-only file or a directory under this name, and either
    // would get in the way of the next setup.
    fs::remove_all(dir.path() / "FMSX.CFG");
    fs::remove(dir.path() / "RAN.TXT");
    if (c.file_there) {
      ReadOnly("FMSX.CFG", "-video 1\r\n");
    } else {
      dir.MakeDir("FMSX.CFG");
    }
    texts.clear();
    ScriptedInput input(machine);
    input.Key(c.answer).Wait(100);
    gui.ClickedButton = 9;
    DispatchButton(launcher);
    const std::string reason = c.file_there ? "file is read-only" : "not a file";
    const std::vector<std::string> drawn = TextsDrawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Can't save FMSX.CFG: " + reason), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.question), drawn.end());
    // The reason was drawn, as checked above, but not at the message box's height, so Told finds
    // nothing.
    EXPECT_EQ(Told(), std::vector<std::string>{}) << "told once, in the question";
    EXPECT_EQ(fs::exists(dir.path() / "RAN.TXT"), c.runs);
    // Declining is the user's choice and does not count as a failed launch.
    EXPECT_EQ(settings.LaunchFailed, 0);
  }
}

TEST_F(SaveMessageTest, ASaveThatWentThroughTellsNothing) {
  settings.FirstRomInfo = tests::MakeRomInfo("NEW.ROM", "New", "", "", 6, 2);
  // No Enter is queued, as no message box should open.
  EXPECT_EQ(Click(19, 0), std::vector<std::string>{});
  EXPECT_NE(dir.Read("ROMS.CFG").find("NEW.ROM\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tolvex

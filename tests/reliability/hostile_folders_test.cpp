// The launcher's file selector among hostile folders: ten thousand entries, names DOS would never allow,
// sub-directories that cannot be read, and folders or files that vanish between the scan and the choice.
// The first three run the real launcher through tolvex-replay; the vanishing ones run it here, on a
// headless machine whose timed input also takes the folder away at the moment it should.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "launcher/run_launcher.h"
#include "platform/headless/headless_machine.h"
#include "tests/gui/scripted_input.h"
#include "tests/reliability/hostile_run.h"

namespace tolvex::tests {
namespace {

// C:\ROMS\ as the ROM directory; its listing starts with C:, (.) and (..).
void RomDirectory(const HostileFolder& f) {
  f.Write("tolvex.cfg", "rpath C:\\ROMS\\\r\n");
  f.MakeDir("ROMS");
}
constexpr int kFirstEntryRow = 3;
constexpr int kPathLineX = 189, kPathLineY = 378;

// No text the selector's list showed holds a control byte: host names holding one are not shown. Bytes
// above 126 may stand there, as DOSBox keeps them in its names.
void ExpectNoControlBytesInListTexts(const HostileRun& run) {
  for (const LogLine& line : run.log) {
    if (line.x == 189 && line.y >= 142 && line.y <= 358) {
      for (const char c : line.text) {
        EXPECT_GE(static_cast<unsigned char>(c), 32) << "list row \"" << line.text << "\"";
      }
    }
  }
}

struct FolderCase {
  std::string name;
  std::function<void(const HostileFolder&)> make;
  std::string script;
  std::function<void(const HostileFolder&, const HostileRun&)> check;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<FolderCase>& Cases() {
  static const std::vector<FolderCase> cases = {
      {"TenThousandEntries",
       [](const HostileFolder& f) {
         RomDirectory(f);
         for (int i = 0; i < 10000; ++i) {
           f.Write("ROMS/G" + std::to_string(i) + ".ROM", "");
         }
       },
       std::string(kOpenFirstRom) + kFullDirectoryOk + DoubleClickRow(kFirstEntryRow) + kExitYes,
       [](const HostileFolder&, const HostileRun& run) {
         EXPECT_TRUE(run.Logged("Not enough room for this directory"));
         // The list holds the first entries DOSBox's search order gives, by name: G0.ROM comes first.
         EXPECT_EQ(run.Captions(305, 90, 32).back(), "First rom-file:G0.ROM");
       }},
      {"NamesDosRejects",
       [](const HostileFolder& f) {
         RomDirectory(f);
         f.WriteStandInEmulator();
         for (const std::string& name : std::vector<std::string>{"a b.rom",
                                                                 "semi;colon.rom",
                                                                 "plus+.rom",
                                                                 "eq=.rom",
                                                                 "[br].rom",
                                                                 "comma,.rom",
                                                                 "quo\"te.rom",
                                                                 "st*r.rom",
                                                                 "q?.rom",
                                                                 "lt<gt>.rom",
                                                                 "pi|pe.rom",
                                                                 "back\\slash.rom",
                                                                 "\x01"
                                                                 "ctl.rom",
                                                                 "\x7f.rom",
                                                                 "\xff\xfe.rom",
                                                                 "\xc3\xbctf8.rom",
                                                                 "trailing.rom ",
                                                                 "many.dots.in.it.rom",
                                                                 "tab\tx.rom",
                                                                 "new\nline.rom",
                                                                 "cr\rx.rom",
                                                                 std::string(250, 'L') + ".rom"}) {
           f.Write("ROMS/" + name, "x");
         }
       },
       std::string(kOpenFirstRom) + DoubleClickRow(kFirstEntryRow) + kLaunch + kExitYes,
       [](const HostileFolder& f, const HostileRun& run) {
         ExpectNoControlBytesInListTexts(run);
         // "a b.rom" sorts first as AB~1.ROM, and that name reaches the emulator.
         EXPECT_EQ(run.Captions(305, 90, 32).back(), "First rom-file:AB~1.ROM");
         EXPECT_EQ(f.Read("ARGS.TXT"), "@FMSX.CFG\nC:\\ROMS\\AB~1.ROM\n");
       }},
      // For root, who reads a folder of mode 000 all the same, only the two links cannot be entered; the
      // test runs once more as an ordinary user, for whom the locked folder cannot be read either.
      {"UnreadableSubdirectories",
       [](const HostileFolder& f) {
         RomDirectory(f);
         f.Write("ROMS/GAME.ROM", "G");
         f.Write("ROMS/LOCKED/INSIDE.ROM", "I");
         fs::permissions(f.Run() / "ROMS/LOCKED", fs::perms::none);
         fs::create_symlink("LOOP", f.Run() / "ROMS/LOOP");
         fs::create_symlink("/nowhere/at/all", f.Run() / "ROMS/GONE");
       },
       // (LOCKED) is the one directory listed. A folder that cannot be read lists only (.) and (..), after a
       // message that says why; here the way out of it is Escape, and the next selector opens in the ROM
       // directory again.
       std::string(kOpenFirstRom) + DoubleClickRow(kFirstEntryRow) + (::geteuid() == 0 ? "" : kOk) +
           "key Escape\nwait 300\n" + kOpenFirstRom + DoubleClickRow(kFirstEntryRow + 1) + kExitYes,
       [](const HostileFolder& f, const HostileRun& run) {
         EXPECT_EQ(run.Logged("Can't read this folder: no access"), ::geteuid() != 0);
         EXPECT_EQ(run.TextsAt(kPathLineX, kPathLineY).at(1), "C:\\ROMS\\LOCKED\\*.ROM");
         EXPECT_EQ(run.Captions(305, 90, 32).back(), "First rom-file:GAME.ROM");
         fs::permissions(f.Run() / "ROMS/LOCKED", fs::perms::owner_all);
         EXPECT_EQ(f.Read("ROMS/LOCKED/INSIDE.ROM"), "I");
       }},
  };
  return cases;
}

class HostileFoldersTest : public testing::TestWithParam<FolderCase> {};

TEST_P(HostileFoldersTest, TheSelectorShowsWhatItCanAndTheLauncherGoesOn) {
  const FolderCase& c = GetParam();
  HostileFolder folder;
  c.make(folder);
  const HostileRun run = folder.Replay(c.script);
  ASSERT_TRUE(run.EndedByItsOwnExit()) << "exit " << run.code << "\n" << run.out << run.err;
  EXPECT_TRUE(run.Logged("Filename     Size(B)"));
  EXPECT_TRUE(folder.LeftTemporaries().empty());
  c.check(folder, run);
}

INSTANTIATE_TEST_SUITE_P(Folders, HostileFoldersTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

// The whole launcher on a headless machine in this process, so that the timed input can change the folder
// between two of the user's steps.
class LauncherHere {
 public:
  explicit LauncherHere(const HostileFolder& folder) : folder_(folder) {
    machine_.Screen().SetTextObserver([this](int x, int y, uint8_t colour, std::string_view text) {
      log_.push_back(LogLine{x, y, colour, std::string(text)});
    });
    input_.SetIdleLimit(20000);
  }

  ScriptedInput& Input() { return input_; }
  // A click, then time for the program to react.
  ScriptedInput& Click(int x, int y) { return input_.Click(x, y).Wait(300); }
  ScriptedInput& DoubleClickRow(int row) {
    return input_.Click(250, 144 + 9 * row).Wait(30).Click(250, 144 + 9 * row).Wait(600);
  }

  // Runs the launcher to its end; the input must end with Exit and "Yes".
  HostileRun Run() {
    input_.Click(172, 331).Wait(300).Click(220, 281).Wait(300);
    HostileRun run;
    run.code = RunLauncher(machine_);
    run.out = output_.str();
    run.log = log_;
    return run;
  }

 private:
  static MachineSetup Setup(const HostileFolder& folder, std::ostream& out) {
    MachineSetup setup;
    setup.drives.Map('C', folder.Run().string());
    setup.own_path = "C:\\TOLVEX.EXE";
    setup.output = &out;
    return setup;
  }

  const HostileFolder& folder_;
  std::ostringstream output_;
  std::vector<LogLine> log_;
  HeadlessMachine machine_{Setup(folder_, output_)};
  ScriptedInput input_{machine_};
  // Last, so that the launcher stands in the run folder only once its machine is made, as it always did.
  InFolder here_{folder_.Run()};
};

// C:\ROMS\ lists C:, (.), (..), (MORE), GAME.ROM; C:\ROMS\MORE\ lists C:, (.), (..), INNER.ROM.
void RomsWithASubdirectory(const HostileFolder& f) {
  RomDirectory(f);
  f.Write("ROMS/GAME.ROM", "G");
  f.Write("ROMS/MORE/INNER.ROM", "I");
}
constexpr int kMoreRow = 3, kGameRow = 4;

TEST(VanishingFoldersTest, ADirectoryGoneBeforeItIsEnteredListsNothingAndTheSelectorStillCloses) {
  HostileFolder folder;
  RomsWithASubdirectory(folder);
  LauncherHere launcher(folder);
  launcher.Click(437, 97).Wait(300);
  launcher.Input().Do([&] { fs::remove_all(folder.Run() / "ROMS/MORE"); });
  launcher.DoubleClickRow(kMoreRow);
  launcher.Input().Key("Escape").Wait(300);
  const HostileRun run = launcher.Run();
  EXPECT_TRUE(run.EndedByItsOwnExit()) << run.out;
  EXPECT_TRUE(run.Logged("No files found"));
  EXPECT_EQ(run.Captions(305, 90, 32).back(), "First rom-file:None");
}

TEST(VanishingFoldersTest, AFileGoneBetweenItsRowAndOkIsStillTheChoiceAndItsLaunchGoesOn) {
  HostileFolder folder;
  RomsWithASubdirectory(folder);
  folder.WriteStandInEmulator();
  LauncherHere launcher(folder);
  launcher.Click(437, 97).Wait(300);
  launcher.Click(250, 144 + 9 * kGameRow).Wait(600);
  launcher.Input().Do([&] { fs::remove(folder.Run() / "ROMS/GAME.ROM"); });
  launcher.Click(200, 420);
  launcher.Click(437, 331);  // Launch
  const HostileRun run = launcher.Run();
  EXPECT_TRUE(run.EndedByItsOwnExit()) << run.out;
  EXPECT_EQ(run.Captions(305, 90, 32).back(), "First rom-file:GAME.ROM");
  EXPECT_EQ(folder.Read("ARGS.TXT"), "@FMSX.CFG\nC:\\ROMS\\GAME.ROM\n");
}

TEST(VanishingFoldersTest, TheDirectoryShownGoneThenItsParentEnteredListsTheParent) {
  HostileFolder folder;
  RomsWithASubdirectory(folder);
  LauncherHere launcher(folder);
  launcher.Click(437, 97).Wait(300);
  launcher.DoubleClickRow(kMoreRow);
  launcher.Input().Do([&] { fs::remove_all(folder.Run() / "ROMS/MORE"); });
  launcher.DoubleClickRow(2);         // (..)
  launcher.DoubleClickRow(kMoreRow);  // GAME.ROM, now that (MORE) is gone
  const HostileRun run = launcher.Run();
  EXPECT_TRUE(run.EndedByItsOwnExit()) << run.out;
  std::vector<std::string> paths = run.TextsAt(kPathLineX, kPathLineY);
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\ROMS\\*.ROM", "C:\\ROMS\\MORE\\*.ROM", "C:\\ROMS\\*.ROM"}));
  EXPECT_EQ(run.Captions(305, 90, 32).back(), "First rom-file:GAME.ROM");
}

TEST(VanishingFoldersTest, ADirectoryTurnedIntoAFileBeforeItIsEnteredIsNoDirectoryToEnter) {
  HostileFolder folder;
  RomsWithASubdirectory(folder);
  LauncherHere launcher(folder);
  launcher.Click(437, 97).Wait(300);
  launcher.Input().Do([&] {
    fs::remove_all(folder.Run() / "ROMS/MORE");
    folder.Write("ROMS/MORE", "now a file");
  });
  launcher.DoubleClickRow(kMoreRow);
  launcher.Input().Key("Escape").Wait(300);
  const HostileRun run = launcher.Run();
  EXPECT_TRUE(run.EndedByItsOwnExit()) << run.out;
  EXPECT_EQ(run.Captions(305, 90, 32).back(), "First rom-file:None");
  EXPECT_EQ(folder.Read("ROMS/MORE"), "now a file");
}

}  // namespace
}  // namespace tolvex::tests

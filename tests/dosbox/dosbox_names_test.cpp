// The names the launcher's selector shows for a folder of awkward host names, name by name against the
// real dosbox's own listing of the same folder mounted, and the file each name opens there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/directory_scan.h"
#include "gui/gui.h"
#include "gui/start.h"
#include "platform/dos/dos_view.h"
#include "platform/dos/names.h"
#include "platform/headless/headless_machine.h"
#include "platform/host/file_system.h"
#include "tests/dosbox/dosbox_session.h"

namespace tolvex {
namespace {

using tests::BatchEscaped;
using tests::DosBoxSession;
using tests::HaveDosBox;
using tests::TempFolder;

// Every kind of name that DOSBox treats apart: blanks, several dots, lower and mixed case, long
// extensions, the characters it keeps that DOS itself would not, bytes above 127, a dozen names sharing a
// stem, names that differ only after the sixth or eighth character, names equal but for case, an 8.3 name
// that looks like an alias, a trailing dot, dot-files (listed by DOSBox, hidden by the launcher).
const std::vector<std::string> kAwkwardNames = {
    "Knightmare.rom",
    "Knightmare II.rom",
    "Knightmare III.rom",
    "knightmare-2.rom",
    "Knightmare IV.rom",
    "Knightmare V.rom",
    "Knightmare VI.rom",
    "Knightmare VII.rom",
    "Knightmare VIII.rom",
    "Knightmare IX.rom",
    "Knightmare X.rom",
    "Knightmare XI.rom",
    "Knightmare.dsk",
    "knight~1.rom",
    "a.b.c.rom",
    "a.b.c",
    "v1.2.dsk",
    "game.rom.bak",
    "lower.rom",
    "MixedCase.Rom",
    "long extension.jpeg",
    "archive.tar.gz",
    "game.roms",
    "a+b.rom",
    "x,y.rom",
    "s;t.rom",
    "e=f.rom",
    "[a].rom",
    "caf\xc3\xa9.rom",
    "\xe9t\xe9.cas",
    "Metal Gear 1.rom",
    "Metal Gear 2.rom",
    "ABCDEFGHone.rom",
    "ABCDEFGHtwo.rom",
    "abcdefgh.rom",
    "100%.rom",
    "name.",
    " leading.rom",
    "Game.rom",
    "GAME.ROM",
    "Metal.Gear.rom",
    ".hidden file",
    ".Knightmare.rom",
    ".ab",
};

// A name the test can hand to DOSBox's shell as it is.
bool ShellSafe(std::string_view dos_name) {
  return dos_name.find_first_of("<>|") == std::string_view::npos;
}

struct Folder {
  std::filesystem::path path;
  std::string what;
};

void Fill(const std::filesystem::path& folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::ofstream(folder / name, std::ios::binary) << name;
  }
}

// The file names the launcher's selector lists for the folder mounted as D:.
std::vector<std::string> SelectorNames(const std::filesystem::path& folder) {
  MachineSetup setup;
  setup.drives.Clear();
  setup.drives.Map('D', folder.string());
  HeadlessMachine machine(setup);
  Gui gui(machine);
  InitGuiTables(gui);
  std::vector<std::string> names;
  if (ScanDirectory(gui, "D:\\*.*", Labels::No, DrivesAndDirectories::No)) {
    for (int i = 0; i <= gui.FileListLast; ++i) {
      names.push_back(FullName(gui.FileList[static_cast<std::size_t>(i)]));
    }
  }
  return names;
}

TEST(DosBoxNames, TheSelectorShowsEveryNameAsDosBoxListsItAndEachOpensTheSameFile) {
  if (!HaveDosBox()) {
    GTEST_SKIP() << "needs dosbox";
  }
  TempFolder disk;
  std::vector<std::unique_ptr<TempFolder>> keep;
  std::vector<Folder> folders;
  std::vector<std::string> reversed(kAwkwardNames.rbegin(), kAwkwardNames.rend());
  const auto add = [&](const std::filesystem::path& base, const std::string& what) {
    const auto forward = base / "forward";
    const auto backward = base / "backward";
    std::filesystem::create_directories(forward);
    std::filesystem::create_directories(backward);
    Fill(forward, kAwkwardNames);
    Fill(backward, reversed);
    folders.push_back({forward, what + ", made in one order"});
    folders.push_back({backward, what + ", made in the other"});
  };
  add(disk.path(), "disk folder " + disk.str());
  std::unique_ptr<TempFolder> shm;
  if (std::filesystem::is_directory("/dev/shm")) {
    setenv("TMPDIR", "/dev/shm", 1);
    shm = std::make_unique<TempFolder>();
    unsetenv("TMPDIR");
    add(shm->path(), "tmpfs folder " + shm->str());
  }

  // One run lists every folder; DOSBox names the entries while it reads each folder for the first time.
  DosBoxSession dosbox;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const char letter = static_cast<char>('D' + i);
    dosbox.Mount(letter, folders[i].path);
    dosbox.Line(std::string("dir /b ") + letter + ":\\ > Y:\\LIST" + letter + ".TXT");
  }
  ASSERT_TRUE(dosbox.Run());

  // A second run opens each listed name: the file's content is its host name.
  std::vector<std::vector<std::string>> listed(folders.size());
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const char letter = static_cast<char>('D' + i);
    listed[i] = dosbox.AnswerLines(std::string("LIST") + letter + ".TXT");
    dosbox.Mount(letter, folders[i].path);
    for (std::size_t n = 0; n < listed[i].size(); ++n) {
      if (ShellSafe(listed[i][n])) {
        dosbox.Line("type " + std::string(1, letter) + ":\\" + BatchEscaped(listed[i][n]) + " > Y:\\" +
                    letter + std::to_string(n) + ".TXT");
      }
    }
  }
  ASSERT_TRUE(dosbox.Run());

  for (std::size_t i = 0; i < folders.size(); ++i) {
    SCOPED_TRACE(folders[i].what);
    const char letter = static_cast<char>('D' + i);
    std::vector<std::string> oracle = listed[i];
    ASSERT_EQ(oracle.size(), kAwkwardNames.size());

    // DOSBox lists the dot-files too; the launcher names them the same way but keeps them out of its list.
    std::vector<std::string> ours = SelectorNames(folders[i].path);
    const auto host_names = ListHostFolder(folders[i].path.string());
    ASSERT_TRUE(host_names);
    const FolderNames names(*host_names);
    for (const FolderName& entry : names.Entries()) {
      if (entry.hidden) {
        ours.emplace_back(entry.dos);
      }
    }
    std::sort(oracle.begin(), oracle.end());
    std::sort(ours.begin(), ours.end());
    int agreed = 0;
    for (const std::string& name : oracle) {
      agreed += std::binary_search(ours.begin(), ours.end(), name) ? 1 : 0;
    }
    std::cout << folders[i].what << ": " << agreed << " of " << oracle.size()
              << " names as DOSBox lists them\n";
    EXPECT_EQ(ours, oracle);

    int opened = 0;
    for (std::size_t n = 0; n < listed[i].size(); ++n) {
      const std::string answer = std::string(1, letter) + std::to_string(n) + ".TXT";
      const std::string content = dosbox.Answer(answer);
      const std::optional<FolderName> entry = names.FindDos(listed[i][n]);
      if (std::find(kAwkwardNames.begin(), kAwkwardNames.end(), content) == kAwkwardNames.end()) {
        continue;  // DOSBox lists the name but its own DOS calls refuse it (see README.md)
      }
      ++opened;
      ASSERT_TRUE(entry) << listed[i][n];
      EXPECT_EQ(entry->host, content) << listed[i][n] << " opens another file";
    }
    EXPECT_GE(opened, 30);
  }
}

// The launcher's own files by bare name are the files DOSBox opens by those names, also when the folder
// holds several names equal but for case.
TEST(DosBoxNames, BareNamesAreTheFilesDosBoxOpens) {
  if (!HaveDosBox()) {
    GTEST_SKIP() << "needs dosbox";
  }
  TempFolder work;
  for (const char* name : {"fmsx.cfg", "FMSX.CFG", "Fmsx.Cfg", "roms.cfg", "ROMS.CFG"}) {
    work.Write(name, name);
  }
  DosBoxSession dosbox;
  dosbox.Mount('D', work.path());
  dosbox.Line("type D:\\FMSX.CFG > Y:\\FMSX.TXT");
  dosbox.Line("type D:\\ROMS.CFG > Y:\\ROMS.TXT");
  ASSERT_TRUE(dosbox.Run());
  DriveTable drives;
  drives.Map('D', work.str());
  const DosView dos(drives);
  tests::InFolder here(work.path());
  EXPECT_EQ(dos.ExistingHostName("FMSX.CFG"), dosbox.Answer("FMSX.TXT"));
  EXPECT_EQ(dos.ExistingHostName("ROMS.CFG"), dosbox.Answer("ROMS.TXT"));
}

}  // namespace
}  // namespace tolvex

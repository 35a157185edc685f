/*
 * Checks how a start from the desktop menu is told from one in a terminal, which folder then holds
 * the user's files, and how that folder is made with a link to the program in it. The first tests
 * run tables of cases through functions that choose by paths and the terminal flag. The fixture
 * tests run PrepareDesktopFolder on a temporary tree and look at what is left on disk.
 */
#include "platform/host/desktop_folder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/temp_folder.h"

namespace tolvex {
namespace {

using tests::TempFolder;

TEST(DesktopFolderTest, AStartFromTheMenuHasNoTerminalAndStandsInTheHomeFolder) {
  TempFolder home;
  home.MakeDir("games");
  // Gives the home folder a second path, games/home-again, so that a plain comparison of the two
  // strings would not see them as the same folder.
  std::filesystem::create_directory_symlink(home.path(), home.path() / "games" / "home-again");
  struct Case {
    const char* what;
    bool terminal;
    std::string working_folder;
    std::string home;
    bool from_menu;
  };
  // A menu start needs both signs at once: no terminal, and a working folder that is the home
  // folder. An empty or vanished home matches nothing, and must give a plain false.
  const Case cases[] = {
      {"menu", false, home.str(), home.str(), true},
      {"menu, home given with a slash", false, home.str(), home.str() + "/", true},
      {"menu, through a link", false, (home.path() / "games" / "home-again").string(), home.str(), true},
      {"terminal in home", true, home.str(), home.str(), false},
      {"no terminal elsewhere", false, (home.path() / "games").string(), home.str(), false},
      {"no home known", false, home.str(), "", false},
      {"home gone", false, home.str(), (home.path() / "gone").string(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartedFromMenu(StartPlace{c.terminal, c.working_folder, c.home}), c.from_menu) << c.what;
  }
}

TEST(DesktopFolderTest, TheFolderIsUnderTheDataFolder) {
  struct Case {
    std::optional<std::string> xdg_data_home;
    const char* folder;
  };
  // Only an absolute data folder counts. Unset, empty and relative values all fall back to
  // .local/share under the home folder.
  const Case cases[] = {
      {"/data", "/data/tolvex"},
      {std::nullopt, "/home/ann/.local/share/tolvex"},
      {"", "/home/ann/.local/share/tolvex"},
      {"relative/data", "/home/ann/.local/share/tolvex"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopFolderPath(c.xdg_data_home, "/home/ann", "tolvex"), c.folder)
        << c.xdg_data_home.value_or("(unset)");
  }
}

TEST(DesktopFolderTest, SystemFoldersAreWherePackagesAndInstallsPutPrograms) {
  struct Case {
    const char* folder;
    bool system;
  };
  // Folder names count whole, not as pieces of text: /home/ann/usr/binaries contains the text
  // /usr/bin and /optical begins with /opt, yet neither is a system folder. The usr/bin pair
  // counts at any depth, as in /tmp/stage/usr/bin, while a bin right under the home folder does
  // not.
  const Case cases[] = {
      {"/usr/bin", true},
      {"/usr/bin/", true},
      {"/usr/local/bin", true},
      {"/usr/games", true},
      {"/usr/local/games", true},
      {"/usr/sbin", true},
      {"/usr/lib/tolvex", true},
      {"/bin", true},
      {"/sbin", true},
      {"/opt/tolvex/bin", true},
      {"/opt", true},
      // An install staged under another root, in a chroot, or into the user's own tree.
      {"/tmp/stage/usr/bin", true},
      {"/srv/chroot/usr/local/games", true},
      {"/home/ann/.local/bin", true},
      // Folders of the user's, and look-alikes that are none of those.
      {"/home/ann/tolvex/build", false},
      {"/home/ann/bin", false},
      {"/home/ann/msx", false},
      {"/tmp/tvabc123", false},
      {"/home/ann/usr/binaries", false},
      {"/home/ann/myusr/bin", false},
      {"/usr2/bin", false},
      {"/optical", false},
      {"/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSystemFolder(c.folder), c.system) << c.folder;
  }
}

TEST(DesktopFolderTest, TheUsersFilesAreAtHomeForAMenuStartOrAnInstalledProgram) {
  TempFolder home;
  home.MakeDir("msx");
  const std::string elsewhere = (home.path() / "msx").string();
  struct Case {
    const char* what;
    bool terminal;
    std::string working_folder;
    std::string home;
    const char* program_folder;
    bool at_home;
  };
  // Either reason is enough by itself: a menu start, or a program in a system folder even when run
  // from a terminal elsewhere. Without a home there is no folder to give, so the last row yields
  // none although the program is installed.
  const Case cases[] = {
      {"menu, program of the user's", false, home.str(), home.str(), "/home/ann/tolvex/build", true},
      {"menu, installed program", false, home.str(), home.str(), "/usr/bin", true},
      {"terminal, installed program", true, elsewhere, home.str(), "/usr/bin", true},
      {"no terminal elsewhere, installed program", false, elsewhere, home.str(), "/usr/games", true},
      {"terminal, program of the user's", true, elsewhere, home.str(), "/home/ann/tolvex/build", false},
      {"terminal at home, program of the user's", true, home.str(), home.str(), "/home/ann/tolvex", false},
      {"installed program, no home", true, elsewhere, "", "/usr/bin", false},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> folder =
        UserFilesFolder(StartPlace{c.terminal, c.working_folder, c.home}, c.program_folder);
    EXPECT_EQ(folder.has_value(), c.at_home) << c.what;
    // The value is read only when there is one; a wrongly missing folder has already failed the
    // check above.
    if (folder) {
      EXPECT_EQ(*folder, c.home) << c.what;
    }
  }
}

// Each test gets a fresh tree with a small runnable script as the program. The folder under home
// is not made here, so a test that needs it to exist beforehand has to create it.
class PrepareDesktopFolderTest : public testing::Test {
 protected:
  PrepareDesktopFolderTest() {
    dir.Write("bin/tolvex-openmsx", "#!/bin/sh\necho bridge\n");
    // The run bit matters: a source without it is not linked, and the tests that expect a link
    // would fail.
    chmod((dir.path() / "bin/tolvex-openmsx").c_str(), 0755);
  }
  std::string Source() const { return (dir.path() / "bin/tolvex-openmsx").string(); }
  std::string Folder() const { return (dir.path() / "home/.local/share/tolvex").string(); }
  std::filesystem::path Placed() const { return std::filesystem::path(Folder()) / "FMSX-DOS.EXE"; }

  TempFolder dir;
};

TEST_F(PrepareDesktopFolderTest, ANewFolderGetsALinkToTheProgramThatFollowsItsUpgrades) {
  ASSERT_TRUE(PrepareDesktopFolder(Folder(), Source(), "FMSX-DOS.EXE", ProgramPlacing::kWanted));
  ASSERT_TRUE(std::filesystem::is_directory(Folder()));
  ASSERT_TRUE(std::filesystem::is_symlink(Placed()));
  // read_symlink gives the path stored in the link itself, whereas the access check below follows
  // the link to the script.
  EXPECT_EQ(std::filesystem::read_symlink(Placed()), Source());
  EXPECT_EQ(access(Placed().c_str(), X_OK), 0);
  // The distance between the begin and end iterators is the number of entries, so the link must be
  // the only thing in the folder.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(Folder()), std::filesystem::directory_iterator()), 1);
  struct stat folder_info {};
  ASSERT_EQ(stat(Folder().c_str(), &folder_info), 0);
  // Only the owner may enter, list or change the new folder.
  EXPECT_EQ(folder_info.st_mode & 0777, 0700u);

  // A package upgrade puts the new program in by renaming it over the old one: the folder has it at once.
  dir.Write("bin/.tolvex-openmsx.new", "#!/bin/sh\necho new bridge\n");
  // The rename puts a different file under the old path. A link holds a path, so it leads to the
  // new script; a copy or a hard link would still give the old one.
  std::filesystem::rename(dir.path() / "bin/.tolvex-openmsx.new", Source());
  EXPECT_EQ(dir.Read("home/.local/share/tolvex/FMSX-DOS.EXE"), "#!/bin/sh\necho new bridge\n");
}

// The link names the program by its absolute path, so it works from the folder whatever the working
// folder was when it was made.
TEST_F(PrepareDesktopFolderTest, ARelativeSourceIsLinkedToByItsAbsolutePath) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const bool prepared =
      PrepareDesktopFolder(Folder(), "bin/tolvex-openmsx", "FMSX-DOS.EXE", ProgramPlacing::kWanted);
  // The working folder belongs to the whole process, and ASSERT_TRUE leaves the test at once when
  // it fails. Going back first keeps a failure here from moving later tests to another folder.
  std::filesystem::current_path(before);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(std::filesystem::read_symlink(Placed()), Source());
}

// Only the first start puts a program in: a folder that is there already is the user's, whatever it
// holds; and without the tool it needs, or without the program itself, none goes in.
TEST_F(PrepareDesktopFolderTest, NoProgramGoesIntoAFolderThatWasThereOrWhenItIsNotWanted) {
  dir.MakeDir("home/.local/share/tolvex");
  ASSERT_TRUE(PrepareDesktopFolder(Folder(), Source(), "FMSX-DOS.EXE", ProgramPlacing::kWanted));
  EXPECT_FALSE(std::filesystem::exists(Placed()));
  // Clears the way for the next call, which must find no folder, or the missing program would
  // prove nothing about the argument under test.
  std::filesystem::remove(Folder());

  ASSERT_TRUE(PrepareDesktopFolder(Folder(), Source(), "FMSX-DOS.EXE", ProgramPlacing::kNotWanted));
  EXPECT_FALSE(std::filesystem::exists(Placed()));
  std::filesystem::remove(Folder());

  ASSERT_TRUE(PrepareDesktopFolder(Folder(), (dir.path() / "bin/missing").string(), "FMSX-DOS.EXE",
                                   ProgramPlacing::kWanted));
  EXPECT_FALSE(std::filesystem::exists(Placed()));
  // exists follows links, so a link to the missing program would pass the check above as absent.
  // This remove throws on a folder that is not empty, and so would reveal such a link.
  std::filesystem::remove(Folder());

  // A source without its run bit is no program.
  chmod(Source().c_str(), 0644);
  ASSERT_TRUE(PrepareDesktopFolder(Folder(), Source(), "FMSX-DOS.EXE", ProgramPlacing::kWanted));
  EXPECT_FALSE(std::filesystem::exists(Placed()));
}

TEST_F(PrepareDesktopFolderTest, AFileInTheFoldersPlaceLeavesNoFolderToWorkIn) {
  dir.Write("home/.local/share/tolvex", "a file");
  EXPECT_FALSE(PrepareDesktopFolder(Folder(), Source(), "FMSX-DOS.EXE", ProgramPlacing::kWanted));
  // The call must fail without replacing or emptying the file that stands in the way.
  EXPECT_EQ(dir.Read("home/.local/share/tolvex"), "a file");
}

}  // namespace
}  // namespace tolvex

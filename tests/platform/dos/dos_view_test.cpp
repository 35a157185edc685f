#include "platform/dos/dos_view.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/temp_folder.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using tests::InFolder;
using tests::TempFolder;

DriveTable RootAsC() {
  DriveTable drives;
  drives.Map('C', "/");
  return drives;
}

std::vector<std::string> Names(const std::vector<DosDirEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) {
    names.push_back(entry.name);
  }
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const auto& name : names) {
    joined += (joined.empty() ? "" : " ") + name;
  }
  return joined;
}

// D: is a small disk of ROM and disk images, with the quirks the view has to deal with.
class DosViewTest : public testing::Test {
 protected:
  DosViewTest() {
    tmp_.Write("disk/GAME.ROM", std::string(16384, 'g'));
    tmp_.Write("disk/game.rom", "lower");
    tmp_.Write("disk/My Long Name.rom", "long");
    tmp_.Write("disk/README", "0123456789");
    tmp_.Write("disk/A.DSK");
    tmp_.Write("disk/AB.DSK");
    tmp_.Write("disk/ABC.DSK");
    tmp_.Write("disk/ro.rom");
    fs::permissions(tmp_.path() / "disk/ro.rom", fs::perms::owner_read | fs::perms::group_read);
    tmp_.Write("disk/.hidden.rom");
    tmp_.Write("disk/ROMS/X.ROM", "x");
    tmp_.MakeDir("disk/Sub Dir");
    tmp_.MakeDir("disk/.git");
    drives_.Map('D', tmp_.str() + "/disk");
  }

  std::string Disk() const { return tmp_.str() + "/disk"; }

  TempFolder tmp_;
  DriveTable drives_;
};

struct SearchCase {
  std::string pattern;
  uint8_t attributes;
  std::string expected;  // the names found, in order, blank-separated
};

constexpr uint8_t kFiles = kAttrArchive | kAttrSystem;  // what the file list asks for

TEST_F(DosViewTest, FindFilesWithWildcardsAndAttributes) {
  const DosView dos(drives_);
  const SearchCase cases[] = {
      {"D:\\*.ROM", kFiles, "GAME.ROM GAME~1.ROM MYLONG~1.ROM RO.ROM"},
      {"d:\\*.rom", kFiles, "GAME.ROM GAME~1.ROM MYLONG~1.ROM RO.ROM"},
      {"D:/*.ROM", kFiles, "GAME.ROM GAME~1.ROM MYLONG~1.ROM RO.ROM"},
      {"D:\\*.*", 0, "A.DSK AB.DSK ABC.DSK GAME.ROM GAME~1.ROM MYLONG~1.ROM README RO.ROM"},
      // No "." and ".." at a drive's root; directories only when asked for, and first.
      {"D:\\*.*", kAttrDirectory,
       "ROMS SUBDIR~1 A.DSK AB.DSK ABC.DSK GAME.ROM GAME~1.ROM MYLONG~1.ROM README RO.ROM"},
      {"D:\\A?.DSK", 0, "A.DSK AB.DSK"},
      {"D:\\*", 0, "README"},
      {"D:\\GAME.ROM", 0, "GAME.ROM"},
      {"D:\\GAME~1.ROM", 0, "GAME~1.ROM"},
      {"D:\\ROMS\\*.*", kAttrDirectory, ". .. X.ROM"},
      {"D:\\ROMS\\*.*", kFiles, "X.ROM"},
      {"D:\\roms\\*.rom", 0, "X.ROM"},
      {"D:\\SUBDIR~1\\*.*", kAttrDirectory, ". .."},
      {"D:\\sub dir\\*.*", kAttrDirectory, ""},  // DOS names only
      {"D:\\ROMS\\..\\A*.DSK", 0, "A.DSK AB.DSK ABC.DSK"},
      {"D:\\..\\..\\A.DSK", 0, "A.DSK"},  // never above the drive's root
      {"D:\\*.*", kAttrVolumeLabel, "DISK"},
      {"D:\\ROMS\\*.*", kAttrVolumeLabel, ""},
      {"D:\\*.ROM", kAttrVolumeLabel | kAttrDirectory, "GAME.ROM GAME~1.ROM MYLONG~1.ROM RO.ROM"},
      {"D:\\NOPE\\*.*", kAttrDirectory, ""},
      {"D:\\GAME.ROM\\*.*", kAttrDirectory, ""},
      {"D:\\R*\\*.*", kAttrDirectory, ""},
      {"D:\\ROMS\\", kAttrDirectory, ""},
      {"D:\\", kAttrDirectory, ""},
      {"Q:\\*.*", kAttrDirectory, ""},
      {"1:\\*.*", kAttrDirectory, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Joined(Names(dos.FindFiles(c.pattern, c.attributes))), c.expected)
        << "pattern " << c.pattern << " attributes " << int(c.attributes);
  }
}

TEST_F(DosViewTest, EntriesCarryAttributesAndSizes) {
  tmp_.MakeDir("disk/ROMS/DEEP");
  const DosView dos(drives_);
  const std::vector<DosDirEntry> expected = {
      {".", kAttrDirectory, 0},
      {"..", kAttrDirectory, 0},
      {"DEEP", kAttrDirectory, 0},
      {"X.ROM", kAttrArchive, 1},
  };
  EXPECT_EQ(dos.FindFiles("D:\\ROMS\\*.*", kAttrDirectory), expected);
  const std::vector<DosDirEntry> roms = {
      {"GAME.ROM", kAttrArchive, 16384},
      {"GAME~1.ROM", kAttrArchive, 5},
      {"MYLONG~1.ROM", kAttrArchive, 4},
      {"RO.ROM", kAttrArchive | kAttrReadOnly, 0},
  };
  EXPECT_EQ(dos.FindFiles("D:\\*.ROM", kFiles), roms);
}

// A sub-directory that can't be read still offers its way back up. Root reads it all the same: this runs
// as an ordinary user in test_platform_unprivileged.
TEST_F(DosViewTest, UnreadableSubdirectoryStillListsItsDots) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root reads every folder";
  }
  tmp_.Write("disk/LOCKED/INSIDE.ROM", "i");
  fs::permissions(tmp_.path() / "disk/LOCKED", fs::perms::none);
  const DosView dos(drives_);
  EXPECT_EQ(Names(dos.FindFiles("D:\\LOCKED\\*.*", kAttrDirectory)), (std::vector<std::string>{".", ".."}));
  EXPECT_TRUE(dos.FindFiles("D:\\LOCKED\\*.ROM", kAttrArchive).empty());
  fs::permissions(tmp_.path() / "disk/LOCKED", fs::perms::owner_all);
}

TEST_F(DosViewTest, HugeFileSizeIsCapped) {
  fs::resize_file(tmp_.Write("disk/BIG.DSK"), 5'000'000'000);  // sparse
  const auto found = DosView(drives_).FindFiles("D:\\BIG.DSK", 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].size, INT32_MAX);
}

// Pipes and devices are no files a DOS program could read: only a search for hidden system files sees them.
TEST_F(DosViewTest, SpecialFilesAreHiddenSystemEntries) {
  ASSERT_EQ(::mkfifo((Disk() + "/PIPE.ROM").c_str(), 0644), 0);
  const DosView dos(drives_);
  EXPECT_EQ(Joined(Names(dos.FindFiles("D:\\P*.ROM", kFiles | kAttrDirectory))), "");
  EXPECT_EQ(Joined(Names(dos.FindFiles("D:\\P*.ROM", kAttrHidden | kAttrSystem))), "PIPE.ROM");
  EXPECT_EQ(dos.Attributes("D:\\PIPE.ROM"), kAttrHidden | kAttrSystem);
}

TEST_F(DosViewTest, SymbolicLinksAreFollowedAndBrokenOnesSkipped) {
  fs::create_directory_symlink(Disk() + "/ROMS", Disk() + "/LINKED");
  fs::create_symlink("LOOP", Disk() + "/LOOP");
  fs::create_symlink("nowhere", Disk() + "/BROKEN.ROM");
  const DosView dos(drives_);
  EXPECT_EQ(Joined(Names(dos.FindFiles("D:\\L*.*", kAttrDirectory))), "LINKED");
  EXPECT_EQ(Joined(Names(dos.FindFiles("D:\\LINKED\\*.*", 0))), "X.ROM");
  EXPECT_EQ(Joined(Names(dos.FindFiles("D:\\B*.*", 0))), "");
  EXPECT_EQ(dos.Attributes("D:\\LOOP"), std::nullopt);
}

// A search that needs only the kinds finds exactly what a full one finds, with the same directory, system
// and hidden bits, whichever way the listing told the kind: plainly, through a link, or for a pipe.
TEST_F(DosViewTest, KindOnlySearchesFindWhatFullOnesFind) {
  ASSERT_EQ(::mkfifo((Disk() + "/PIPE.ROM").c_str(), 0644), 0);
  fs::create_directory_symlink(Disk() + "/ROMS", Disk() + "/LINKED");
  fs::create_symlink("GAME.ROM", Disk() + "/LINK.ROM");
  fs::create_symlink("nowhere", Disk() + "/BROKEN.ROM");
  const DosView dos(drives_);
  const struct {
    const char* pattern;
    uint8_t attributes;
  } cases[] = {
      {"D:\\*.*", kAttrDirectory},
      {"D:\\*.ROM", kFiles},
      {"D:\\*.*", kAttrHidden | kAttrSystem | kAttrDirectory},
  };
  constexpr uint8_t kKindBits = kAttrDirectory | kAttrSystem | kAttrHidden;
  for (const auto& c : cases) {
    const auto full = dos.FindFiles(c.pattern, c.attributes);
    const auto kinds = dos.FindFiles(c.pattern, c.attributes, {.detail = EntryDetail::kKindOnly});
    ASSERT_EQ(Names(kinds), Names(full)) << c.pattern << " " << int{c.attributes};
    for (std::size_t i = 0; i < full.size(); ++i) {
      EXPECT_EQ(kinds[i].attributes & kKindBits, full[i].attributes & kKindBits) << full[i].name;
    }
  }
  EXPECT_EQ(Joined(Names(dos.FindFiles("D:\\L*.*", kAttrDirectory, {.detail = EntryDetail::kKindOnly}))),
            "LINKED LINK.ROM");
}

// A search for the directories alone finds what the search for directories finds before its files: the
// dots, real directories and links to them.
TEST_F(DosViewTest, DirectoriesOnlySearchesStopBeforeTheFiles) {
  fs::create_directory_symlink(Disk() + "/ROMS", Disk() + "/LINKED");
  fs::create_symlink("GAME.ROM", Disk() + "/LINK.ROM");
  const DosView dos(drives_);
  for (const char* pattern : {"D:\\*.*", "D:\\ROMS\\*.*", "D:\\L*.*", "D:\\*.ROM"}) {
    std::vector<std::string> directories;
    for (const DosDirEntry& entry : dos.FindFiles(pattern, kAttrDirectory)) {
      if (entry.attributes & kAttrDirectory) {
        directories.push_back(entry.name);
      }
    }
    for (const EntryDetail detail : {EntryDetail::kFull, EntryDetail::kKindOnly}) {
      EXPECT_EQ(Names(dos.FindFiles(pattern, kAttrDirectory, {.detail = detail, .directories_only = true})),
                directories)
          << pattern;
    }
  }
  EXPECT_EQ(
      Joined(Names(dos.FindFiles("D:\\*.*", kAttrDirectory, {.max_found = 2, .directories_only = true}))),
      "LINKED ROMS");
}

// A search that leaves the sizes for later finds what the kind-only search finds; each size is looked up
// the first time it is asked for, from the folder the search read, and kept from then on.
TEST_F(DosViewTest, SizesLeftForLaterAreLookedUpWhenAsked) {
  fs::create_symlink("GAME.ROM", Disk() + "/LINK.ROM");
  const DosView dos(drives_);
  const auto full = dos.FindFiles("D:\\*.ROM", kFiles);
  const FoundFiles later = dos.FindFilesSizedLater("D:\\*.ROM", kFiles, 4);
  ASSERT_EQ(later.entries,
            dos.FindFiles("D:\\*.ROM", kFiles, {.max_found = 4, .detail = EntryDetail::kKindOnly}));
  ASSERT_EQ(later.sizes->Count(), later.entries.size());
  EXPECT_EQ(Joined(Names(later.entries)), "GAME.ROM GAME~1.ROM LINK.ROM MYLONG~1.ROM");

  // GAME~1.ROM is game.rom: it grows before its size is first asked for, then again after.
  tmp_.Write("disk/game.rom", "lower and longer");
  EXPECT_EQ(later.sizes->Size(1), 16);
  tmp_.Write("disk/game.rom", "short");
  EXPECT_EQ(later.sizes->Size(1), 16);
  // The link's kind was not told by the listing, so the search looked it up, size and all.
  fs::remove(Disk() + "/LINK.ROM");
  EXPECT_EQ(later.sizes->Size(2), 16384);
  // A file gone before its size was asked for has none left to tell.
  fs::remove(Disk() + "/My Long Name.rom");
  EXPECT_EQ(later.sizes->Size(3), 0);
  EXPECT_EQ(later.sizes->Size(0), full[0].size);

  // Entries the search makes up itself, and searches that end before they read a folder.
  const FoundFiles dots = dos.FindFilesSizedLater("D:\\ROMS\\*.*", kAttrDirectory, SIZE_MAX);
  EXPECT_EQ(Joined(Names(dots.entries)), ". .. X.ROM");
  EXPECT_EQ(dots.sizes->Size(0), 0);
  EXPECT_EQ(dots.sizes->Size(2), 1);
  EXPECT_EQ(dos.FindFilesSizedLater("D:\\NOPE\\*.*", kAttrDirectory, SIZE_MAX).sizes->Count(), 0u);
}

// The sizes left for later outlast the view that searched, with its folder cache and the names that cache
// read, even when the folder changed since.
TEST_F(DosViewTest, SizesLeftForLaterOutlastTheSearchingView) {
  FoundFiles later;
  {
    const DosView dos(drives_);
    later = dos.FindFilesSizedLater("D:\\*.ROM", kFiles, SIZE_MAX);
    tmp_.Write("disk/NEW.ROM");
    ASSERT_EQ(Joined(Names(dos.FindFiles("D:\\*.ROM", kFiles))),
              "GAME.ROM GAME~1.ROM MYLONG~1.ROM NEW.ROM RO.ROM");
  }
  ASSERT_EQ(Joined(Names(later.entries)), "GAME.ROM GAME~1.ROM MYLONG~1.ROM RO.ROM");
  const int32_t sizes[] = {16384, 5, 4, 0};
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    EXPECT_EQ(later.sizes->Size(i), sizes[i]) << later.entries[i].name;
  }
}

// Sizes asked for after the searched folder was moved away, and another put in its place, are those of the
// folder the search read.
TEST_F(DosViewTest, SizesLeftForLaterComeFromTheFolderSearched) {
  const DosView dos(drives_);
  const FoundFiles later = dos.FindFilesSizedLater("D:\\*.ROM", kFiles, SIZE_MAX);
  ASSERT_EQ(Joined(Names(later.entries)), "GAME.ROM GAME~1.ROM MYLONG~1.ROM RO.ROM");
  fs::rename(Disk(), tmp_.str() + "/moved");
  tmp_.Write("disk/GAME.ROM", "another");
  EXPECT_EQ(later.sizes->Size(0), 16384);
  EXPECT_EQ(later.sizes->Size(1), 5);
}

// The order by name is the bytes' order, whatever a name shares with another: its first eight bytes, all
// of a shorter name, a byte above 0x7f. A limited search keeps the start of that order.
TEST(DosViewOrder, NamesAreOrderedByTheirBytes) {
  TempFolder tmp;
  for (const char* name : {"Z.ROM", "ABCDEFGH.ROM", "ABC.ROM", "ABCDEFGH", "AB", "ABCDEFGH.R", "ABCDEFG",
                           "ABCDEFGH.DSK", "ABC", "\xe9.ROM"}) {
    tmp.Write(std::string("d/") + name);
  }
  tmp.MakeDir("d/ABCDEFGZ");
  tmp.MakeDir("d/ABCDEFGH.DIR");
  DriveTable drives;
  drives.Map('D', tmp.str() + "/d");
  const DosView dos(drives);
  const std::vector<std::string> expected = {"ABCDEFGH.DIR", "ABCDEFGZ",     "AB",       "ABC",
                                             "ABC.ROM",      "ABCDEFG",      "ABCDEFGH", "ABCDEFGH.DSK",
                                             "ABCDEFGH.R",   "ABCDEFGH.ROM", "Z.ROM",    "\xe9.ROM"};
  ASSERT_EQ(Names(dos.FindFiles("D:\\*.*", kAttrDirectory)), expected);
  for (std::size_t limit = 1; limit < expected.size(); ++limit) {
    EXPECT_EQ(Names(dos.FindFiles("D:\\*.*", kAttrDirectory, {.max_found = limit})),
              std::vector<std::string>(expected.begin(), expected.begin() + limit))
        << "limit " << limit;
  }
}

// A limited search is the start of the whole one, the entries it makes up itself (. and ..) included.
TEST_F(DosViewTest, ALimitedSearchEndsWithThatManyEntries) {
  const DosView dos(drives_);
  const auto whole = Names(dos.FindFiles("D:\\ROMS\\*.*", kAttrDirectory));
  ASSERT_EQ(Joined(whole), ". .. X.ROM");
  for (std::size_t limit = 0; limit <= whole.size() + 1; ++limit) {
    const auto limited = Names(dos.FindFiles("D:\\ROMS\\*.*", kAttrDirectory, {.max_found = limit}));
    EXPECT_EQ(limited, std::vector<std::string>(whole.begin(), whole.begin() + std::min(limit, whole.size())))
        << "limit " << limit;
  }
  const auto files = dos.FindFiles("D:\\*.ROM", kFiles);
  ASSERT_GE(files.size(), 3u);
  EXPECT_EQ(dos.FindFiles("D:\\*.ROM", kFiles, {.max_found = 2}),
            std::vector<DosDirEntry>(files.begin(), files.begin() + 2));
}

// A search that keeps only its first entries of a big folder never holds all of them: it picks out the
// first ones again each time its room fills. Limits that make it do so once, many times or never all give
// the start of the whole search.
TEST(DosViewOrder, ALimitedSearchOfABigFolderIsTheStartOfTheWholeOne) {
  TempFolder tmp;
  for (int i = 0; i < 300; ++i) {
    tmp.Write("d/F" + std::to_string(i * 7919 % 300) + ".ROM");
  }
  for (int i = 0; i < 40; ++i) {
    tmp.MakeDir("d/D" + std::to_string(i * 13 % 40));
  }
  DriveTable drives;
  drives.Map('D', tmp.str() + "/d");
  const DosView dos(drives);
  const FindLimits kind_only{.detail = EntryDetail::kKindOnly};
  const auto whole = dos.FindFiles("D:\\*.*", kAttrDirectory, kind_only);
  ASSERT_EQ(whole.size(), 340u);
  const std::vector<std::string> whole_names = Names(whole);
  for (const std::size_t limit : {1, 2, 7, 40, 41, 149, 150, 151, 339, 340, 341, 1000}) {
    const auto limited =
        dos.FindFiles("D:\\*.*", kAttrDirectory, {.max_found = limit, .detail = EntryDetail::kKindOnly});
    EXPECT_EQ(limited, std::vector<DosDirEntry>(whole.begin(), whole.begin() + std::min(limit, whole.size())))
        << "limit " << limit;
    EXPECT_EQ(Names(dos.FindFilesSizedLater("D:\\*.ROM", kAttrArchive, limit).entries),
              std::vector<std::string>(whole_names.begin() + 40,
                                       whole_names.begin() + 40 + std::min<std::size_t>(limit, 300)))
        << "limit " << limit;
  }
}

struct AttributeCase {
  std::string path;
  std::optional<uint8_t> expected;
};

TEST_F(DosViewTest, AttributesOfAPath) {
  const DosView dos(drives_);
  const AttributeCase cases[] = {
      {"D:\\GAME.ROM", kAttrArchive},
      {"d:\\game.rom", kAttrArchive},
      {"D:\\RO.ROM", kAttrArchive | kAttrReadOnly},
      {"D:\\ROMS", kAttrDirectory},
      {"D:\\ROMS\\", kAttrDirectory},
      {"D:\\ROMS\\.", kAttrDirectory},
      {"D:\\ROMS\\..", kAttrDirectory},
      {"D:\\SUBDIR~1", kAttrDirectory},
      {"D:\\", kAttrDirectory},
      {"D:", kAttrDirectory},
      // Dot-files are never listed, but can still be named by their DOS name, like DOS's hidden files.
      {"D:\\HIDDEN~1.ROM", kAttrArchive | kAttrHidden},
      {"D:\\.GIT", kAttrDirectory | kAttrHidden},
      {"D:\\.hidden.rom", std::nullopt},
      {"D:\\Sub Dir", std::nullopt},
      {"D:\\MISSING", std::nullopt},
      {"D:\\*.ROM", std::nullopt},
      {"D:\\GAME.ROM\\X", std::nullopt},
      {"Q:\\", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos.Attributes(c.path), c.expected) << "path " << c.path;
  }
}

TEST_F(DosViewTest, HostPathsThroughAliasesAndCase) {
  const DosView dos(drives_);
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"D:\\GAME.ROM", Disk() + "/GAME.ROM"},
      {"D:\\game.rom", Disk() + "/GAME.ROM"},  // the name's owner, not its case-variant
      {"D:\\GAME~1.ROM", Disk() + "/game.rom"},
      {"D:\\MYLONG~1.ROM", Disk() + "/My Long Name.rom"},
      {"D:\\SUBDIR~1\\", Disk() + "/Sub Dir"},
      {"D:\\ROMS\\..\\ROMS\\.\\X.ROM", Disk() + "/ROMS/X.ROM"},
      {"D:\\", Disk()},
      {"D:\\NOPE", std::nullopt},
  };
  for (const auto& [path, host] : cases) {
    EXPECT_EQ(dos.HostPath(path), host) << "path " << path;
  }
}

TEST_F(DosViewTest, DosPathOfAHostPath) {
  tmp_.Write("disk/Sub Dir/My Games/x.rom");
  drives_.Map('E', Disk() + "/Sub Dir/");
  drives_.Map('C', "/");
  const DosView dos(drives_);
  EXPECT_EQ(dos.DosPathOf(Disk() + "/ROMS/X.ROM"), "D:\\ROMS\\X.ROM");
  EXPECT_EQ(dos.DosPathOf(Disk() + "/game.rom"), "D:\\GAME~1.ROM");
  EXPECT_EQ(dos.DosPathOf(Disk()), "D:\\");
  EXPECT_EQ(dos.DosPathOf(Disk() + "/ROMS/../ROMS//X.ROM"), "D:\\ROMS\\X.ROM");
  // The longest mapped folder wins.
  EXPECT_EQ(dos.DosPathOf(Disk() + "/Sub Dir/My Games/x.rom"), "E:\\MYGAME~1\\X.ROM");
  EXPECT_EQ(dos.DosPathOf(Disk() + "/missing.rom"), std::nullopt);
  // A program kept under a dot-folder still has a DOS path, through the folder's DOS name.
  tmp_.Write("disk/.git/tool");
  EXPECT_EQ(dos.DosPathOf(Disk() + "/.git/tool"), "D:\\.GIT\\TOOL");
  EXPECT_EQ(dos.HostPath("D:\\.GIT\\TOOL"), Disk() + "/.git/tool");
  // A long name below a mapped folder has its alias, and the alias leads back. (The folder is a private
  // one: under the host's shared /tmp, other programs' folders would change the numbering meanwhile.)
  tmp_.Write("disk/My Long Name.rom");
  DriveTable private_c;
  private_c.Map('C', tmp_.str());
  const auto under_c = DosView(private_c).DosPathOf(Disk() + "/My Long Name.rom");
  EXPECT_EQ(under_c, "C:\\DISK\\MYLONG~1.ROM");
  EXPECT_EQ(DosView(private_c).HostPath("C:\\DISK\\MYLONG~1.ROM"), Disk() + "/My Long Name.rom");

  DriveTable no_root;
  no_root.Map('E', Disk() + "/ROMS");
  EXPECT_EQ(DosView(no_root).DosPathOf(Disk() + "/GAME.ROM"), std::nullopt);
}

TEST(DosViewOwnPath, TheRunningProgramInDosForm) {
  const DosView dos{RootAsC()};
  const auto own = OwnProgramPath(dos);
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->substr(0, 3), "C:\\");
  EXPECT_EQ(dos.HostPath(*own), fs::canonical("/proc/self/exe").string());
}

TEST_F(DosViewTest, DosPathOfFollowsAMappedLink) {
  fs::create_directory_symlink(Disk(), tmp_.path() / "link");
  DriveTable linked;
  linked.Map('L', tmp_.str() + "/link");
  const DosView dos(linked);
  EXPECT_EQ(dos.DosPathOf(tmp_.str() + "/link/ROMS/X.ROM"), "L:\\ROMS\\X.ROM");
  EXPECT_EQ(dos.DosPathOf(Disk() + "/ROMS/X.ROM"), "L:\\ROMS\\X.ROM");
}

TEST_F(DosViewTest, RelativePathsStartAtTheCurrentDirectory) {
  tmp_.Write("other/OTHER.ROM");
  drives_.Map('E', tmp_.str() + "/other");
  const DosView dos(drives_);
  InFolder here(Disk() + "/ROMS");
  EXPECT_EQ(dos.CurrentDirectory(), "D:\\ROMS\\");
  EXPECT_EQ(Joined(Names(dos.FindFiles("*.ROM", 0))), "X.ROM");
  EXPECT_EQ(Joined(Names(dos.FindFiles("D:*.ROM", 0))), "X.ROM");
  EXPECT_EQ(Joined(Names(dos.FindFiles("..\\A?.DSK", 0))), "A.DSK AB.DSK");
  EXPECT_EQ(Joined(Names(dos.FindFiles("\\A?.DSK", 0))), "A.DSK AB.DSK");
  EXPECT_EQ(Joined(Names(dos.FindFiles("E:*.*", 0))), "OTHER.ROM");  // another drive: its root
  EXPECT_EQ(dos.Attributes("X.ROM"), kAttrArchive);
  {
    InFolder root(Disk());
    EXPECT_EQ(dos.CurrentDirectory(), "D:\\");
  }
  {
    InFolder outside(tmp_.path() / "..");
    EXPECT_EQ(dos.CurrentDirectory(), std::nullopt);
    EXPECT_EQ(Joined(Names(dos.FindFiles("*.*", 0))), "");
  }
}

TEST_F(DosViewTest, DrivePresence) {
  drives_.Map('m', tmp_.str() + "/missing");
  drives_.Map('F', Disk() + "/README");
  drives_.Map('1', Disk());
  const DosView dos(drives_);
  const std::pair<char, bool> cases[] = {{'D', true},  {'d', true},  {'M', false}, {'F', false},
                                         {'Q', false}, {'C', false}, {'1', false}, {'@', false}};
  for (const auto& [letter, present] : cases) {
    EXPECT_EQ(dos.DriveExists(letter), present) << "drive " << letter;
  }
  EXPECT_EQ(Joined(Names(dos.FindFiles("M:\\*.*", kAttrDirectory))), "");
  EXPECT_TRUE(DosView(RootAsC()).DriveExists('C'));
}

TEST(DriveTable, MapsLettersInEitherCaseToPlainFolders) {
  DriveTable drives;
  EXPECT_TRUE(drives.Entries().empty());
  drives.Map('C', "/");
  EXPECT_EQ(drives.HostFolder('C'), "/");
  drives.Map('d', "/tmp/x//y/../z/");
  EXPECT_EQ(drives.HostFolder('D'), "/tmp/x/z");
  EXPECT_EQ(drives.HostFolder('d'), "/tmp/x/z");
  drives.Map('#', "/tmp");
  drives.Unmap('c');
  EXPECT_EQ(drives.Entries().size(), 1u);
  drives.Map('D', "");
  EXPECT_TRUE(drives.Entries().empty());
  TempFolder tmp;
  InFolder here(tmp.path());
  drives.Map('R', "roms");
  EXPECT_EQ(drives.HostFolder('R'), fs::current_path().string() + "/roms");
}

struct LabelCase {
  std::string folder;
  std::optional<std::string> label;
  std::string search;  // what a volume-label search finds
};

TEST(DosViewLabels, TheMappedFolderNamesTheVolume) {
  TempFolder tmp;
  const LabelCase cases[] = {
      {"roms", "ROMS", "ROMS"},
      {"My MSX Games Disk", "MY MSX GAME", "MY MSX G.AME"},
      {"games.v2", "GAMESV2", "GAMESV2"},
      {"  spaced  ", "SPACED", "SPACED"},
      {"\xc3\xa9\xc3\xa9", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    tmp.MakeDir(c.folder);
    DriveTable drives;
    drives.Map('D', tmp.str() + "/" + c.folder);
    const DosView dos(drives);
    EXPECT_EQ(dos.VolumeLabel('D'), c.label) << "folder " << c.folder;
    EXPECT_EQ(Joined(Names(dos.FindFiles("D:\\*.*", kAttrVolumeLabel))), c.search) << "folder " << c.folder;
  }
  const DosView host(RootAsC());
  EXPECT_EQ(host.VolumeLabel('C'), std::nullopt);  // the root has no name
  EXPECT_EQ(host.VolumeLabel('Q'), std::nullopt);
}

// The aliases follow the order the host reads the folder in, which stays the same while the folder is
// unchanged: the same names from call to call, from one view to the next and in another process.
TEST(DosViewAliases, StableAcrossCallsAndProcesses) {
  TempFolder tmp;
  const std::vector<std::string> names = {"Zebra Game.rom", "Alpha Game.rom",   "alpha game.rom",
                                          "ALPHA GAME.ROM", "Alpha Game 2.rom", "alpha.rom",
                                          "ALPHA.ROM"};
  for (const auto& name : names) {
    tmp.Write("one/" + name);
  }
  DriveTable drives;
  drives.Map('D', tmp.str() + "/one");
  const DosView dos(drives);
  const auto found = Names(dos.FindFiles("D:\\*.*", 0));
  std::set<std::string> unique(found.begin(), found.end());
  EXPECT_EQ(unique.size(), names.size());
  EXPECT_TRUE(unique.count("ZEBRAG~1.ROM"));
  const std::string first = Joined(found);
  EXPECT_EQ(Joined(Names(dos.FindFiles("D:\\*.*", 0))), first);
  EXPECT_EQ(Joined(Names(DosView(drives).FindFiles("D:\\*.*", 0))), first);

  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string seen = Joined(Names(DosView(drives).FindFiles("D:\\*.*", 0)));
    const bool written = ::write(pipe_ends[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(pipe_ends[1]);
  std::string from_child;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    from_child.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(from_child, first);
}

// A listing is kept between calls, so it must notice the folder changing under it.
TEST(DosViewAliases, ChangesOfAFolderAreSeenAtOnce) {
  TempFolder tmp;
  tmp.Write("d/My Game.rom");
  DriveTable drives;
  drives.Map('D', tmp.str() + "/d");
  const DosView dos(drives);
  EXPECT_EQ(Joined(Names(dos.FindFiles("D:\\*.*", 0))), "MYGAME~1.ROM");
  tmp.Write("d/My Game A.rom");
  EXPECT_EQ(Joined(Names(dos.FindFiles("D:\\*.*", 0))), "MYGAME~1.ROM MYGAME~2.ROM");
  // Which of the two is ~1 depends on where the host put the new name in its order.
  const auto one = dos.HostPath("D:\\MYGAME~1.ROM");
  const auto two = dos.HostPath("D:\\MYGAME~2.ROM");
  ASSERT_TRUE(one && two);
  EXPECT_EQ(std::set<std::string>({*one, *two}),
            std::set<std::string>({tmp.str() + "/d/My Game.rom", tmp.str() + "/d/My Game A.rom"}));
  fs::remove(tmp.path() / "d/My Game A.rom");
  EXPECT_EQ(dos.HostPath("D:\\MYGAME~1.ROM"), tmp.str() + "/d/My Game.rom");
  EXPECT_EQ(dos.Attributes("D:\\MYGAME~2.ROM"), std::nullopt);
}

// What the file selector does with a big folder: one search, then the attributes of every entry.
TEST(DosViewScale, BigFolderIsSearchedAndAskedQuickly) {
  TempFolder tmp;
  const auto folder = tmp.MakeDir("big");
  for (int i = 0; i < 10'000; ++i) {
    tmp.Write("big/Long Game Name " + std::to_string(i) + ".rom");
  }
  tmp.MakeDir("big/Folder");
  DriveTable drives;
  drives.Map('D', folder.string());
  const DosView dos(drives);
  // A listing is trusted only once the folder's time stamp has settled.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  const auto start = std::chrono::steady_clock::now();
  const auto found = dos.FindFiles("D:\\*.*", kAttrDirectory);
  ASSERT_EQ(found.size(), 10'001u);
  for (std::size_t i = 0; i < 1'500; ++i) {
    ASSERT_TRUE(dos.Attributes("D:\\" + found[i].name).has_value()) << found[i].name;
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::seconds(2));
  EXPECT_EQ(found[0].name, "FOLDER");
  EXPECT_EQ(found[1].name, "LONGGA~1.ROM");
  EXPECT_EQ(found.back().name, "LO~10000.ROM");  // each number fits: the name gives up letters
}

}  // namespace
}  // namespace tolvex

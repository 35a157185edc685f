#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/names.h"
#include "tests/platform/dos/dosbox_naming_reference.h"

namespace tolvex {
namespace {

struct NameCase {
  std::string host;
  std::string dos;
};

TEST(DosNameFor, AloneInItsFolder) {
  const NameCase cases[] = {
      {"game.rom", "GAME.ROM"},
      {"README", "README"},
      {"Game1.Rom", "GAME1.ROM"},
      {"ABCDEFGH.ABC", "ABCDEFGH.ABC"},
      {"ROMS.$$$", "ROMS.$$$"},
      {"~!#$.R-_", "~!#$.R-_"},
      {"ABCDEFGHI.ROM", "ABCDEF~1.ROM"},  // name too long
      {"game.roms", "GAME~1.ROM"},        // extension too long
      {"My Games", "MYGAME~1"},           // blanks are dropped, and force an alias
      {"My Game.rom", "MYGAME~1.ROM"},
      {"a.b.rom", "A~1.ROM"},    // several dots: the name before the first, the extension after the last
      {"a.b.c", "A.B.C"},        // kept: no more than three characters follow the first dot
      {"game.", "GAME"},         // the dot that ends a name is dropped
      {"My Game.", "MYGAME~1"},  // also after an alias
      {".hidden", ""},           // dot-files are named (HIDDEN~1, .AB for .ab) but not shown
      {"x.r o m", "X~1.ROM"},
      {"a+b.rom", "A+B.ROM"},  // DOSBox keeps these where DOS would refuse them
      {"x,y;z.r=m", "X,Y;Z.R=M"},
      {"[a].rom", "[A].ROM"},
      {"caf\xc3\xa9.rom", "CAF\xc3\xa9.ROM"},  // bytes above 127 kept, not upper-cased
      {"tab\there.dsk", ""},  // a tab is no blank: the name is kept, and no DOS path carries it
      {"what?.rom", ""},      // wildcards, separators and control bytes: no DOS path
      {"back\\slash", ""},
      {"\x01\x02", ""},
      {"...", ""},  // DOSBox calls it "..", which is the parent
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DosNameFor(c.host, {}), c.dos) << "host name: " << c.host;
  }
}

struct FolderCase {
  std::vector<std::string> folder;  // in the order the host reads it
  std::vector<std::string> dos;     // the DOS name of each
};

TEST(FolderNames, NumbersFollowTheOrderTheFolderIsRead) {
  const FolderCase cases[] = {
      {{"Knightmare.rom", "Knightmare II.rom", "Knightmare III.rom", "knightmare-2.rom"},
       {"KNIGHT~1.ROM", "KNIGHT~2.ROM", "KNIGHT~3.ROM", "KNIGHT~4.ROM"}},
      {{"knightmare-2.rom", "Knightmare III.rom", "Knightmare II.rom", "Knightmare.rom"},
       {"KNIGHT~1.ROM", "KNIGHT~2.ROM", "KNIGHT~3.ROM", "KNIGHT~4.ROM"}},
      // Equal but for case: the first read keeps the name, the next gets an alias.
      {{"game.rom", "GAME.ROM", "Game.rom"}, {"GAME.ROM", "GAME~1.ROM", "GAME~2.ROM"}},
      // The extension does not count: one family of numbers for the stem.
      {{"My Game.rom", "My Game.dsk"}, {"MYGAME~1.ROM", "MYGAME~2.DSK"}},
      // A real name that looks like an alias, read first, is handed out a second time.
      {{"mygame~1.rom", "My Game.rom"}, {"MYGAME~1.ROM", "MYGAME~1.ROM"}},
      // Read after the alias, it gets one of its own.
      {{"My Game.rom", "mygame~1.rom"}, {"MYGAME~1.ROM", "MYGAME~2.ROM"}},
      // A dot-file takes its number like any other name.
      {{".My Game.rom", "My Game.rom"}, {"MYGAME~1.ROM", "MYGAME~2.ROM"}},
      // Names that differ only after the sixth character.
      {{"Metal Gear 2.rom", "Metal Gear 1.rom"}, {"METALG~1.ROM", "METALG~2.ROM"}},
      // "a b." is filed as AB~2. but kept as AB~2, after AB~2-A~1 and AB~2-A~2, which sort after AB~2: the
      // list is out of order from then on, and the next alias goes where walking it from the front puts
      // it, which gives the last name ~2 rather than ~3 (checked against the real dosbox).
      {{"ab~2-abcd", "a b.", "ab~2-abce", "ab~2+xyzw", "ab~2-xyzw"},
       {"AB~2-A~1", "AB~2", "AB~2-A~2", "AB~2+X~3", "AB~2-X~2"}},
      // A name of Wine's form is not kept when it is the Wine name of a name read before it (KNIG~EIM is
      // Knightmare.rom's), however many names were read between two such names.
      {{"KNIG~AAA.ROM", "Knightmare.rom", "KNIG~EIM.ROM", "knig~eim.rom"},
       {"KNIG~AAA.ROM", "KNIGHT~1.ROM", "KNIG~E~1.ROM", "KNIG~E~2.ROM"}},
  };
  for (const auto& c : cases) {
    const FolderNames names(c.folder);
    ASSERT_EQ(names.Entries().size(), c.folder.size());
    for (std::size_t i = 0; i < c.folder.size(); ++i) {
      EXPECT_EQ(names.Entries()[i].dos, c.dos[i]) << "host name: " << c.folder[i];
    }
  }
}

// Past ~9 the alias gives up a letter of the name, so it stays an 8.3 name.
TEST(FolderNames, NumbersPastNineShortenTheName) {
  std::vector<std::string> folder;
  for (int i = 0; i < 12; ++i) {
    folder.push_back("Long Name " + std::string(1, static_cast<char>('a' + i)) + ".rom");
  }
  const FolderNames names(folder);
  EXPECT_EQ(names.Entries()[0].dos, "LONGNA~1.ROM");
  EXPECT_EQ(names.Entries()[8].dos, "LONGNA~9.ROM");
  EXPECT_EQ(names.Entries()[9].dos, "LONGN~10.ROM");
  EXPECT_EQ(names.Entries()[11].dos, "LONGN~12.ROM");
}

TEST(FolderNames, FoundBothWays) {
  const FolderNames names({"a", "A", "a.rom", "A.ROM", "A.rom.", "a b", "ab~1", "AB~1", ".a", "..a", "\x01"});
  // Each entry is found as the very entry it is: its host name in the same place.
  const auto host_of = [](const std::optional<FolderName>& found) {
    return found ? static_cast<const void*>(found->host.data()) : nullptr;
  };
  for (const FolderName& entry : names.Entries()) {
    EXPECT_EQ(host_of(names.FindHost(entry.host)), entry.host.data()) << entry.host;
    if (!entry.dos.empty()) {
      EXPECT_EQ(host_of(names.FindDos(entry.dos)), entry.host.data()) << entry.dos;
    }
  }
  ASSERT_TRUE(names.FindDos("a.rom"));
  EXPECT_EQ(names.FindDos("a.rom")->host, "a.rom");  // the look-up is case-blind
  // "A" took A~1 before; the stem's numbers are shared whatever the extension.
  ASSERT_TRUE(names.FindDos("a~2.rom"));
  EXPECT_EQ(names.FindDos("a~2.rom")->host, "A.ROM");
  EXPECT_TRUE(names.FindHost(".a")->hidden);
  EXPECT_FALSE(names.FindHost("a")->hidden);
  EXPECT_FALSE(names.FindDos("."));
  EXPECT_FALSE(names.FindDos(".."));
  EXPECT_EQ(names.FindHost("\x01")->dos, "");
}

// "." and ".." and a name the listing gives twice (as a folder changed while it is read can) are left out,
// a kept name read twice or an aliased one; each name after them keeps its own bytes and the kind told
// with it.
TEST(FolderNames, TheDotsAndANameReadTwiceAreLeftOut) {
  struct Listing {
    std::vector<std::string> names;
    std::vector<std::optional<HostKind>> kinds;
  };
  const std::optional<HostKind> file = HostKind::kRegular;
  const std::optional<HostKind> folder = HostKind::kDirectory;
  const std::vector<Listing> listings = {
      {{"b.rom", ".", "A b.rom", "b.rom", "", "..", "c", "Long name d"},
       {file, folder, std::nullopt, HostKind::kOther, std::nullopt, folder, folder, file}},
      {{"b.rom", "A b.rom", "b.rom", "c", "Long name d", "Long name d"},
       {file, std::nullopt, HostKind::kOther, folder, file, folder}},
  };
  struct Expected {
    std::string host;
    std::string dos;
    std::optional<HostKind> kind;
  };
  const std::vector<Expected> expected = {{"b.rom", "B.ROM", file},
                                          {"A b.rom", "AB~1.ROM", std::nullopt},
                                          {"c", "C", folder},
                                          {"Long name d", "LONGNA~1", file}};
  for (const Listing& listing : listings) {
    const FolderNames names(listing.names, listing.kinds);
    ASSERT_EQ(names.Entries().size(), expected.size()) << listing.names.size() << " names";
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const FolderName entry = names.Entries()[i];
      EXPECT_EQ(entry.host, expected[i].host);
      EXPECT_EQ(entry.dos, expected[i].dos) << expected[i].host;
      EXPECT_EQ(entry.listed_kind, expected[i].kind) << expected[i].host;
      ASSERT_TRUE(names.FindHost(expected[i].host)) << expected[i].host;
      EXPECT_EQ(names.FindDos(expected[i].dos)->host, expected[i].host);
    }
    EXPECT_FALSE(names.MadeFrom(HostListing(listing.names, listing.kinds)))
        << "a listing with names left out";
    EXPECT_TRUE(names.MadeFrom(
        HostListing({"b.rom", "A b.rom", "c", "Long name d"}, {file, std::nullopt, folder, file})));
  }
}

// A name of the form ABCD~XYZ that no entry has is taken, as DOSBox takes it, for the short name Wine
// makes of a host name (the values checked against the real dosbox).
TEST(FolderNames, WineShortNamesLeadToTheirFiles) {
  const FolderNames names({"Knightmare.rom", "caf\xc3\xa9 long.rom", "x"});
  ASSERT_TRUE(names.FindDos("KNIG~EIM.ROM"));
  EXPECT_EQ(names.FindDos("knig~eim.rom")->host, "Knightmare.rom");
  ASSERT_TRUE(names.FindDos("CAF_~FZK.ROM"));
  EXPECT_EQ(names.FindDos("CAF_~FZK.ROM")->host, "caf\xc3\xa9 long.rom");
  EXPECT_FALSE(names.FindDos("KNIG~EIN.ROM"));
}

// What a DOS path can carry, as the DOS view shows it: no separators, wildcards or control bytes.
bool Reachable(const std::string& dos) {
  return !dos.empty() && dos != "." && dos != ".." && std::none_of(dos.begin(), dos.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 ||
           std::string_view("\\/:*?").find(c) != std::string_view::npos;
  });
}

// Folders of look-alike names, in random read orders: stems cut at every width, numbers past ~9, ~99 and
// ~999, dots at either end, blanks, tildes and the characters that sort just before a dot, so that the
// aliases' families overlap and DOSBox's searches land on duplicates and walk across families.
std::vector<std::string> LookAlikeFolder(std::mt19937& random, std::size_t size) {
  static const std::vector<std::string> kStems = {"KNIGHTMARE", "Knight", "knigh", "KNIG",  "GAME", "Game",
                                                  "ab",         "A",      "a~1-",  "AB~2-", "~",    ".g"};
  static const std::vector<std::string> kEnds = {".ROM", ".rom", ".DSK", ".roms", "",
                                                 ".",    ".R",   ".a.b", " .x"};
  static const std::string kBytes = "AB~1-. a+b,2";
  const auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  std::set<std::string> seen;
  std::vector<std::string> folder;
  while (folder.size() < size) {
    std::string name;
    switch (pick(3)) {
      case 0:
        for (std::size_t length = 1 + pick(13); name.size() < length;) {
          name += kBytes[pick(kBytes.size())];
        }
        break;
      case 1:
        name = kStems[pick(kStems.size())] + (pick(2) ? " " : "") + std::to_string(pick(1500)) +
               kEnds[pick(kEnds.size())];
        break;
      default:
        name = kStems[pick(kStems.size())] + kStems[pick(kStems.size())] + kEnds[pick(kEnds.size())];
        break;
    }
    if (name != "." && name != ".." && seen.insert(name).second) {
      folder.push_back(name);
    }
  }
  return folder;
}

TEST(FolderNames, AnswerAsDosboxPlainlyWrittenDoes) {
  std::mt19937 random(19);
  for (int round = 0; round < 300; ++round) {
    const std::size_t size = round % 50 == 49 ? 2500 : 1 + static_cast<std::size_t>(random() % 300);
    const std::vector<std::string> folder = LookAlikeFolder(random, size);
    const FolderNames names(folder);
    const tests::DosboxNamingReference dosbox(folder);
    ASSERT_EQ(names.Entries().size(), folder.size());
    std::vector<std::string> queries;
    for (std::size_t i = 0; i < folder.size(); ++i) {
      const std::string& dos = dosbox.Read()[i + 2]->dos;
      ASSERT_EQ(names.Entries()[i].dos, Reachable(dos) ? dos : "")
          << "round " << round << " host " << folder[i];
      queries.push_back(dos);
      queries.push_back(dos + ".");
      if (i % 16 == 0) {
        queries.push_back(tests::DosboxNamingReference::WineName(folder[i]));
      }
    }
    queries.insert(queries.end(), {".", "..", "_~~~~", "A~1", "GAME~1.ROM", "KNIGHT~1.ROM", "a~1.rom"});
    for (const std::string& query : queries) {
      const auto* expected = dosbox.Find(DosUpper(query));
      if (expected == dosbox.Read()[0].get() || expected == dosbox.Read()[1].get() ||
          (expected && !Reachable(expected->dos))) {
        expected = nullptr;
      }
      const std::optional<FolderName> found = names.FindDos(query);
      ASSERT_EQ(found ? found->host : "(none)", expected ? expected->host : "(none)")
          << "round " << round << " query " << query;
    }
  }
}

struct MaskCase {
  std::string name;
  std::string mask;
  bool matches;
};

TEST(MatchesDosMask, EightThreeRules) {
  const MaskCase cases[] = {
      {"GAME.ROM", "*.ROM", true},
      {"game.rom", "*.ROM", true},
      {"GAME.ROM", "*.rom", true},
      {"GAME.DSK", "*.ROM", false},
      {"README", "*.*", true},
      {"GAME.ROM", "*.*", true},
      {"AB.DSK", "A?.DSK", true},
      {"A.DSK", "A?.DSK", true},  // ? also matches the padding blank
      {"ABC.DSK", "A?.DSK", false},
      {"README", "*", true},  // a mask without a dot asks for no extension
      {"GAME.ROM", "*", false},
      {"GAME.ROM", "GAME", false},
      {"GAME.ROM", "GAME.ROM", true},
      {"GAME.ROM", "G*.R*", true},
      {"GAME.ROM", "*E.ROM", true},  // after a * the rest of the name is not looked at
      {"GAME.ROM", "GAME.?", false},
      {"GAME.R", "GAME.?", true},
      {"GAME.ROM", "GAME.???", true},
      {"GAME", "GAME.???", true},
      {"GAMES.ROM", "GAME.ROM", false},
      {"LONGNAME.ROM", "LONGNAMES.ROM", true},  // DOS cuts a mask's name at eight
      {".", "*.*", true},
      {"..", "*.*", true},
      {".", "*.ROM", false},
      {"..", "..", true},
      {"", "*.*", false},
      {"GAME.ROM", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesDosMask(c.name, c.mask), c.matches) << "name " << c.name << " mask " << c.mask;
  }
}

// A name is read in place against the mask, as its directory entry would be laid out: these are the places
// where that reading could part from the entry (a * or ? in the name itself, several dots, parts too long,
// blanks, bytes that only look like letters).
TEST(DosMask, ReadsANameAsItsDirectoryEntry) {
  const MaskCase cases[] = {
      // A * in a name fills the rest of its part with ?, which only a ? of the mask matches.
      {"A*", "A*", true},
      {"A*", "A???????", true},
      {"A*", "A?", false},
      {"A*", "AB", false},
      {"A*.ROM", "*.ROM", true},
      {"GAME.R*", "GAME.R??", true},
      {"GAME.R*", "GAME.ROM", false},
      {"*", "????????", true},
      {"A?", "A?", true},
      {"A?", "AB", false},
      {"A?", "A", false},
      // Several dots: the name before the first, the extension up to the next.
      {"a.b.c", "A.B", true},
      {"a.b.c", "A.C", false},
      {"a.bcd.e", "A.BCD", true},
      {"a.bcde", "A.BCD", true},
      {"...", "*", true},
      {"...", "..", false},
      {"..", ".", false},
      {".", "..", false},
      {".a", ".A", true},
      {"a.", "A", true},
      {"ABCDEFGHIJ", "ABCDEFGH", true},
      {"ABCDEFGHIJ", "ABCDEFGX", false},
      {"GAME.ROM", "GAME.ROM.X", true},
      // A blank of the name or the mask is a byte like any other, and the padding is blanks.
      {"A", "A ", true},
      {"A B", "A?B", true},
      {"A B", "A B", true},
      {"A", "A?B", false},
      // Only a-z are upper-cased.
      {"\xe9.ROM", "\xc9.ROM", false},
      {"\xe9.ROM", "\xe9.rom", true},
      {"{}.ROM", "[].ROM", false},
      {"@.ROM", "`.ROM", false},
      // A ? anywhere, before or after fixed bytes.
      {"GAME.ROM", "GAM?.ROM", true},
      {"GAME.ROM", "GAME.R?M", true},
      {"GAME.ROM", "?AME.R?X", false},
      {"GAME.ROM", "GAME.*M", true},
      {"GAME.ROM", ".", false},
      {"GAME", "GAME.", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DosMask(c.mask).Matches(c.name), c.matches) << "name " << c.name << " mask " << c.mask;
  }
}

// A name the rule lets be found without reading its folder must have the DOS name the whole folder gives
// it, wherever it stands among look-alikes that take aliases, Wine-form names and names whose aliases
// come near it; and the first of two case variants read keeps the name.
TEST(NamedByItsCaseAlone, TheWholeFolderGivesTheNameItsOwnUpperCase) {
  struct Case {
    std::string name;
    bool alone;
  };
  const Case cases[] = {
      {"FMSX.CFG", true},  {"tolvex.cfg", true},   {"ROMS.CFG", true},     {"A.B.C", true},
      {"README", true},    {"a+b.rom", true},      {"12345678.123", true}, {"KNIGHT~1.ROM", false},
      {"fmsx cfg", false}, {".cfg", false},        {"abc.", false},        {"toolongname.cfg", false},
      {"a.cfgx", false},   {"caf\x82.cfg", false}, {"abcd~efg", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamedByItsCaseAlone(c.name), c.alone) << c.name;
    if (!c.alone) {
      continue;
    }
    std::string other = c.name;
    for (char& ch : other) {
      ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
    }
    const std::string upper = DosUpper(c.name);
    const std::vector<std::string> crowd = {upper.substr(0, upper.find('.')) + "extra long.rom",
                                            "knightmare.rom", upper.substr(0, 4) + "~ABC", "x y.cfg"};
    for (std::size_t at = 0; at <= crowd.size(); ++at) {
      std::vector<std::string> listing = crowd;
      listing.insert(listing.begin() + static_cast<std::ptrdiff_t>(at), c.name);
      const FolderNames alone(listing);
      ASSERT_TRUE(alone.FindDos(upper)) << c.name << " at " << at;
      EXPECT_EQ(alone.FindDos(upper)->host, c.name) << c.name << " at " << at;
      EXPECT_EQ(alone.FindHost(c.name)->dos, upper) << c.name << " at " << at;
      if (other != c.name) {
        listing.push_back(other);
        const FolderNames pair(listing);
        EXPECT_EQ(pair.FindDos(upper)->host, c.name) << c.name << " before " << other;
      }
    }
  }
}

}  // namespace
}  // namespace tolvex

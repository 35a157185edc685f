#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_names.h"
#include "platform/dos_view.h"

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
      {"My Games", "MYGAME~1"},           // blank
      {"My Game.rom", "MYGAME~1.ROM"},
      {"a.b.rom", "AB~1.ROM"},  // two dots: the last one parts the extension
      {"game.", "GAME~1"},      // DOS has no empty extension after a dot
      {"x.r o m", "X~1.ROM"},
      {"a+b.rom", "AB~1.ROM"},  // characters DOS rejects in a short name
      {"what?.rom", "WHAT~1.ROM"},
      {"back\\slash", "BACKSL~1"},
      {"tab\there.dsk", "TABHER~1.DSK"},
      {"caf\xc3\xa9.rom", "CAF~1.ROM"},  // not ASCII
      {"\x01\x02", "~1"},                // nothing usable left
      {"***.???", "~1"},
      {".hidden", ""},
      {".hidden.rom", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DosNameFor(c.host, {c.host}), c.dos) << "host name: " << c.host;
  }
}

struct FolderCase {
  std::vector<std::string> folder;
  std::vector<NameCase> expected;
};

TEST(DosNameFor, AmongSiblings) {
  const FolderCase cases[] = {
      // Equal but for case: the first in byte order keeps the name.
      {{"game.rom", "Game.rom", "GAME.ROM"},
       {{"GAME.ROM", "GAME.ROM"}, {"Game.rom", "GAME~1.ROM"}, {"game.rom", "GAME~2.ROM"}}},
      // Numbered by byte order, not by the order the host lists them in.
      {{"My Game B.rom", "My Game A.rom"},
       {{"My Game A.rom", "MYGAME~1.ROM"}, {"My Game B.rom", "MYGAME~2.ROM"}}},
      // A real 8.3 name that looks like an alias keeps it; the alias moves on.
      {{"My Game.rom", "MYGAME~1.ROM"}, {{"MYGAME~1.ROM", "MYGAME~1.ROM"}, {"My Game.rom", "MYGAME~2.ROM"}}},
      // Different extensions count apart.
      {{"My Game.rom", "My Game.dsk"}, {{"My Game.dsk", "MYGAME~1.DSK"}, {"My Game.rom", "MYGAME~1.ROM"}}},
      // A dot-file never pushes a visible name's number.
      {{".My Game.rom", "My Game.rom"}, {{"My Game.rom", "MYGAME~1.ROM"}, {".My Game.rom", ""}}},
  };
  for (const auto& c : cases) {
    for (const auto& name : c.expected) {
      EXPECT_EQ(DosNameFor(name.host, c.folder), name.dos) << "host name: " << name.host;
    }
  }
}

// Past ~9 the alias gives up a letter of the name, so it stays an 8.3 name.
TEST(DosNameFor, NumbersPastNineShortenTheName) {
  std::vector<std::string> folder;
  for (int i = 0; i < 12; ++i) {
    folder.push_back("Long Name " + std::string(1, static_cast<char>('a' + i)) + ".rom");
  }
  EXPECT_EQ(DosNameFor(folder[0], folder), "LONGNA~1.ROM");
  EXPECT_EQ(DosNameFor(folder[8], folder), "LONGNA~9.ROM");
  EXPECT_EQ(DosNameFor(folder[9], folder), "LONGN~10.ROM");
  EXPECT_EQ(DosNameFor(folder[11], folder), "LONGN~12.ROM");
}

TEST(FolderNames, EveryNameIsUniqueAndFoundBothWays) {
  std::vector<std::string> folder = {
      "a",           "A",  "a.rom", "A.ROM", "A.rom.", "a b",  "ab~1",
      "AB~1",        ".a", "..a",   "...",   "\x01",   "\x02", "abcdefghijkl.mnop",
      "abcdefgh.mno"};
  const FolderNames names(folder);
  std::vector<std::string> seen;
  for (const auto& entry : names.Entries()) {
    ASSERT_FALSE(entry.dos.empty()) << entry.host;
    EXPECT_TRUE(IsShortName(entry.dos) || entry.dos.front() == '~') << entry.dos;
    EXPECT_EQ(names.FindDos(entry.dos), &entry) << entry.dos;
    EXPECT_EQ(names.FindHost(entry.host), &entry) << entry.host;
    seen.push_back(entry.dos);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(names.FindDos("a.rom")->host, "A.ROM");  // the look-up is case-blind
  EXPECT_TRUE(names.FindHost(".a")->hidden);
  EXPECT_FALSE(names.FindHost("a")->hidden);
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

}  // namespace
}  // namespace tolvex

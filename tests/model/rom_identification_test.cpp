#include "model/rom_identification.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "model/openmsx_rom_types.h"
#include "model/sha1.h"
#include "platform/text/dos_text.h"
#include "temp_directory.h"
#include "tests/archive_files.h"

namespace tolvex {
namespace {

// Cartridges the tests write, 16 kB of one letter each, and their SHA-1 as sha1sum gives it.
struct Cartridge {
  char letter;
  const char* sha1;
};
constexpr Cartridge kK{'K', "e35b21f46bcffc7c4b4373ea9b83c5ed36a96acb"};
constexpr Cartridge kA{'A', "7db67baceeecb3a420bf37a7beca4a45185f8f3c"};
constexpr Cartridge kB{'B', "79996fbf590aad9da7ce2fe0480823331913b6f0"};
constexpr Cartridge kC{'C', "10c402be5fbbab26d61031028a763088a7062a7f"};

std::string CartridgeBytes(const Cartridge& cartridge) {
  return std::string(16384, cartridge.letter);
}

// One <software> with one dump: a <megarom> when a mapper type is given, a plain <rom> otherwise.
std::string Software(std::string_view title, std::string_view company, std::string_view hash,
                     std::string_view type = "", std::string_view year = "1986",
                     std::string_view country = "JP") {
  const std::string dump = type.empty() ? "<rom><hash>" + std::string(hash) + "</hash></rom>"
                                        : "<megarom><type>" + std::string(type) + "</type><hash>" +
                                              std::string(hash) + "</hash></megarom>";
  return "<software><title>" + std::string(title) + "</title><system>MSX</system><company>" +
         std::string(company) + "</company><year>" + std::string(year) + "</year><country>" +
         std::string(country) + "</country><dump>" + dump + "</dump></software>\n";
}

std::string Database(const std::string& software) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE softwaredb SYSTEM \"softwaredb1.dtd\">\n"
         "<softwaredb timestamp=\"1\">\n<![CDATA[credits]]>\n" +
         software + "</softwaredb>\n";
}

TEST(Sha1, KnownDigests) {
  EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Sha1Hex(CartridgeBytes(kK)), kK.sha1);
}

// openMSX's names and numeric aliases of the six types, in any case; everything else is "Default".
TEST(OpenMsxRomTypes, NamesOntoTheSixTypes) {
  const std::map<std::string, uint8_t> cases = {
      {"8kB", 0},         {"GenericKonami", 0},
      {"0", 0},           {"16kb", 1},
      {"16kB", 1},        {"1", 1},
      {"KonamiSCC", 2},   {"konamiscc", 2},
      {"SCC", 2},         {"KONAMI5", 2},
      {"2", 2},           {"Konami", 3},
      {"KONAMI4", 3},     {"3", 3},
      {"ASCII8", 4},      {"ascii8", 4},
      {"4", 4},           {"ASCII16", 5},
      {"5", 5},           {"", 6},
      {"Normal", 6},      {"page23", 6},
      {"Mirrored", 6},    {"R-Type", 6},
      {"ASCII8SRAM8", 6}, {"ASCII16SRAM2", 6},
      {"KoeiSRAM32", 6},  {"6", 6},
      {"Konami ", 6},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(LauncherMegaromType(name), expected) << '"' << name << '"';
  }
}

TEST(SoftwareDatabaseFiles, TheVariableReplacesBothStandardPlaces) {
  EXPECT_EQ(SoftwareDatabaseFiles("/x/db.xml", "/home/ann"), (std::vector<std::string>{"/x/db.xml"}));
  EXPECT_EQ(SoftwareDatabaseFiles(std::nullopt, "/home/ann"),
            (std::vector<std::string>{"/home/ann/.openMSX/share/softwaredb.xml",
                                      "/usr/share/openmsx/softwaredb.xml"}));
  EXPECT_EQ(SoftwareDatabaseFiles(std::nullopt, std::nullopt),
            (std::vector<std::string>{"/usr/share/openmsx/softwaredb.xml"}));
}

TEST(SoftwareDatabase, DumpsByHash) {
  SoftwareDatabase database;
  ASSERT_TRUE(database.AddXml(Database(
      Software("Penguin Adventure", "Konami", kK.sha1, "Konami", "1986", "JP") +
      // Several dumps, a plain ROM beside a mapped one, and an entity in a text.
      "<software><title>Two &amp; Two</title><company>Ascii</company><year>1987</year><country>EU</country>"
      "<dump><rom><type>Normal</type><hash>" +
      std::string(kA.sha1) + "</hash></rom></dump><dump><megarom><type>ASCII8</type><hash>" +
      "79996FBF590AAD9DA7CE2FE0480823331913B6F0" + "</hash></megarom></dump></software>")));
  EXPECT_EQ(database.size(), 3u);
  const std::optional<SoftwareEntry> penguin = database.Find(kK.sha1);
  ASSERT_TRUE(penguin);
  EXPECT_EQ(penguin->title, "Penguin Adventure");
  EXPECT_EQ(penguin->company, "Konami");
  EXPECT_EQ(penguin->year, "1986");
  EXPECT_EQ(penguin->country, "JP");
  EXPECT_EQ(penguin->mapper, "Konami");
  ASSERT_TRUE(database.Find(kA.sha1));
  EXPECT_EQ(database.Find(kA.sha1)->title, "Two & Two");
  EXPECT_EQ(database.Find(kA.sha1)->mapper, "Normal");
  // Hashes are compared whatever their case.
  ASSERT_TRUE(database.Find(kB.sha1));
  EXPECT_EQ(database.Find(kB.sha1)->mapper, "ASCII8");
  EXPECT_EQ(database.Find("E35B21F46BCFFC7C4B4373EA9B83C5ED36A96ACB"), penguin);
  EXPECT_FALSE(database.Find(kC.sha1));
  EXPECT_FALSE(database.Find(""));
}

TEST(SoftwareDatabase, TheFirstEntryOfAHashWins) {
  SoftwareDatabase database;
  ASSERT_TRUE(
      database.AddXml(Database(Software("First", "One", kK.sha1) + Software("Second", "Two", kK.sha1))));
  ASSERT_TRUE(database.AddXml(Database(Software("Third", "Three", kK.sha1, "ASCII16"))));
  ASSERT_TRUE(database.Find(kK.sha1));
  EXPECT_EQ(database.Find(kK.sha1)->title, "First");
}

// A damaged file, or XML that is no software database, adds nothing at all.
TEST(SoftwareDatabase, DamagedTextsAddNothing) {
  const std::string whole =
      Database(Software("Penguin", "Konami", kK.sha1) + Software("Other", "X", kA.sha1));
  const std::string cases[] = {
      whole.substr(0, whole.size() / 2),
      whole.substr(0, whole.size() - 3),
      "<softwaredb><software><title>A</title><dump><rom><hash>" + std::string(kK.sha1) +
          "</hash></rom></dump>",
      "<other>" + Software("Penguin", "Konami", kK.sha1) + "</other>",
      "",
      std::string("\0\xff\xfe<softwaredb>", 15),
      // A document that declares entities of its own is refused: expanded, they could make it enormous.
      "<!DOCTYPE softwaredb [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
      "<softwaredb><software><title>&b;</title><dump><rom><hash>" +
          std::string(kK.sha1) + "</hash></rom></dump></software></softwaredb>",
  };
  for (const std::string& text : cases) {
    SoftwareDatabase database;
    EXPECT_FALSE(database.AddXml(text)) << text;
    EXPECT_EQ(database.size(), 0u) << text;
  }
}

// Nesting far deeper than any database is read through like any other text, and is no software.
TEST(SoftwareDatabase, DeepNestingIsHarmless) {
  std::string text = "<softwaredb>";
  for (int i = 0; i < 200000; ++i) {
    text += "<software><dump>";
  }
  SoftwareDatabase database;
  database.AddXml(text);
  EXPECT_EQ(database.size(), 0u);
}

class IdentifyRomTest : public TempDirectoryTest {
 protected:
  void SetUp() override {
    TempDirectoryTest::SetUp();
    identification.database_files = std::vector<std::string>{(folder() / "softwaredb.xml").string()};
  }

  void WriteDatabase(const std::string& software) const {
    WriteHostFile("softwaredb.xml", Database(software));
  }

  static RomInfo NewRecord(std::string_view name) {
    RomInfo info;
    info.FileName = name;
    info.MegaromType = 6;
    info.EmulatorType = 2;
    return info;
  }

  RomIdentification identification;
};

TEST_F(IdentifyRomTest, AKnownDumpFillsTheRecord) {
  WriteDatabase(Software("Penguin Adventure", "Konami", kK.sha1, "Konami", "1986", "JP"));
  WriteHostFile("GAMES/PENGUIN.ROM", CartridgeBytes(kK));
  RomInfo info = NewRecord("PENGUIN.ROM");
  EXPECT_EQ(IdentifyRom(identification, dos(), "C:\\GAMES\\PENGUIN.ROM", info), RomIdentified::kYes);
  EXPECT_EQ(info.FileName, "PENGUIN.ROM");
  EXPECT_EQ(info.FullName, "Penguin Adventure");
  EXPECT_EQ(info.Publisher, "Konami");
  EXPECT_EQ(info.Info, "1986 JP");
  EXPECT_EQ(info.MegaromType, 3);
  EXPECT_EQ(info.EmulatorType, 2);
}

// Each text is stored as code page 437 and cut to its field (a character is one byte there), characters
// the code page lacks are left out, and no control character can break ROMS.CFG's lines.
TEST_F(IdentifyRomTest, TextsAreCutToTheirFields) {
  struct Case {
    std::string title, company, year, country;
    std::string full_name, publisher, info;
  };
  const Case cases[] = {
      {"Konami's Boxing and a Title Longer Than Thirty", "Konami Industry Co. Ltd.", "1985", "JP",
       "Konami's Boxing and a Title Lo", "Konami Industry", "1985 JP"},
      {"El Descubrimiento de Am\xc3\xa9rica", "Mind Games Espa\xc3\xb1\x61", "1989", "ES",
       "El Descubrimiento de Am\x82rica", "Mind Games Espa", "1989 ES"},
      {"Twenty-nine characters long! \xc3\xa9", "Fourteen chars\xc3\xb1", "", "ES",
       "Twenty-nine characters long! \x82", "Fourteen chars\xa4", "ES"},
      {"Pengu\xe2\x82\xacin \xe3\x83\x9a", "Caf\xc3\xa9 \xf0\x9f\x98\x80", "", "", "Penguin ", "Caf\x82 ",
       ""},
      {"Line\r\nbreak", "Tab\there", "19\n87", "", "Line  break", "Tab here", "19 87"},
      {"", "", "", "", "", "", ""},
      {"Info", "X", "A year of twenty characters", "NL", "Info", "X", "A year of twenty character"},
  };
  WriteHostFile("GAME.ROM", CartridgeBytes(kK));
  for (const Case& c : cases) {
    // A raw CR in XML reads as a line end; the character reference keeps it.
    WriteDatabase(std::regex_replace(Software(c.title, c.company, kK.sha1, "", c.year, c.country),
                                     std::regex("\r"), "&#13;"));
    RomIdentification fresh;
    fresh.database_files = identification.database_files;
    RomInfo info = NewRecord("GAME.ROM");
    ASSERT_EQ(IdentifyRom(fresh, dos(), "C:\\GAME.ROM", info), RomIdentified::kYes) << c.title;
    EXPECT_EQ(info.FullName, c.full_name) << c.title;
    EXPECT_EQ(info.Publisher, c.publisher) << c.title;
    EXPECT_EQ(info.Info, c.info) << c.title;
  }
}

TEST_F(IdentifyRomTest, EachTypeOfTheDatabase) {
  const std::pair<const char*, uint8_t> cases[] = {{"GenericKonami", 0}, {"16kb", 1},   {"KonamiSCC", 2},
                                                   {"Konami", 3},        {"ASCII8", 4}, {"ASCII16", 5},
                                                   {"ASCII16SRAM2", 6},  {"", 6}};
  WriteHostFile("GAME.ROM", CartridgeBytes(kK));
  for (const auto& [type, expected] : cases) {
    WriteDatabase(Software("Game", "Maker", kK.sha1, type));
    RomIdentification fresh;
    fresh.database_files = identification.database_files;
    RomInfo info = NewRecord("GAME.ROM");
    ASSERT_EQ(IdentifyRom(fresh, dos(), "C:\\GAME.ROM", info), RomIdentified::kYes) << type;
    EXPECT_EQ(info.MegaromType, expected) << type;
  }
}

// Files that are not looked into leave the record as it was, and do not even read the database.
TEST_F(IdentifyRomTest, FilesThatAreNotHashed) {
  const std::string too_big = std::string(8 * 1024 * 1024 + 1, 'K');
  WriteDatabase(Software("Too big", "X", Sha1Hex(too_big).c_str()));
  WriteHostFile("BIG.ROM", too_big);
  std::filesystem::create_directory(folder() / "DIR.ROM");
  ASSERT_EQ(::mkfifo((folder() / "PIPE.ROM").c_str(), 0600), 0);
  for (const char* path : {"C:\\BIG.ROM", "C:\\DIR.ROM", "C:\\PIPE.ROM", "C:\\MISSING.ROM", "X:\\GAME.ROM"}) {
    RomInfo info = NewRecord("GAME.ROM");
    EXPECT_EQ(IdentifyRom(identification, dos(), path, info), RomIdentified::kNo) << path;
    EXPECT_EQ(info, NewRecord("GAME.ROM")) << path;
  }
  EXPECT_FALSE(identification.database.has_value());
}

// The largest cartridge there is, 8 MB, is still identified.
TEST_F(IdentifyRomTest, EightMegabytesAreHashed) {
  const std::string largest = std::string(8 * 1024 * 1024, 'K');
  WriteDatabase(Software("Largest", "X", Sha1Hex(largest).c_str(), "ASCII8"));
  WriteHostFile("LARGEST.ROM", largest);
  RomInfo info = NewRecord("LARGEST.ROM");
  EXPECT_EQ(IdentifyRom(identification, dos(), "C:\\LARGEST.ROM", info), RomIdentified::kYes);
  EXPECT_EQ(info.FullName, "Largest");
}

TEST_F(IdentifyRomTest, UnknownDumpsAndMissingOrDamagedDatabasesChangeNothing) {
  WriteHostFile("GAME.ROM", CartridgeBytes(kK));
  const std::string cases[] = {"unknown", "missing", "damaged"};
  for (const std::string& c : cases) {
    if (c == "unknown") {
      WriteDatabase(Software("Other", "X", kA.sha1, "Konami"));
    } else if (c == "missing") {
      std::filesystem::remove(folder() / "softwaredb.xml");
    } else {
      WriteHostFile("softwaredb.xml", Database(Software("Game", "X", kK.sha1, "Konami")).substr(0, 200));
    }
    RomIdentification fresh;
    fresh.database_files = identification.database_files;
    RomInfo info = NewRecord("GAME.ROM");
    EXPECT_EQ(IdentifyRom(fresh, dos(), "C:\\GAME.ROM", info), RomIdentified::kNo) << c;
    EXPECT_EQ(info, NewRecord("GAME.ROM")) << c;
  }
}

// The user's copy is read first and its entries win; the system's fills in what it lacks.
TEST_F(IdentifyRomTest, TheFirstFileWins) {
  WriteHostFile("user.xml", Database(Software("User title", "User", kK.sha1, "ASCII16")));
  WriteHostFile("system.xml", Database(Software("System title", "System", kK.sha1, "Konami") +
                                       Software("Only in system", "System", kA.sha1)));
  WriteHostFile("K.ROM", CartridgeBytes(kK));
  WriteHostFile("A.ROM", CartridgeBytes(kA));
  identification.database_files =
      std::vector<std::string>{(folder() / "user.xml").string(), (folder() / "system.xml").string()};
  RomInfo k = NewRecord("K.ROM");
  RomInfo a = NewRecord("A.ROM");
  EXPECT_EQ(IdentifyRom(identification, dos(), "C:\\K.ROM", k), RomIdentified::kYes);
  EXPECT_EQ(IdentifyRom(identification, dos(), "C:\\A.ROM", a), RomIdentified::kYes);
  EXPECT_EQ(k.FullName, "User title");
  EXPECT_EQ(k.MegaromType, 5);
  EXPECT_EQ(a.FullName, "Only in system");
}

// The database is read at the first identification and kept: a change to the file afterwards is not seen.
TEST_F(IdentifyRomTest, TheDatabaseIsReadOnce) {
  WriteDatabase(Software("Game", "X", kK.sha1));
  WriteHostFile("GAME.ROM", CartridgeBytes(kK));
  RomInfo info = NewRecord("GAME.ROM");
  EXPECT_FALSE(identification.database.has_value());
  ASSERT_EQ(IdentifyRom(identification, dos(), "C:\\GAME.ROM", info), RomIdentified::kYes);
  std::filesystem::remove(folder() / "softwaredb.xml");
  info = NewRecord("GAME.ROM");
  EXPECT_EQ(IdentifyRom(identification, dos(), "C:\\GAME.ROM", info), RomIdentified::kYes);
  EXPECT_EQ(info.FullName, "Game");
}

// A zipped or gzipped dump is known by the image inside; an archive that holds no one image is not.
TEST_F(IdentifyRomTest, ArchivedDumpsByTheImageInside) {
  WriteDatabase(Software("Penguin Adventure", "Konami", kK.sha1, "Konami"));
  tests::WriteZip(folder() / "penguin.zip", {{"Penguin.rom", CartridgeBytes(kK)}});
  WriteHostFile("penguin.rom.gz", tests::GzipBytes(CartridgeBytes(kK), "penguin.rom"));
  for (const char* path : {"C:\\PENGUIN.ZIP", "C:\\PENGUI~1.GZ"}) {
    RomInfo info = NewRecord(LastPathPart(path));
    ASSERT_EQ(IdentifyRom(identification, dos(), path, info), RomIdentified::kYes) << path;
    EXPECT_EQ(info.FullName, "Penguin Adventure") << path;
    EXPECT_EQ(info.MegaromType, 3) << path;
  }
  tests::WriteZip(folder() / "two.zip", {{"a.rom", CartridgeBytes(kK)}, {"b.rom", CartridgeBytes(kA)}});
  const std::string too_big(8 * 1024 * 1024 + 1, 'K');
  WriteDatabase(Software("Too big", "X", Sha1Hex(too_big).c_str()));
  tests::WriteZip(folder() / "big.zip", {{"big.rom", too_big}});
  for (const char* path : {"C:\\TWO.ZIP", "C:\\BIG.ZIP"}) {
    RomIdentification fresh;
    fresh.database_files = identification.database_files;
    RomInfo info = NewRecord(LastPathPart(path));
    EXPECT_EQ(IdentifyRom(fresh, dos(), path, info), RomIdentified::kNo) << path;
    EXPECT_EQ(info, NewRecord(LastPathPart(path))) << path;
  }
}

// A ROM nothing knows, whose DOS name is an alias, is titled by the host name the alias stands for.
TEST_F(IdentifyRomTest, AnAliasedUnknownRomIsTitledByItsHostName) {
  struct Case {
    std::string host_name;
    std::string contents;
    std::string title;  // empty: no title, the name being kept
  };
  const Case cases[] = {
      {"Konami - Test Title 7.rom", CartridgeBytes(kA), "Konami - Test Title 7"},
      {"A Title Much Longer Than Thirty Characters.mx1", CartridgeBytes(kA),
       "A Title Much Longer Than Thirt"},
      // In code page 437, where \xc3\xa9 is \x82; a character it lacks and a byte that is no UTF-8 left out.
      {"Caf\xc3\xa9 \xe2\x82\xac\xff Game.rom", CartridgeBytes(kA), "Caf\x82  Game"},
      {"Knightmare II.rom.gz", tests::GzipBytes(CartridgeBytes(kA), std::nullopt), "Knightmare II"},
      {"Vol. 2 of It.zip", "not a zip", "Vol. 2 of It"},
      {"very long name.rom", std::string(9 * 1024 * 1024, 'x'), "very long name"},
      // Known to the database: its title wins.
      {"Penguin Adventure (1986).rom", CartridgeBytes(kK), "Penguin Adventure"},
      // Kept names tell nothing more than the DOS name.
      {"game.rom", CartridgeBytes(kA), ""},
      {"Game.Rom", CartridgeBytes(kA), ""},
      {"game.zip", "not a zip", ""},
  };
  WriteDatabase(Software("Penguin Adventure", "Konami", kK.sha1));
  int n = 0;
  for (const Case& c : cases) {
    const std::string folder_name = "F" + std::to_string(n++);
    const std::filesystem::path host = folder() / folder_name / c.host_name;
    WriteHostFile(folder_name + "/" + c.host_name, c.contents);
    const std::optional<std::string> dos_path = dos().DosPathOf(host.string());
    ASSERT_TRUE(dos_path) << c.host_name;
    RomInfo info = NewRecord(LastPathPart(*dos_path));
    const RomIdentified identified = IdentifyRom(identification, dos(), *dos_path, info);
    EXPECT_EQ(info.FullName, c.title) << c.host_name << " as " << *dos_path;
    EXPECT_EQ(identified == RomIdentified::kNo, c.title.empty()) << c.host_name;
    EXPECT_EQ(info.FileName, LastPathPart(*dos_path)) << c.host_name;
  }
}

// openMSX's own database, when it is installed: every dump of a megaROM the file names comes back with
// the file's title and the type its name maps onto.
TEST(InstalledSoftwareDatabase, GivesWhatTheFileStates) {
  const std::string path = "/usr/share/openmsx/softwaredb.xml";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    GTEST_SKIP() << "openMSX's software database is not installed";
  }
  const std::string xml(std::istreambuf_iterator<char>(in), {});
  SoftwareDatabase database;
  ASSERT_TRUE(database.AddXml(xml));
  EXPECT_GE(database.size(), 2000u);

  // Read with a plain pattern, not with the parser: each software's title, then its dumps.
  const std::regex software_pattern("<software>\\s*<title>([^<]*)</title>([\\s\\S]*?)</software>");
  const std::regex dump_pattern("<(rom|megarom)>(?:<type>([^<]*)</type>)?<hash>([0-9a-f]{40})</hash>");
  std::map<std::string, std::pair<std::string, std::string>> first_seen;
  for (auto s = std::sregex_iterator(xml.begin(), xml.end(), software_pattern); s != std::sregex_iterator();
       ++s) {
    const std::string title = (*s)[1];
    const std::string body = (*s)[2];
    for (auto d = std::sregex_iterator(body.begin(), body.end(), dump_pattern); d != std::sregex_iterator();
         ++d) {
      first_seen.try_emplace((*d)[3], title, (*d)[2]);
    }
  }
  ASSERT_GE(first_seen.size(), 2000u);
  std::map<uint8_t, int> per_type;
  for (const auto& [hash, seen] : first_seen) {
    const std::optional<SoftwareEntry> entry = database.Find(hash);
    ASSERT_TRUE(entry) << hash;
    if (seen.first.find('&') == std::string::npos) {
      EXPECT_EQ(entry->title, seen.first) << hash;
    }
    EXPECT_EQ(entry->mapper, seen.second) << hash;
    ++per_type[LauncherMegaromType(entry->mapper)];
  }
  // The common mappers are all there, and so are plain ROMs.
  for (uint8_t type : {0, 1, 2, 3, 4, 5, 6}) {
    EXPECT_GT(per_type[type], 0) << int{type};
  }
  // Two well-known cartridges, as the file states them.
  const std::optional<SoftwareEntry> aleste = database.Find("da58f56d4b1660bc36d74bfb29776ef8ec61a831");
  ASSERT_TRUE(aleste);
  EXPECT_EQ(aleste->title, "10th Frame");
  EXPECT_EQ(LauncherMegaromType(aleste->mapper), 5);
}

}  // namespace
}  // namespace tolvex

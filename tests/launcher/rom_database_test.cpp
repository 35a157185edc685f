/*
 * Checks how ROM records are found in and written to ROMS.CFG, a text file with six lines to a
 * record, using files in a temporary directory. One set of cases feeds raw file contents to the
 * look-up and then to PickRomInfo, which must agree with a save followed by a look-up. The other
 * set saves records and compares the resulting file byte for byte. Throughout, names match
 * whatever their case, the first match wins, and reading stops at a number line that holds no
 * number. A look-up then treats later records as not stored, while a save leaves the file
 * untouched.
 */
#include "launcher/rom_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "temp_directory.h"

namespace tolvex {
namespace {

// Comparing these strings instead of the records makes a failure print all six fields. The two
// types go through int{} because a stream writes an unsigned eight-bit value as a character.
std::string Describe(const RomInfo& r) {
  std::ostringstream out;
  out << "FileName=\"" << r.FileName.str() << "\" FullName=\"" << r.FullName.str() << "\" Publisher=\""
      << r.Publisher.str() << "\" Info=\"" << r.Info.str() << "\" MegaromType=" << int{r.MegaromType}
      << " EmulatorType=" << int{r.EmulatorType};
  return out.str();
}

// The arguments come in the order of the lines in ROMS.CFG, which is not the order Describe
// prints.
RomInfo Record(std::string_view name, uint8_t megarom, uint8_t emulator, std::string_view full_name,
               std::string_view publisher, std::string_view info) {
  RomInfo r;
  r.FileName = name;
  r.MegaromType = megarom;
  r.EmulatorType = emulator;
  r.FullName = full_name;
  r.Publisher = publisher;
  r.Info = info;
  return r;
}

// An empty text still gives a line of its own, so a record takes six lines whatever it holds. The
// line numbers expected for damaged databases count on that.
std::string Lines(const RomInfo& r) {
  return CrLfLines({r.FileName.str(), std::to_string(r.MegaromType), std::to_string(r.EmulatorType),
                    r.FullName.str(), r.Publisher.str(), r.Info.str()});
}

const RomInfo kKnight = Record("KNIGHT.ROM", 1, 0, "Knightmare", "Konami", "Shoot upwards");
const RomInfo kAleste = Record("ALESTE.ROM", 4, 1, "Aleste", "Compile", "MSX2 shooter");
// The empty Info makes this record's last line blank. In kThree the file therefore ends with a
// blank line that belongs to a record and must survive a rewrite, unlike the surplus blank lines
// that are dropped.
const RomInfo kPenguin = Record("PENGUIN.ROM", 0, 0, "Penguin Adventure", "Konami", "");

struct LookUpCase {
  const char* what;
  std::string database;  // the bytes of ROMS.CFG; "(none)" for no file at all
  std::string name;
  RomInfo expected;
};

// GoogleTest finds this function through argument-dependent lookup and prints the parameter with
// it; otherwise a failure would show the struct's raw bytes.
void PrintTo(const LookUpCase& c, std::ostream* os) {
  *os << c.what << " / looking up \"" << c.name << "\"";
}

class LookUpTest : public TempDirectoryTest, public ::testing::WithParamInterface<LookUpCase> {};

TEST_P(LookUpTest, FindsTheRecord) {
  const LookUpCase& c = GetParam();
  if (c.database != "(none)") {
    WriteHostFile("ROMS.CFG", c.database);
  }
  // The fields start with values that no case expects, so one the look-up fails to set shows up in
  // the comparison.
  RomInfo info = Record("OLD", 9, 9, "old", "old", "old");
  const RomRecord record = LookUpRomInfo(dos(), c.name, info);
  EXPECT_EQ(Describe(info), Describe(c.expected));
  // An unknown ROM gets its name cut to 12 characters, the types 6 and 2 and empty texts. No case
  // stores a record with just these values, so they can stand for "not found". A damaged record
  // does count as found: BAD.ROM comes back with 0 and 0.
  const bool is_new = info == Record(std::string(c.name).substr(0, 12), 6, 2, "", "", "");
  EXPECT_EQ(record, is_new ? RomRecord::kNotFound : RomRecord::kFound);
}

// A pick reads the database once, and ends exactly as storing the slot's previous record and then looking
// the picked name up would: the same record, the same file.
TEST_P(LookUpTest, APickIsTheSaveAndThenTheLookUp) {
  const LookUpCase& c = GetParam();
  // The three previous records take different paths: "None" is never stored, OLD.ROM is a new key
  // to append, and the third has the key being picked. In the third case the pick must return what
  // it has just saved, not what the file held before.
  for (const RomInfo& previous :
       {Record("None", 1, 1, "", "", ""), Record("OLD.ROM", 3, 1, "Typed", "", ""),
        Record(std::string(c.name).substr(0, 12), 1, 0, "Typed for the picked one", "", "")}) {
    SCOPED_TRACE(previous.FileName.str());
    // The save of an earlier round may have created or changed the file, so each round starts from
    // the case's own bytes. Removing a file that does not exist is no error here.
    std::filesystem::remove("ROMS.CFG");
    if (c.database != "(none)") {
      WriteHostFile("ROMS.CFG", c.database);
    }
    if (previous.FileName != "None") {
      SaveRomInfo(dos(), previous);
    }
    RomInfo expected;
    const RomRecord expected_record = LookUpRomInfo(dos(), c.name, expected);
    // The marker keeps a missing file apart from an empty one, so a pick that creates a file where
    // the save and look-up would not is noticed.
    const std::string expected_file = HostFileExists("ROMS.CFG") ? ReadHostFile("ROMS.CFG") : "(none)";

    // The single call must start from the same bytes as the two separate ones; otherwise it would
    // read the file they have already updated.
    std::filesystem::remove("ROMS.CFG");
    if (c.database != "(none)") {
      WriteHostFile("ROMS.CFG", c.database);
    }
    const RomPick pick = PickRomInfo(dos(), previous, c.name);
    EXPECT_EQ(Describe(pick.info), Describe(expected));
    EXPECT_EQ(pick.record, expected_record);
    EXPECT_EQ(HostFileExists("ROMS.CFG") ? ReadHostFile("ROMS.CFG") : "(none)", expected_file);
  }
}

// Objects at namespace scope are initialised from top to bottom within a file, so this has to stay
// below the three records it is built from.
const std::string kThree = Lines(kKnight) + Lines(kAleste) + Lines(kPenguin);

// Some expected values are worked out by rule. Numbers keep their low eight bits, so 262 = 256 + 6
// gives 6 and -1 gives 255. Texts are cut to 12, 30, 15 and 26 characters for name, full name,
// publisher and info. The cut applies to stored names but not to the name looked up, so
// AVERYLONGNAME.ROM does not match a stored AVERYLONGNAM. A number line without digits clears both
// types and the texts, whereas a file that simply ends after "3" keeps the 3 and leaves the rest
// empty.
INSTANTIATE_TEST_SUITE_P(
    Records, LookUpTest,
    ::testing::Values(
        LookUpCase{"found whatever the case, with the stored case", kThree, "knight.rom", kKnight},
        LookUpCase{"the last record", kThree, "PENGUIN.ROM", kPenguin},
        LookUpCase{"not stored gives the new-ROM record", kThree, "GAME.ROM",
                   Record("GAME.ROM", 6, 2, "", "", "")},
        LookUpCase{"the new-ROM record's name is cut to 12", kThree, "AVERYLONGNAME.ROM",
                   Record("AVERYLONGNAM", 6, 2, "", "", "")},
        LookUpCase{"a longer name never matches a stored one",
                   Lines(Record("AVERYLONGNAM", 1, 1, "T", "P", "I")), "AVERYLONGNAME.ROM",
                   Record("AVERYLONGNAM", 6, 2, "", "", "")},
        LookUpCase{"no database", "(none)", "KNIGHT.ROM", Record("KNIGHT.ROM", 6, 2, "", "", "")},
        LookUpCase{"empty database", "", "KNIGHT.ROM", Record("KNIGHT.ROM", 6, 2, "", "", "")},
        LookUpCase{"the first of two records with one key",
                   Lines(kAleste) + Lines(Record("knight.rom", 2, 2, "Second", "", "")) + Lines(kKnight),
                   "KNIGHT.ROM", Record("knight.rom", 2, 2, "Second", "", "")},
        LookUpCase{"blanks before a number and text after it",
                   CrLfLines({"GAME.ROM", "   5 (ASCII 16kB)", "\t1x", "Game", "Pub", "Info"}), "GAME.ROM",
                   Record("GAME.ROM", 5, 1, "Game", "Pub", "Info")},
        LookUpCase{"numbers keep their low eight bits", CrLfLines({"GAME.ROM", "262", "-1", "T", "P", "I"}),
                   "GAME.ROM", Record("GAME.ROM", 6, 255, "T", "P", "I")},
        LookUpCase{
            "texts are cut to their fields",
            CrLfLines({"ABCDEFGHIJKLMNOP", "1", "1", std::string(40, 't'), std::string(20, 'p'),
                       std::string(30, 'i')}) +
                Lines(kKnight),
            "ABCDEFGHIJKL",
            Record("ABCDEFGHIJKL", 1, 1, std::string(30, 't'), std::string(15, 'p'), std::string(26, 'i'))},
        LookUpCase{"the rest of a cut line is not the next line",
                   CrLfLines({"GAME.ROM" + std::string(10, ' ') + "KNIGHT.ROM", "1", "1", "T", "P", "I"}),
                   "KNIGHT.ROM", Record("KNIGHT.ROM", 6, 2, "", "", "")},
        LookUpCase{"a number line with no number: the record found with nothing but its name",
                   Lines(kAleste) + CrLfLines({"BAD.ROM", "four", "1", "T", "P", "I"}) + Lines(kKnight),
                   "bad.rom", Record("BAD.ROM", 0, 0, "", "", "")},
        LookUpCase{"a bad second number clears the first too", CrLfLines({"BAD.ROM", "4", "", "T", "P", "I"}),
                   "BAD.ROM", Record("BAD.ROM", 0, 0, "", "", "")},
        LookUpCase{"nothing after a number line with no number is read",
                   Lines(kAleste) + CrLfLines({"BAD.ROM", "four", "1", "T", "P", "I"}) + Lines(kKnight),
                   "KNIGHT.ROM", Record("KNIGHT.ROM", 6, 2, "", "", "")},
        LookUpCase{"a record cut short by the end of the file", Lines(kAleste) + CrLfLines({"GAME.ROM", "3"}),
                   "GAME.ROM", Record("GAME.ROM", 3, 0, "", "", "")},
        LookUpCase{"trailing blank lines read as one more empty record", kThree + "\r\n\r\n", "",
                   Record("", 0, 0, "", "", "")},
        LookUpCase{"line feeds alone", "KNIGHT.ROM\n1\n0\nKnightmare\nKonami\nShoot upwards\n", "KNIGHT.ROM",
                   kKnight},
        LookUpCase{"a CR alone ends a line", "KNIGHT.ROM\r1\r0\rKnightmare\rKonami\rShoot upwards\r",
                   "KNIGHT.ROM", kKnight},
        LookUpCase{"Ctrl-Z ends the database", Lines(kAleste) + "\x1a" + Lines(kKnight), "KNIGHT.ROM",
                   Record("KNIGHT.ROM", 6, 2, "", "", "")}));

class SaveTest : public TempDirectoryTest {
 protected:
  void ExpectDatabase(const std::string& expected) {
    EXPECT_EQ(ReadHostFile("ROMS.CFG"), expected);
    // The directory must hold the database and nothing else, both after a successful save and
    // after a refused one.
    EXPECT_EQ(HostNames(), std::vector<std::string>{"ROMS.CFG"}) << "a temporary left behind";
  }
};

TEST_F(SaveTest, TheFirstSaveCreatesTheDatabase) {
  SaveRomInfo(dos(), kKnight);
  ExpectDatabase(Lines(kKnight));
}

TEST_F(SaveTest, ANewKeyIsAppended) {
  WriteHostFile("ROMS.CFG", Lines(kKnight) + Lines(kAleste));
  SaveRomInfo(dos(), kPenguin);
  ExpectDatabase(kThree);
}

TEST_F(SaveTest, AStoredKeyIsReplacedInItsPlace) {
  WriteHostFile("ROMS.CFG", kThree);
  // The key matches although the case differs, and the new spelling replaces the stored one along
  // with the other fields.
  const RomInfo changed = Record("aleste.rom", 5, 2, "Aleste 2", "Compile", "Edited");
  SaveRomInfo(dos(), changed);
  ExpectDatabase(Lines(kKnight) + Lines(changed) + Lines(kPenguin));
}

// Saving and looking up both settle on the first record with a key. If they differed, an edit
// could be stored and then not be found again; the look-up at the end checks this. The second copy
// stays in the file unchanged.
TEST_F(SaveTest, OnlyTheFirstOfTwoRecordsWithOneKeyIsReplaced) {
  const RomInfo second = Record("KNIGHT.ROM", 2, 2, "Second copy", "", "");
  WriteHostFile("ROMS.CFG", Lines(kAleste) + Lines(kKnight) + Lines(second));
  const RomInfo changed = Record("KNIGHT.ROM", 3, 0, "Changed", "", "");
  SaveRomInfo(dos(), changed);
  ExpectDatabase(Lines(kAleste) + Lines(changed) + Lines(second));
  RomInfo found;
  LookUpRomInfo(dos(), "KNIGHT.ROM", found);
  EXPECT_EQ(Describe(found), Describe(changed));
}

TEST_F(SaveTest, NoneAndAnEmptyNameLeaveTheRecordsAsTheyAre) {
  WriteHostFile("ROMS.CFG", kThree);
  for (const char* name : {"None", ""}) {
    SCOPED_TRACE(name);
    SaveRomInfo(dos(), Record(name, 1, 1, "T", "P", "I"));
    ExpectDatabase(kThree);
  }
}

// Compared as a key, "None" would match the stored NONE, since case is ignored. It has to be
// recognised as "no ROM" before any comparison, or the values 6 and 2 would overwrite that record.
TEST_F(SaveTest, NoneIsNotAKeyEvenForARecordNamedNone) {
  const RomInfo none_file = Record("NONE", 1, 1, "A ROM called NONE", "", "");
  WriteHostFile("ROMS.CFG", Lines(none_file));
  SaveRomInfo(dos(), Record("None", 6, 2, "", "", ""));
  ExpectDatabase(Lines(none_file));
}

// Saving one record rewrites the others from their parsed values, not from their bytes: " 4 x"
// becomes 4, the 40 characters of the full name become 30, and bare line feeds become CR LF.
TEST_F(SaveTest, RecordsAreCopiedAsTheyReadBack) {
  WriteHostFile("ROMS.CFG", CrLfLines({"LONG.ROM", " 4 x", "1", std::string(40, 't'), "P", "I"}) +
                                "KNIGHT.ROM\n1\n0\nKnightmare\nKonami\nShoot upwards\n");
  SaveRomInfo(dos(), kPenguin);
  ExpectDatabase(Lines(Record("LONG.ROM", 4, 1, std::string(30, 't'), "P", "I")) + Lines(kKnight) +
                 Lines(kPenguin));
}

// A look-up may read surplus blank lines as an empty record, but a save drops them, so the new
// record follows the last real one directly. A line of spaces counts as blank too.
TEST_F(SaveTest, TrailingBlankLinesAreNotCopied) {
  for (const std::string& tail :
       {std::string("\r\n"), std::string("\r\n\r\n\r\n"), std::string("  \r\n\r\n")}) {
    SCOPED_TRACE(tail);
    WriteHostFile("ROMS.CFG", Lines(kKnight) + tail);
    SaveRomInfo(dos(), kAleste);
    ExpectDatabase(Lines(kKnight) + Lines(kAleste));
  }
}

// A record the file ends inside still names a ROM: it is copied as it reads back, its missing lines as
// empty texts and 0, rather than lost.
TEST_F(SaveTest, ACutRecordIsCopiedAsItReadsBack) {
  struct Case {
    std::string tail;
    RomInfo copied;
  };
  // A missing number line differs from a blank one: when the file ends after "6" the second number
  // is 0 and the record is kept, while a blank line in that place counts as damage and stops the
  // save. The last case also lacks its final line end, and "Pub" is still read.
  for (const Case& c :
       {Case{CrLfLines({"HALF.ROM"}), Record("HALF.ROM", 0, 0, "", "", "")},
        Case{CrLfLines({"HALF.ROM", "6"}), Record("HALF.ROM", 6, 0, "", "", "")},
        Case{CrLfLines({"HALF.ROM", "6", "1", "Half"}), Record("HALF.ROM", 6, 1, "Half", "", "")},
        Case{"HALF.ROM\r\n6\r\n1\r\nHalf\r\nPub", Record("HALF.ROM", 6, 1, "Half", "Pub", "")}}) {
    SCOPED_TRACE(c.tail);
    WriteHostFile("ROMS.CFG", Lines(kKnight) + c.tail);
    SaveRomInfo(dos(), kAleste);
    ExpectDatabase(Lines(kKnight) + Lines(c.copied) + Lines(kAleste));
  }
}

TEST_F(SaveTest, ACutRecordWithTheKeyIsReplacedInFull) {
  // Only two of the record's six lines are present. The match needs just the name, and the
  // replacement writes all six.
  WriteHostFile("ROMS.CFG", Lines(kKnight) + CrLfLines({"ALESTE.ROM", "6"}));
  SaveRomInfo(dos(), kAleste);
  ExpectDatabase(Lines(kKnight) + Lines(kAleste));
}

// Reading stops at a number line that is no number, so a rewrite would lose every record behind it.
TEST_F(SaveTest, ADatabaseThatCannotBeReadToTheEndIsNotRewritten) {
  const std::string damaged =
      Lines(kKnight) + CrLfLines({"BAD.ROM", "four", "1", "T", "P", "I"}) + Lines(kAleste);
  // The three records stand for a new key, the key of the damaged record and a key in front of the
  // damage. The last is refused as well, because replacing it would still mean rewriting
  // everything behind it.
  for (const RomInfo& saved : {kPenguin, Record("BAD.ROM", 1, 1, "", "", ""), kKnight}) {
    SCOPED_TRACE(saved.FileName.str());
    WriteHostFile("ROMS.CFG", damaged);
    EXPECT_EQ(SaveRomInfo(dos(), saved), (SaveFailure{"ROMS.CFG", ReplaceError::kNone, 8}));
    ExpectDatabase(damaged);
  }
}

// The user is told the line at which the reading stops, as an editor counts lines.
TEST_F(SaveTest, ADamagedDatabaseIsNamedWithItsLine) {
  struct Case {
    std::string database;
    std::size_t line;
  };
  const Case cases[] = {
      {CrLfLines({"BAD.ROM", "x", "1", "T", "P", "I"}), 2},
      {Lines(kKnight) + Lines(kAleste) + CrLfLines({"BAD.ROM", "4", "", "T", "P", "I"}), 15},
      {"KNIGHT.ROM\n1\n0\nKnightmare\nKonami\nShoot upwards\nBAD.ROM\n?\n", 8},
      {CrLfLines({"", ""}) + Lines(kKnight), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database);
    WriteHostFile("ROMS.CFG", c.database);
    EXPECT_EQ(SaveRomInfo(dos(), kPenguin), (SaveFailure{"ROMS.CFG", ReplaceError::kNone, c.line}));
    ExpectDatabase(c.database);
  }
}

TEST_F(SaveTest, SeveralRecordsInOneStepAreSavedOneAfterTheOther) {
  WriteHostFile("ROMS.CFG", kThree);
  const RomInfo changed = Record("ALESTE.ROM", 5, 2, "Aleste 2", "Compile", "Edited");
  const RomInfo added = Record("NEW.ROM", 6, 2, "New", "", "");
  const RomInfo changed_again = Record("aleste.rom", 1, 1, "Aleste again", "", "");
  // The records are applied in order, so the third finds the key the first has just written and
  // replaces it in the same place. NEW.ROM goes to the end, and the first version of Aleste is not
  // left in the file. An empty result means that the save succeeded.
  EXPECT_EQ(SaveRomInfos(dos(), std::vector<RomInfo>{changed, added, changed_again}), std::nullopt);
  ExpectDatabase(Lines(kKnight) + Lines(changed_again) + Lines(kPenguin) + Lines(added));
}

}  // namespace
}  // namespace tolvex

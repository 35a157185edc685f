// The drive table as the text a child program inherits.
#include "tools/openmsx_bridge/drive_table_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tolvex {
namespace {

// A failed parse gives an empty map here, just like a table without drives, so a test that must
// tell them apart has to check the outcome itself.
std::map<char, std::string> EntriesOf(const Outcome<DriveTable>& parsed) {
  return parsed ? parsed.value->Entries() : std::map<char, std::string>{};
}

TEST(DriveTableText, Parse) {
  struct Case {
    const char* text;
    std::map<char, std::string> expected;
  };
  const Case cases[] = {
      {"C=/", {{'C', "/"}}},
      {"C=/;D=/tmp/x", {{'C', "/"}, {'D', "/tmp/x"}}},
      {"d=/tmp/x", {{'D', "/tmp/x"}}},
      {"C=/;", {{'C', "/"}}},
      {";;C=/", {{'C', "/"}}},
      {"D=/a;D=/b", {{'D', "/b"}}},
      // Only the first '=' separates: the folder may hold more of them, and blanks.
      {"E=/tmp/a=b c", {{'E', "/tmp/a=b c"}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseDriveTable(c.text);
    // Without this check a failed parse could pass as a case that expects no entries.
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.error;
    EXPECT_EQ(EntriesOf(parsed), c.expected) << c.text;
  }
}

// An entry needs exactly one letter, an equals sign and a folder. "C=/;=/x" shows that one bad
// entry fails the whole text, even after a good one.
TEST(DriveTableText, BadEntriesAreNamed) {
  for (const char* text : {"C", "C=", "C:/", "CD=/x", "1=/x", "C=/;=/x", "/tmp"}) {
    const auto parsed = ParseDriveTable(text);
    EXPECT_FALSE(parsed) << text;
    EXPECT_NE(parsed.error.find("TOLVEX_DRIVES"), std::string::npos) << text << ": " << parsed.error;
  }
}

// The drives are mapped as D, C, Q but written by letter, so the text does not depend on the order
// of the Map calls.
TEST(DriveTableText, FormatReadsBack) {
  DriveTable drives;
  drives.Map('D', "/tmp/x");
  drives.Map('C', "/");
  drives.Map('Q', "/srv/with blank");
  EXPECT_EQ(FormatDriveTable(drives), "C=/;D=/tmp/x;Q=/srv/with blank");
  EXPECT_EQ(EntriesOf(ParseDriveTable(FormatDriveTable(drives))), drives.Entries());
}

// Written out as it stands, D's folder would read back as D=/tmp/a and a drive E on /etc that was
// never mapped. Only D is dropped; C is still written.
TEST(DriveTableText, FolderWithSeparatorIsLeftOutNotSplit) {
  DriveTable drives;
  drives.Map('C', "/");
  drives.Map('D', "/tmp/a;E=/etc");
  EXPECT_EQ(FormatDriveTable(drives), "C=/");
}

// Only a null pointer counts as absent and puts C on the root. A text that is present is taken as
// it stands: "D=/tmp" gets no C added.
TEST(DriveTableText, InheritedTableDefaultsToTheRootOnlyWhenAbsent) {
  EXPECT_EQ(EntriesOf(InheritedDriveTable(nullptr)), (std::map<char, std::string>{{'C', "/"}}));
  EXPECT_EQ(EntriesOf(InheritedDriveTable("D=/tmp")), (std::map<char, std::string>{{'D', "/tmp"}}));
  const auto empty = InheritedDriveTable("");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty.value->Entries().empty());
}

}  // namespace
}  // namespace tolvex

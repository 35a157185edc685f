/*
 * Checks the helpers that change case and take DOS paths apart, on byte strings in which values
 * from 0x80 up are code-page characters. The helpers share one signature, so a single
 * parameterised test runs a table of them, each row naming its function, input and expected text.
 * Separate tests cover inputs longer than 255 bytes and the comparison that ignores case.
 */
#include "platform/text/dos_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

using Helper = std::string (*)(std::string_view);

struct Case {
  const char* helper_name;
  Helper helper;
  std::string input;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// a failure then shows the call, such as UpperCase("Game1.rom").
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.helper_name << "(\"" << c.input << "\")";
}

class PathHelperTest : public testing::TestWithParam<Case> {};

TEST_P(PathHelperTest, GivesTheExpectedText) {
  const Case& c = GetParam();
  EXPECT_EQ(c.helper(c.input), c.expected);
}

// Fills the first two fields of a Case from one name: HELPER(NamePart) becomes "NamePart",
// NamePart.
#define HELPER(f) #f, f

// The odd results are deliberate expectations. DirectoryPart gives back the whole input when it
// holds no backslash, even for C:GAME.ROM. ExtensionPart finds none when the only dot comes first,
// as in .ROM. NamePart takes out the dot and at most three characters after it, so AB.CDEF leaves
// ABF.
INSTANTIATE_TEST_SUITE_P(
    Table, PathHelperTest,
    testing::Values(
        Case{HELPER(UpperCase), "Game1.rom", "GAME1.ROM"},
        Case{HELPER(UpperCase), "a\x81z\xe9{`@[", "A\x81Z\xe9{`@["}, Case{HELPER(UpperCase), "", ""},
        Case{HELPER(DosUpper), "a\x81z\xe9{`@[", "A\x81Z\xe9{`@["}, Case{HELPER(DosUpper), "", ""},
        Case{HELPER(DirectoryPart), "C:\\EMU\\FMSX.EXE", "C:\\EMU\\"},
        Case{HELPER(DirectoryPart), "C:\\", "C:\\"}, Case{HELPER(DirectoryPart), "C:GAME.ROM", "C:GAME.ROM"},
        Case{HELPER(DirectoryPart), "*.ROM", "*.ROM"}, Case{HELPER(DirectoryPart), "", ""},
        Case{HELPER(DirectoryPart), "C:\\ROMS\\*.ROM", "C:\\ROMS\\"}, Case{HELPER(DirectoryPart), "\\", "\\"},
        Case{HELPER(LastPathPart), "C:\\ROMS\\*.ROM", "*.ROM"},
        Case{HELPER(LastPathPart), "C:\\GAMES\\MSX\\", "MSX"}, Case{HELPER(LastPathPart), "C:\\", "C:"},
        Case{HELPER(LastPathPart), "\\", ""}, Case{HELPER(LastPathPart), "*.ROM", "*.ROM"},
        Case{HELPER(LastPathPart), "", ""}, Case{HELPER(LastPathPart), "X\\", "X"},
        Case{HELPER(LastPathPart), "\\X", "X"}, Case{HELPER(LastPathPart), "C:\\A\\\\", "A\\"},
        Case{HELPER(ExtensionPart), "GAME.ROM", ".ROM"}, Case{HELPER(ExtensionPart), "README", ""},
        Case{HELPER(ExtensionPart), ".", ""}, Case{HELPER(ExtensionPart), ".ROM", ""},
        Case{HELPER(ExtensionPart), "A.", "."}, Case{HELPER(NamePart), "GAME.ROM", "GAME"},
        Case{HELPER(NamePart), "README", "README"}, Case{HELPER(NamePart), ".", ""},
        Case{HELPER(NamePart), "..", ""}, Case{HELPER(NamePart), "A.B", "A"},
        Case{HELPER(NamePart), "AB.CDEF", "ABF"}));

TEST(PathHelperLimits, InputsLongerThan255AreCutFirst) {
  // DosUpper keeps all 300 bytes, while UpperCase stops at 255; the name's dot is at offset 300,
  // so the cut loses it and ExtensionPart finds nothing.
  EXPECT_EQ(DosUpper(std::string(300, 'a')), std::string(300, 'A'));
  const std::string long_name = std::string(300, 'a') + ".rom";
  EXPECT_EQ(UpperCase(long_name), std::string(255, 'A'));
  EXPECT_EQ(ExtensionPart(long_name), "");
  // The backslash past the 255th byte is never seen.
  EXPECT_EQ(DirectoryPart(std::string(255, 'x') + "\\y"), std::string(255, 'x'));
}

// Only a-z meet their capitals: the bytes beside the letters in ASCII, and code-page letters whose
// capitals lie 32 below them (0xE1 and 0xC1), stay apart.
TEST(EqualsIgnoringCase, OnlyAsciiLettersMeetTheirCapitals) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  // The list type is spelled out because a range-for can't deduce it from nested braces. The pairs
  // @ and ` (0x40, 0x60) and [ and { (0x5B, 0x7B) differ by 32 just as A and a do, so a comparison
  // that merely ignored that bit would fail here.
  for (const Case& c : std::initializer_list<Case>{{"fmsx.cfg", "FMSX.CFG", true},
                                                   {"Roms.Cfg", "rOMS.cFG", true},
                                                   {"", "", true},
                                                   {"A", "AB", false},
                                                   {"@", "`", false},
                                                   {"[", "{", false},
                                                   {"\xe1", "\xc1", false},
                                                   {std::string(300, 'x'), std::string(300, 'X'), true}}) {
    EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal) << "\"" << c.a << "\" and \"" << c.b << "\"";
  }
}

}  // namespace
}  // namespace tolvex

#include "platform/dos/case_variants.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace tolvex {
namespace {

using Found = CaseVariants::Found;

// Enough names that asking for a name's variants costs less than reading the folder, on any file system.
void Crowd(const tests::TempFolder& folder) {
  for (int i = 0; i < 600; ++i) {
    folder.Write("a name long enough to make the folder big " + std::to_string(i));
  }
}

TEST(AskCaseVariants, TellsNoneOneOrReadTheFolder) {
  struct Case {
    std::vector<std::string> files;  // besides a few that are no case variant of the name
    std::string name;
    bool crowded;
    Found found;
    std::string one;
  };
  const Case cases[] = {
      {{}, "FMSX.CFG", true, Found::kNone, ""},
      {{"fmsx.cfg"}, "FMSX.CFG", true, Found::kOne, "fmsx.cfg"},
      {{"Fmsx.Cfg"}, "fmsx.cfg", true, Found::kOne, "Fmsx.Cfg"},
      {{"fmsx.cfg", "FMSX.CFG"}, "FMSX.CFG", true, Found::kReadFolder, ""},
      {{"tOLVEX.CFg", "tolvex.cfG"}, "tolvex.cfg", true, Found::kReadFolder, ""},
      {{"1234.567"}, "1234.567", true, Found::kOne, "1234.567"},
      // More letters than an 8.3 name has: the host is not asked 4,096 times.
      {{"abcdefghijkl"}, "abcdefghijkl", true, Found::kReadFolder, ""},
      // A folder of a few names is read: that costs less than 512 questions.
      {{"tolvex.cfg"}, "TOLVEX.CFG", false, Found::kReadFolder, ""},
  };
  for (const Case& c : cases) {
    const tests::TempFolder folder;
    folder.Write("fmsx.cfg.bak");
    folder.Write("FMSX.CF");
    folder.MakeDir("other");
    if (c.crowded) {
      Crowd(folder);
    }
    for (const std::string& file : c.files) {
      folder.Write(file);
    }
    const CaseVariants variants = AskCaseVariants(folder.str(), c.name);
    EXPECT_EQ(variants.found, c.found)
        << c.name << " among " << c.files.size() << (c.crowded ? " crowded" : "");
    EXPECT_EQ(variants.name, c.one) << c.name;
  }
}

// A dangling link is an entry of the folder as much as a file is.
TEST(AskCaseVariants, ALinkToNothingIsAVariant) {
  const tests::TempFolder folder;
  Crowd(folder);
  std::filesystem::create_symlink(folder.path() / "gone", folder.path() / "Roms.cfg");
  const CaseVariants variants = AskCaseVariants(folder.str(), "ROMS.CFG");
  EXPECT_EQ(variants.found, Found::kOne);
  EXPECT_EQ(variants.name, "Roms.cfg");
}

// A folder that may be read but not searched can't answer by name: it has to be read.
TEST(AskCaseVariants, AFolderThatCantBeSearchedIsRead) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root searches every folder";
  }
  const tests::TempFolder folder;
  folder.Write("closed/roms.cfg");
  for (int i = 0; i < 600; ++i) {
    folder.Write("closed/a name long enough to make the folder big " + std::to_string(i));
  }
  std::filesystem::permissions(folder.path() / "closed", std::filesystem::perms::owner_read);
  EXPECT_EQ(AskCaseVariants((folder.path() / "closed").string(), "ROMS.CFG").found, Found::kReadFolder);
}

}  // namespace
}  // namespace tolvex

/*
 * Checks how a DosView reads, opens, renames and deletes text files. Each test writes files under
 * exact host names into a temporary folder that is also the current directory, then asks for them
 * through the view by bare DOS names. The outcome is checked on the host side, by the folder's own
 * listing or the file's content, so that a name found in the wrong case shows. Reading goes
 * through the reader an opening returns, whose end test and line reads have to agree.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/dos_view.h"
#include "platform/dos/text_files.h"
#include "tests/temp_folder.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using tests::InFolder;
using tests::TempFolder;

// Text files are used by bare name in the current directory, so each test stands in a folder of its own.
class TextFilesTest : public testing::Test {
 protected:
  TextFilesTest() : here_(tmp_.path()) {}

  // Reads the folder directly rather than through the view, so the names come in the case they
  // have on the host. They are sorted because a directory iterator promises no order.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these members matters: here_ is built from the path of tmp_, so tmp_ must be
  // declared first; it is also destroyed last.
  TempFolder tmp_;
  InFolder here_;
  DosView dos_{DriveTable()};
};

// max_length is the most bytes kept of a line, not a limit on the lines themselves: with 0, "abc"
// and its line end still count as one line, an empty one.
struct ReadCase {
  std::string content;
  std::size_t max_length;
  std::vector<std::string> lines;
};

// Makes line ends and Ctrl-Z visible in a failure message and cuts the text at 40 bytes, so that
// the case of a megabyte prints 40 letters and "... (1048581 bytes)".
std::string Printable(const std::string& text) {
  std::string shown;
  for (char c : text.substr(0, 40)) {
    shown += c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == 26 ? "^Z" : std::string(1, c);
  }
  return text.size() > 40 ? shown + "... (" + std::to_string(text.size()) + " bytes)" : shown;
}

TEST_F(TextFilesTest, ReadsLinesTheDosWay) {
  // The CR is byte 65535 and the LF byte 65536, on either side of a 64 KiB boundary. A reader that
  // forgot the CR there would take the LF for a second line end and give an empty line before
  // "after".
  const std::string across_buffers = std::string(65535, 'x') + "\r\nafter";  // CR and LF in different reads
  // Only CR followed by LF is one line end: in a, CR, CR, LF, b the first CR ends "a" and the pair
  // ends an empty line, while LF followed by CR is two ends. The literal with "def" is split
  // because d, e and f are hex digits and would be read as part of the escape.
  const ReadCase cases[] = {
      {"a\r\nb\r\n", 255, {"a", "b"}},
      {"a\nb", 255, {"a", "b"}},
      {"a\rb\r", 255, {"a", "b"}},  // DOS ends a line at the CR itself
      {"a\r\r\nb", 255, {"a", "", "b"}},
      {"a\n\rb", 255, {"a", "", "b"}},
      {"\r\n\r\n", 255, {"", ""}},
      {"", 255, {}},
      {"abc\x1a"
       "def\r\nghi\r\n",
       255,
       {"abc"}},  // Ctrl-Z ends the file
      {"abc\r\n\x1a\r\nmore", 255, {"abc"}},
      {"\x1a", 255, {}},
      {"abcdef\r\nxy", 3, {"abc", "xy"}},  // the rest of a long line is skipped
      {"abcdef\rxy", 3, {"abc", "xy"}},
      {"abcdef\x1axy", 3, {"abc"}},
      {"abc\r\n", 0, {""}},
      {std::string(1 << 20, 'y') + "\r\nend", 255, {std::string(255, 'y'), "end"}},
      {across_buffers, 70000, {std::string(65535, 'x'), "after"}},
      {"caf\xe9\t\x01\r\n", 255, {"caf\xe9\t\x01"}},
  };
  for (const auto& c : cases) {
    tmp_.Write("IN.TXT", c.content);
    const auto reader = dos_.OpenText("IN.TXT");
    ASSERT_NE(reader, nullptr);
    std::vector<std::string> lines;
    std::string line;
    for (;;) {
      // Asked before each read, the end test must foretell whether that read succeeds, and must
      // use up nothing: after "abc" and a Ctrl-Z it is true although bytes follow.
      const bool at_end = reader->AtEnd();
      const bool read = reader->ReadLine(line, c.max_length);
      EXPECT_EQ(at_end, !read) << "content " << Printable(c.content) << " after " << lines.size() << " lines";
      if (!read) {
        break;
      }
      lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines) << "content " << Printable(c.content);
    // Reading on after the end fails again and leaves no old text in the line; reaching the end
    // does not count as a failure of the reader.
    EXPECT_FALSE(reader->ReadLine(line, c.max_length));
    EXPECT_TRUE(line.empty());
    EXPECT_FALSE(reader->Failed());
  }
}

// Gives nothing both when the file does not open and when it has no line, so a file used with it
// needs some content.
std::optional<std::string> FirstLine(const DosView& dos, std::string_view name) {
  const auto reader = dos.OpenText(name);
  std::string line;
  if (!reader || !reader->ReadLine(line)) {
    return std::nullopt;
  }
  return line;
}

TEST_F(TextFilesTest, OpensWhateverTheCase) {
  tmp_.Write("Roms.Cfg", "mixed");
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"ROMS.CFG", "mixed"}, {"roms.cfg", "mixed"}, {"tolvex.cfg", std::nullopt},
      {"", std::nullopt},    {".", std::nullopt},   {"../ROMS.CFG", std::nullopt},
  };
  for (const auto& [name, content] : cases) {
    EXPECT_EQ(FirstLine(dos_, name), content) << "name " << name;
  }
}

// Of names equal but for case, DOSBox gives the DOS name to the one the host reads first, and that is
// the file every spelling opens, in the launcher as in a DOS program run in DOSBox.
TEST_F(TextFilesTest, NamesEqualButForCaseOpenTheFileThatHasTheDosName) {
  tmp_.Write("FMSX.CFG", "upper");
  tmp_.Write("fmsx.cfg", "lower");
  // Which of the two the host lists first is up to its file system, so either is accepted here and
  // the other spellings are held to that answer.
  const auto first = FirstLine(dos_, "FMSX.CFG");
  ASSERT_TRUE(first == "upper" || first == "lower") << first.value_or("nothing");
  EXPECT_EQ(FirstLine(dos_, "fmsx.cfg"), first);
  EXPECT_EQ(FirstLine(dos_, "Fmsx.Cfg"), first);
  EXPECT_EQ(dos_.ExistingHostName("FMSX.CFG"), *first == "upper" ? "FMSX.CFG" : "fmsx.cfg");
}

TEST_F(TextFilesTest, OnlyRegularFilesOpen) {
  tmp_.MakeDir("FMSX.CFG");
  ASSERT_EQ(::mkfifo("ROMS.CFG", 0644), 0);  // opening must not wait for a writer
  EXPECT_EQ(dos_.OpenText("fmsx.cfg"), nullptr);
  EXPECT_EQ(dos_.OpenText("ROMS.CFG"), nullptr);
}

// What keeps a text file from being read, for its save to know whether it may be replaced. Another user's
// link is never followed: it may lead to a file of this user's that its maker can't read, and what is
// read would end up in a file they can.
TEST_F(TextFilesTest, AnUnreadableFileSaysWhyItCanNotBeRead) {
  // The refusal and the opening are checked apart, since a missing file does not open and yet has
  // no refusal: nothing stands in the way of a save.
  struct Case {
    std::string what;
    std::function<void(const TempFolder&)> make;
    ReplaceError refusal;
    bool opens;
    bool needs_root = false;
    bool needs_ordinary_user = false;
  };
  const Case cases[] = {
      {"missing", [](const TempFolder&) {}, ReplaceError::kNone, false},
      {"a file", [](const TempFolder& t) { t.Write("FMSX.CFG", "x"); }, ReplaceError::kNone, true},
      {"this user's link",
       [](const TempFolder& t) {
         t.Write("elsewhere/OPTIONS", "x");
         fs::create_symlink("elsewhere/OPTIONS", t.path() / "FMSX.CFG");
       },
       ReplaceError::kNone, true},
      {"this user's link to nothing yet",
       [](const TempFolder& t) { fs::create_symlink("OPTIONS", t.path() / "FMSX.CFG"); }, ReplaceError::kNone,
       false},
      {"another user's link",
       [](const TempFolder& t) {
         t.Write("PRIVATE", "x");
         fs::create_symlink("PRIVATE", t.path() / "FMSX.CFG");
         ASSERT_EQ(::lchown((t.path() / "FMSX.CFG").c_str(), 65534, 65534), 0);
       },
       ReplaceError::kForeignLink, false, true},
      {"this user's link to another user's link",
       [](const TempFolder& t) {
         // The first link is this user's own, so looking at its owner alone would let this chain
         // through; the second link's owner must count too.
         t.Write("PRIVATE", "x");
         fs::create_symlink("PRIVATE", t.path() / "THEIRS");
         ASSERT_EQ(::lchown((t.path() / "THEIRS").c_str(), 65534, 65534), 0);
         fs::create_symlink("THEIRS", t.path() / "FMSX.CFG");
       },
       ReplaceError::kForeignLink, false, true},
      {"links in a loop", [](const TempFolder& t) { fs::create_symlink("FMSX.CFG", t.path() / "FMSX.CFG"); },
       ReplaceError::kBrokenLink, false},
      {"a folder", [](const TempFolder& t) { t.MakeDir("FMSX.CFG"); }, ReplaceError::kNotAFile, false},
      {"no read right",
       [](const TempFolder& t) {
         t.Write("FMSX.CFG", "x");
         // This replaces the whole mode, leaving write as the only right. The super-user can read
         // such a file all the same, hence the need for an ordinary user.
         fs::permissions(t.path() / "FMSX.CFG", fs::perms::owner_write);
       },
       ReplaceError::kUnreadable, false, false, true},
  };
  for (const Case& c : cases) {
    if ((c.needs_root && ::geteuid() != 0) || (c.needs_ordinary_user && ::geteuid() == 0)) {
      continue;
    }
    TempFolder folder;
    InFolder here(folder.path());
    c.make(folder);
    const TextOpening opening = dos_.OpenTextFile("FMSX.CFG");
    EXPECT_EQ(opening.refusal, c.refusal) << c.what;
    EXPECT_EQ(opening.reader != nullptr, c.opens) << c.what;
  }
}

TEST_F(TextFilesTest, RenameReplacesTheTargetWhateverItsCase) {
  tmp_.Write("ROMS.$$$", "new");
  tmp_.Write("roms.cfg", "old");
  // The target is found as roms.cfg and keeps that spelling; a rename that took the given case
  // would leave two files. Below, Keep.Cfg matches nothing, so it is made as written.
  EXPECT_TRUE(dos_.RenameFile("roms.$$$", "ROMS.CFG"));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"roms.cfg"}));
  EXPECT_EQ(tmp_.Read("roms.cfg"), "new");

  EXPECT_TRUE(dos_.RenameFile("roms.cfg", "Keep.Cfg"));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Keep.Cfg"}));
  EXPECT_FALSE(dos_.RenameFile("MISSING", "OTHER"));
  EXPECT_FALSE(dos_.RenameFile("keep.cfg", "sub/x"));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Keep.Cfg"}));
}

TEST_F(TextFilesTest, DeleteFindsTheFileWhateverItsCase) {
  tmp_.Write("Roms.Cfg");
  tmp_.MakeDir("DIR");
  EXPECT_TRUE(dos_.DeleteFile("ROMS.CFG"));
  EXPECT_FALSE(dos_.DeleteFile("ROMS.CFG"));
  EXPECT_FALSE(dos_.DeleteFile("dir"));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"DIR"}));
}

}  // namespace
}  // namespace tolvex

#include "model/archived_images.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/file_choices.h"
#include "tests/archive_files.h"
#include "tests/temp_folder.h"

namespace tolvex {
namespace {

using tests::GzipBytes;
using tests::TempFolder;
using tests::WriteZip;

enum class Kind { kNone, kRom, kDisk, kTape };

// Which image choice takes the file: the first ROM's, drive A's or the tape's.
Kind KindOf(const std::string& host_path) {
  if (DeclaredFileChoice(FileChoice::kFirstRom).files.TakesFile(host_path)) {
    return Kind::kRom;
  }
  if (DeclaredFileChoice(FileChoice::kDiskA).files.TakesFile(host_path)) {
    return Kind::kDisk;
  }
  if (DeclaredFileChoice(FileChoice::kTape).files.TakesFile(host_path)) {
    return Kind::kTape;
  }
  return Kind::kNone;
}

TEST(ArchivedImages, TheKindIsThatOfTheOneImageInside) {
  struct Case {
    const char* file;
    std::vector<tests::ZipMember> members;  // for a .zip
    std::optional<std::string> original;    // for a .gz: the name its header keeps
    Kind expected;
  };
  const Case cases[] = {
      {"game.zip", {{"game.rom", "R"}}, {}, Kind::kRom},
      {"GAME.ZIP", {{"GAME.MX2", "R"}}, {}, Kind::kRom},
      {"game.Zip", {{"Game.Ri", "R"}}, {}, Kind::kRom},
      {"disk.zip", {{"Work.DSK", "D"}}, {}, Kind::kDisk},
      {"tape.zip", {{"hello.cas", "T"}}, {}, Kind::kTape},
      // A member in a folder of the archive; the folder's own entry is no member.
      {"deep.zip", {{"roms/", ""}, {"roms/game.mx1", "R"}}, {}, Kind::kRom},
      {"two.zip", {{"a.rom", "A"}, {"b.rom", "B"}}, {}, Kind::kNone},
      {"mixed.zip", {{"a.rom", "A"}, {"readme.txt", "B"}}, {}, Kind::kNone},
      {"none.zip", {}, {}, Kind::kNone},
      {"folders.zip", {{"roms/", ""}}, {}, Kind::kNone},
      {"text.zip", {{"readme.txt", "hello"}}, {}, Kind::kNone},
      {"inner.zip", {{"game.zip", "PK"}}, {}, Kind::kNone},
      {"rom.rom.zip", {{"notes.txt", "x"}}, {}, Kind::kNone},  // the archive's own name tells nothing
      // A gzip file by the name its header keeps, else by its own name under the .gz.
      {"x.gz", {}, "game.rom", Kind::kRom},
      {"game.rom.gz", {}, std::nullopt, Kind::kRom},
      {"GAME.DSK.GZ", {}, std::nullopt, Kind::kDisk},
      {"Tape.Cas.Gz", {}, std::nullopt, Kind::kTape},
      {"game.cas.gz", {}, "game.rom", Kind::kRom},
      {"game.gz", {}, std::nullopt, Kind::kNone},
      {"notes.txt.gz", {}, std::nullopt, Kind::kNone},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    const std::filesystem::path path = dir.path() / c.file;
    if (CompressionOfName(c.file) == Compression::kZip) {
      WriteZip(path, c.members);
    } else {
      dir.Write(c.file, GzipBytes("data", c.original));
    }
    EXPECT_EQ(KindOf(path.string()), c.expected) << c.file;
  }
}

TEST(ArchivedImages, DamagedOrMisnamedFilesHoldNoImage) {
  TempFolder dir;
  // A zip cut short has no directory to read; a file named .gz that is none has no header.
  WriteZip(dir.path() / "cut.zip", {{"game.rom", std::string(5000, 'x')}});
  const std::string zip = dir.Read("cut.zip");
  dir.Write("cut.zip", zip.substr(0, zip.size() - 10));
  dir.Write("plain.rom.gz", "16 kB of a ROM that was never gzipped");
  dir.Write("plain.zip", "PK\x03\x04 and nothing of a zip after");
  for (const char* file : {"cut.zip", "plain.rom.gz", "plain.zip"}) {
    EXPECT_EQ(HeldImageName((dir.path() / file).string()), std::nullopt) << file;
    EXPECT_EQ(ReadHeldImage((dir.path() / file).string(), 1 << 20), std::nullopt) << file;
  }
  // Plain images are told by their own names, whatever they hold.
  EXPECT_EQ(HeldImageName((dir.path() / "GAME.ROM").string()), "GAME.ROM");
  EXPECT_EQ(KindOf((dir.path() / "game.dsk").string()), Kind::kDisk);
}

TEST(ArchivedImages, TheImageInsideIsReadWithinTheCap) {
  TempFolder dir;
  const std::string rom(16384, 'K');
  WriteZip(dir.path() / "game.zip", {{"game.rom", rom}});
  dir.Write("game.rom.gz", GzipBytes(rom, std::nullopt));
  dir.Write("game.rom", rom);
  for (const char* file : {"game.zip", "game.rom.gz", "game.rom"}) {
    const std::string path = (dir.path() / file).string();
    EXPECT_EQ(ReadHeldImage(path, 16384), rom) << file;
    EXPECT_EQ(ReadHeldImage(path, 16383), std::nullopt) << file;
  }
}

TEST(ArchivedImages, CompressionByTheNameInAnyCase) {
  struct Case {
    const char* name;
    Compression expected;
  };
  const Case cases[] = {
      {"a.zip", Compression::kZip},     {"A.ZIP", Compression::kZip},   {"/x/GAME~1.Zip", Compression::kZip},
      {"a.rom.gz", Compression::kGzip}, {"A.GZ", Compression::kGzip},   {".zip", Compression::kNone},
      {".gz", Compression::kNone},      {"a.rom", Compression::kNone},  {"zip", Compression::kNone},
      {"a.tgz", Compression::kNone},    {"a.zip/", Compression::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompressionOfName(c.name), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tolvex

#include "platform/host/archives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/archive_files.h"
#include "tests/temp_folder.h"

namespace tolvex {
namespace {

using tests::GzipBytes;
using tests::TempFolder;
using tests::WriteZip;

constexpr DecompressLimits kRoomy{.max_bytes = 1 << 20, .max_compressed_bytes = 1 << 20};

TEST(ZipArchives, MemberNamesFromTheDirectoryFoldersLeftOut) {
  TempFolder dir;
  const std::string path = (dir.path() / "set.zip").string();
  WriteZip(path, {{"roms/", ""}, {"roms/Game.ROM", "abc"}, {"README.txt", "hello"}});
  EXPECT_EQ(ZipMemberNames(path), (std::vector<std::string>{"roms/Game.ROM", "README.txt"}));

  WriteZip(path, {});
  EXPECT_EQ(ZipMemberNames(path), std::vector<std::string>{});

  // Not a zip at all, a pipe (which must not hold the caller up), a folder, nothing.
  const std::string pipe = (dir.path() / "pipe.zip").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& other :
       {dir.Write("text.zip", "just text").string(), pipe, dir.str(), dir.str() + "/missing.zip"}) {
    EXPECT_EQ(ZipMemberNames(other), std::nullopt) << other;
    EXPECT_EQ(ReadOnlyZipMember(other, kRoomy), std::nullopt) << other;
  }
}

TEST(ZipArchives, TheOnlyMembersBytesWithinTheLimits) {
  TempFolder dir;
  const std::string path = (dir.path() / "one.zip").string();
  const std::string rom(16384, 'K');
  WriteZip(path, {{"dir/", ""}, {"dir/game.rom", rom}});
  EXPECT_EQ(ReadOnlyZipMember(path, kRoomy), rom);
  EXPECT_EQ(ReadOnlyZipMember(path, {.max_bytes = 16384, .max_compressed_bytes = 1 << 20}), rom);
  EXPECT_EQ(ReadOnlyZipMember(path, {.max_bytes = 16383, .max_compressed_bytes = 1 << 20}), std::nullopt);
  // Sixteen kB of one letter deflate to a few dozen bytes; a cap below that refuses the member.
  EXPECT_EQ(ReadOnlyZipMember(path, {.max_bytes = 1 << 20, .max_compressed_bytes = 8}), std::nullopt);

  const std::string two = (dir.path() / "two.zip").string();
  WriteZip(two, {{"a.rom", "a"}, {"b.rom", "b"}});
  EXPECT_EQ(ReadOnlyZipMember(two, kRoomy), std::nullopt);
}

// A zip whose member's data was damaged after it was written: its directory still lists the member, but
// the data fails its check.
TEST(ZipArchives, DamagedDataIsNoMember) {
  TempFolder dir;
  const std::string path = (dir.path() / "bad.zip").string();
  std::string rom;
  for (int i = 0; i < 4096; ++i) {
    rom += static_cast<char>((i * 7919) % 251);
  }
  WriteZip(path, {{"game.rom", rom}});
  std::string bytes = dir.Read("bad.zip");
  // The member's data follows its 30-byte local header, its name and its extra field.
  const auto le16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  bytes[30 + le16(26) + le16(28) + 10] ^= 0x55;
  dir.Write("bad.zip", bytes);
  EXPECT_EQ(ZipMemberNames(path), std::vector<std::string>{"game.rom"});
  EXPECT_EQ(ReadOnlyZipMember(path, kRoomy), std::nullopt);
  // Cut short, the archive has no directory to be read at all.
  dir.Write("bad.zip", bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(ZipMemberNames(path), std::nullopt);
}

TEST(GzipFiles, OriginalNameFromTheHeader) {
  struct Case {
    std::optional<std::string> stored;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"game.rom", "game.rom"},
      {"some/folder/Game.DSK", "Game.DSK"},  // a name kept with its folders
      {std::nullopt, ""},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    const std::string path = dir.Write("x.gz", GzipBytes("data", c.stored)).string();
    EXPECT_EQ(GzipOriginalName(path), c.expected) << c.stored.value_or("(none)");
    EXPECT_EQ(ReadGzipData(path, kRoomy), "data") << c.stored.value_or("(none)");
  }
  EXPECT_EQ(GzipOriginalName(dir.Write("plain.gz", "not gzip at all").string()), std::nullopt);
  EXPECT_EQ(GzipOriginalName(dir.Write("empty.gz", "").string()), std::nullopt);
}

TEST(GzipFiles, DataWholeCheckedAndWithinTheLimits) {
  TempFolder dir;
  std::string rom;
  for (int i = 0; i < 200000; ++i) {
    rom += static_cast<char>((i * 31) % 253);
  }
  const std::string gzipped = GzipBytes(rom, "big.rom");
  const std::string path = dir.Write("big.rom.gz", gzipped).string();
  EXPECT_EQ(ReadGzipData(path, {.max_bytes = rom.size(), .max_compressed_bytes = 1 << 20}), rom);
  EXPECT_EQ(ReadGzipData(path, {.max_bytes = rom.size() - 1, .max_compressed_bytes = 1 << 20}), std::nullopt);
  EXPECT_EQ(ReadGzipData(path, {.max_bytes = 1 << 20, .max_compressed_bytes = gzipped.size() - 1}),
            std::nullopt);

  // Cut short, or with a trailer that does not match the data.
  dir.Write("cut.gz", gzipped.substr(0, gzipped.size() / 2));
  EXPECT_EQ(ReadGzipData((dir.path() / "cut.gz").string(), kRoomy), std::nullopt);
  std::string wrong_check = gzipped;
  wrong_check[wrong_check.size() - 6] ^= 1;
  dir.Write("crc.gz", wrong_check);
  EXPECT_EQ(ReadGzipData((dir.path() / "crc.gz").string(), kRoomy), std::nullopt);
  EXPECT_EQ(ReadGzipData(dir.Write("plain.gz", "not gzip at all").string(), kRoomy), std::nullopt);
}

}  // namespace
}  // namespace tolvex

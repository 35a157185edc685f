#include "platform/dos/folder_cache.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/temp_folder.h"

namespace tolvex {
namespace {

using tests::TempFolder;

// A folder written just now is read again at every look, since its time stamp may not yet show the last
// change; the names are made again only when the listing differs.
TEST(FolderCache, AFolderChangedJustNowIsReadAgainButKeepsItsNamesWhileTheListingIsTheSame) {
  TempFolder tmp;
  const auto folder = tmp.MakeDir("d");
  tmp.Write("d/My Game.rom");
  FolderCache cache;
  const auto first = cache.Names(folder.string());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Names(folder.string()), first);

  tmp.Write("d/My Game A.rom");
  const auto second = cache.Names(folder.string());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  ASSERT_TRUE(second->FindHost("My Game A.rom"));
  EXPECT_EQ(cache.Names(folder.string()), second);

  std::filesystem::remove(folder / "My Game A.rom");
  const auto third = cache.Names(folder.string());
  ASSERT_NE(third, nullptr);
  EXPECT_FALSE(third->FindHost("My Game A.rom"));
  ASSERT_TRUE(third->FindHost("My Game.rom"));
}

// count empty files G0, G1, ... in a folder: quicker than the test folder's own writes for tens of
// thousands.
void MakeEmptyFiles(const std::filesystem::path& folder, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string name = (folder / ("G" + std::to_string(i))).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << name;
    ::close(fd);
  }
}

// What the cache keeps by itself is bounded: a folder of a few names stays when nobody holds its names, one
// beyond the bound (50,000 names) is found again while its names are held and goes with the last holder.
TEST(FolderCache, KeepsSmallFoldersAndABigOneOnlyWhileItIsHeld) {
  const TempFolder folder;
  folder.Write("small/GAME.ROM");
  MakeEmptyFiles(folder.MakeDir("big"), 50'001);
  // The listings are trusted only once the folders' last changes are well in the past.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  FolderCache cache;
  std::weak_ptr<const FolderNames> small = cache.Names((folder.path() / "small").string());
  auto big = cache.Names((folder.path() / "big").string());
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(cache.Names((folder.path() / "big").string()), big) << "held, it is not read again";
  const std::weak_ptr<const FolderNames> big_seen = big;
  big.reset();
  EXPECT_TRUE(big_seen.expired()) << "the cache keeps no big folder by itself";
  EXPECT_FALSE(small.expired());
}

// A folder the cache lets go of to make room for others is still found while its names are held: a search
// that reads a folder near the bound reads it and its parent one after another, and must not read it anew
// each time.
TEST(FolderCache, AFolderLetGoForRoomIsFoundWhileHeld) {
  const TempFolder folder;
  folder.Write("one/A.ROM");
  folder.Write("two/B.ROM");
  MakeEmptyFiles(folder.MakeDir("near"), 49'999);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  FolderCache cache;
  const auto near = cache.Names((folder.path() / "near").string());
  ASSERT_NE(near, nullptr);
  ASSERT_NE(cache.Names((folder.path() / "one").string()), nullptr);
  ASSERT_NE(cache.Names((folder.path() / "two").string()), nullptr);
  EXPECT_EQ(cache.Names((folder.path() / "near").string()), near) << "held, it is not read again";
  EXPECT_NE(cache.Names((folder.path() / "two").string()), nullptr);
}

}  // namespace
}  // namespace tolvex

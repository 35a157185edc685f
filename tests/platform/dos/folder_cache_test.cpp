#include "platform/dos/folder_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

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
  ASSERT_NE(second->FindHost("My Game A.rom"), nullptr);
  EXPECT_EQ(cache.Names(folder.string()), second);

  std::filesystem::remove(folder / "My Game A.rom");
  const auto third = cache.Names(folder.string());
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->FindHost("My Game A.rom"), nullptr);
  ASSERT_NE(third->FindHost("My Game.rom"), nullptr);
}

}  // namespace
}  // namespace tolvex

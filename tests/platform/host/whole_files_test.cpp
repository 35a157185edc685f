#include "platform/host/whole_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/host/environment.h"
#include "tests/temp_folder.h"

namespace tolvex {
namespace {

using tests::TempFolder;

TEST(HostFiles, WholeRegularFilesUpToTheLimit) {
  TempFolder dir;
  const std::string path = dir.Write("GAMES/Long Name.rom", std::string(1000, 'x')).string();
  EXPECT_EQ(ReadHostFile(path, 1000), std::string(1000, 'x'));
  EXPECT_EQ(ReadHostFile(path, 999), std::nullopt);
  EXPECT_EQ(ReadHostFile(dir.Write("empty").string(), 0), std::string());
  // Files the system sizes as empty are read to their end all the same.
  const std::optional<std::string> status = ReadHostFile("/proc/self/status", 1 << 20);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(status->find("Pid:"), std::string::npos);
  EXPECT_EQ(ReadHostFile("/proc/self/status", 10), std::nullopt);
}

// Nothing that is not a regular file is read: a pipe would block, a device never end.
TEST(HostFiles, NoPipesDevicesOrFolders) {
  TempFolder dir;
  const std::string pipe = (dir.path() / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {pipe, std::string("/dev/zero"), dir.str(), dir.str() + "/missing"}) {
    EXPECT_EQ(ReadHostFile(path, 1 << 20), std::nullopt) << path;
  }
}

TEST(HostEnvironment, VariablesAndHome) {
  ::setenv("TOLVEX_TEST_VARIABLE", "value", 1);
  EXPECT_EQ(EnvironmentVariable("TOLVEX_TEST_VARIABLE"), "value");
  ::setenv("TOLVEX_TEST_VARIABLE", "", 1);
  EXPECT_EQ(EnvironmentVariable("TOLVEX_TEST_VARIABLE"), std::nullopt);
  ::unsetenv("TOLVEX_TEST_VARIABLE");
  EXPECT_EQ(EnvironmentVariable("TOLVEX_TEST_VARIABLE"), std::nullopt);

  const std::optional<std::string> home = EnvironmentVariable("HOME");
  ::unsetenv("HOME");
  // Without HOME the password database still knows the user's folder.
  EXPECT_TRUE(HomeFolder().has_value());
  if (home) {
    ::setenv("HOME", home->c_str(), 1);
    EXPECT_EQ(HomeFolder(), home);
  }
}

}  // namespace
}  // namespace tolvex

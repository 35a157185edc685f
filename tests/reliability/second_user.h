#pragma once
// The second user account that tests/reliability/with-second-user makes for a run, and the user the
// tests take for a third party, nobody. Root plays them all: it makes their files and runs the launcher
// as the second user.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tolvex::tests {

// Another user, who may write the same shared folders: the one whose files must never be trusted.
inline constexpr uid_t kOtherUser = 65534;

struct SecondUser {
  std::string name;
  uid_t uid = 0;
  gid_t private_group = 0;  // the group of the user's own name, with no one else in it
  gid_t shared_group = 0;   // a group the user shares with others
  std::string setpriv;      // the command line that runs a program as the user, in the user's groups
};

// Nothing unless root runs the tests through with-second-user.
inline std::optional<SecondUser> TheSecondUser() {
  const char* name = std::getenv("TOLVEX_SECOND_USER");
  const char* shared = std::getenv("TOLVEX_SHARED_GROUP");
  if (::geteuid() != 0 || !name || !shared) {
    return std::nullopt;
  }
  const passwd* account = ::getpwnam(name);
  const group* shared_group = ::getgrnam(shared);
  if (!account || !shared_group) {
    return std::nullopt;
  }
  SecondUser user;
  user.name = name;
  user.uid = account->pw_uid;
  user.private_group = account->pw_gid;
  user.shared_group = shared_group->gr_gid;
  user.setpriv = "setpriv --reuid=" + user.name + " --regid=" + user.name + " --init-groups --";
  return user;
}

inline constexpr char kNeedsSecondUser[] =
    "needs root and a second user: run through tests/reliability/with-second-user";

// Gives a path (a link itself, not its target) an owner, a group and, unless it is a link, a mode.
inline void Own(const std::filesystem::path& path, uid_t owner, gid_t group,
                std::optional<mode_t> mode = {}) {
  EXPECT_EQ(::lchown(path.c_str(), owner, group), 0) << path;
  if (mode) {
    EXPECT_EQ(::chmod(path.c_str(), *mode), 0) << path;
  }
}

}  // namespace tolvex::tests

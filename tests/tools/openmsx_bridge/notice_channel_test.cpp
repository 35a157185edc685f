// Notices for the launcher's window through the descriptor it names, and the escapes on standard error.
#include "tools/openmsx_bridge/notice_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

// Each byte outside printable ASCII becomes one question mark, so a notice stays a single line and
// carries no terminal sequence.
TEST(NoticeLine, PrintableAsciiCutToFitWithItsEnd) {
  struct Case {
    std::string notice, line;
  };
  // Bytes are counted, not characters: the two UTF-8 bytes of the last letter give two question
  // marks. The cut leaves room for the line end, so 300 bytes keep 199 and the line is 200 long.
  const Case cases[] = {
      {"Disks left out: no MSX with a disk drive can start here",
       "Disks left out: no MSX with a disk drive can start here\n"},
      {"", "\n"},
      {"a\nb\rc\x1b[2Jd\x7f\xc3\xa9", "a?b?c?[2Jd???\n"},
      {std::string(199, 'x'), std::string(199, 'x') + "\n"},
      {std::string(300, 'y'), std::string(199, 'y') + "\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoticeLine(c.notice), c.line) << testing::PrintToString(c.notice);
    EXPECT_LE(NoticeLine(c.notice).size(), kLongestNotice);
  }
}

TEST(EscapedControls, ControlBytesByNumberEverythingElseAsItIs) {
  struct Case {
    std::string text, shown;
  };
  // Bytes below 20h and 7Fh turn into a backslash, x and two lowercase hex digits; bytes from 80h
  // up pass, which keeps UTF-8 text readable. The text with a zero byte needs its length of 3, or
  // it would end at the zero.
  const Case cases[] = {
      {"C:\\ROMS\\GAME.ROM", "C:\\ROMS\\GAME.ROM"},
      {"-x\x1b]0;t\x07", "-x\\x1b]0;t\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\r\n\t\x7f", "\\x0d\\x0a\\x09\\x7f"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapedControls(c.text), c.shown) << testing::PrintToString(c.text);
  }
}

class NoticeChannelTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(pipe_), 0); }
  void TearDown() override {
    for (int fd : pipe_) {
      // Tests set an end to -1 once it is closed, since closing the same number twice could hit a
      // descriptor opened in between.
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }
  // Takes what the pipe holds without waiting: a non-blocking read gives -1 on an empty pipe whose
  // writer is still open, and 0 once the writer is closed.
  std::string Drained() {
    ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe_[0], buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }
  int pipe_[2] = {-1, -1};
};

TEST_F(NoticeChannelTest, WritesLinesToAWritableDescriptorAndKeepsItFromLaterPrograms) {
  {
    NoticeChannel channel(std::to_string(pipe_[1]));
    ASSERT_TRUE(channel.IsOpen());
    // pipe() leaves this flag off, so the channel itself must have set it.
    EXPECT_NE(::fcntl(pipe_[1], F_GETFD) & FD_CLOEXEC, 0);
    channel.Write("Disks left out");
    channel.Write("FM-PAC\tleft out");
    channel.Close();
    EXPECT_EQ(::fcntl(pipe_[1], F_GETFD), -1) << "still open after Close";
    pipe_[1] = -1;
    channel.Write("after the close");
  }
  EXPECT_EQ(Drained(), "Disks left out\nFM-PAC?left out\n");
}

// No variable, no number, a descriptor that is not open, one open only for reading, and standard
// input, output and error: the channel writes nowhere, and closes nothing of the process's.
TEST_F(NoticeChannelTest, NoChannelWithoutAWritableDescriptor) {
  // Closing a duplicate straight away yields a number that was valid and is now free.
  const int closed = ::dup(pipe_[1]);
  ::close(closed);
  const std::optional<std::string> variables[] = {std::nullopt,
                                                  "",
                                                  "x",
                                                  "3x",
                                                  "-1",
                                                  " 5",
                                                  "99999999999",
                                                  std::to_string(closed),
                                                  std::to_string(pipe_[0]),
                                                  "0",
                                                  "1",
                                                  "2"};
  for (const auto& variable : variables) {
    NoticeChannel channel(variable);
    EXPECT_FALSE(channel.IsOpen()) << variable.value_or("(none)");
    channel.Write("nothing");
  }
  EXPECT_NE(::fcntl(pipe_[0], F_GETFD), -1);
  EXPECT_NE(::fcntl(2, F_GETFD), -1);
  // A refused descriptor keeps its flags too: the read end is open, yet must not gain
  // close-on-exec.
  EXPECT_EQ(::fcntl(pipe_[0], F_GETFD) & FD_CLOEXEC, 0);
}

// A launcher that no longer reads does not end the bridge.
TEST_F(NoticeChannelTest, AReaderGoneEndsNothing) {
  ::close(pipe_[0]);
  pipe_[0] = -1;
  NoticeChannel channel(std::to_string(pipe_[1]));
  ASSERT_TRUE(channel.IsOpen());
  // Writing to a pipe without a reader raises SIGPIPE, which by default kills the process, so
  // getting past this call is the whole check.
  channel.Write("nobody reads this");
  SUCCEED();
}

}  // namespace
}  // namespace tolvex

// Saves when memory runs out: told as such, the old files left as they were, no temporary left, and the
// program going on. The allocations the saves' buffers need are refused, as a host short of memory
// refuses the big ones first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>

#include "model/configuration_writer.h"
#include "model/rom_database.h"
#include "settings_description.h"
#include "temp_directory.h"

namespace {

// While set, every allocation of this size or more fails.
thread_local std::size_t refused_from = 0;

}  // namespace

// Out of line, so that the compiler does not see malloc and free meet new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (refused_from != 0 && size >= refused_from) {
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace tolvex {
namespace {

// A block of a write is 64 kB and the byte a string ends in: the saves read their files, and then find no
// memory for what they write.
constexpr std::size_t kWriteBlock = 64 * 1024 + 1;

class RefusedBuffers {
 public:
  RefusedBuffers() { refused_from = kWriteBlock; }
  ~RefusedBuffers() { refused_from = 0; }
  RefusedBuffers(const RefusedBuffers&) = delete;
  RefusedBuffers& operator=(const RefusedBuffers&) = delete;
};

const std::string kOldOptions = "-verbose 0\r\n-msx2\r\n";
const std::string kOldDirectories = "rpath C:\\OLD\\\r\ndpath C:\\OLD\\\r\ntpath C:\\OLD\\\r\n";
const std::string kOldDatabase = "GAME.ROM\r\n6\r\n1\r\nGame\r\nPub\r\nInfo\r\n";

class OutOfMemoryTest : public TempDirectoryTest {
 protected:
  void SetUp() override {
    TempDirectoryTest::SetUp();
    WriteHostFile("FMSX.CFG", kOldOptions);
    WriteHostFile("tolvex.cfg", kOldDirectories);
    WriteHostFile("ROMS.CFG", kOldDatabase);
  }
};

TEST_F(OutOfMemoryTest, EachSaveTellsItAndLeavesTheOldFiles) {
  struct Case {
    const char* save;
    std::function<SaveFailures(DosView&)> run;
    SaveFailures told;
    bool new_files = false;  // the configuration files are not there yet: nothing is read before the write
  };
  RomInfo rom;
  rom.FileName = "NEW.ROM";
  const Case cases[] = {
      {"the configuration",
       [](DosView& dos) { return WriteConfiguration(StartingSettings(), dos); },
       {SaveFailure{"FMSX.CFG", ReplaceError::kNoMemory},
        SaveFailure{"tolvex.cfg", ReplaceError::kNoMemory}}},
      {"a ROM record",
       [&rom](DosView& dos) {
         const std::optional<SaveFailure> failure = SaveRomInfo(dos, rom);
         return failure ? SaveFailures{*failure} : SaveFailures{};
       },
       {SaveFailure{"ROMS.CFG", ReplaceError::kNoMemory}}},
      {"a pick's record",
       [&rom](DosView& dos) {
         const RomPick pick = PickRomInfo(dos, rom, "GAME.ROM");
         // The old record could not be stored; the picked one is read from the file as it stayed.
         EXPECT_EQ(pick.record, RomRecord::kFound);
         EXPECT_EQ(pick.info.FullName, "Game");
         return pick.failure ? SaveFailures{*pick.failure} : SaveFailures{};
       },
       {SaveFailure{"ROMS.CFG", ReplaceError::kNoMemory}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    if (c.new_files) {
      std::filesystem::remove("FMSX.CFG");
      std::filesystem::remove("tolvex.cfg");
    }
    SaveFailures told;
    {
      const RefusedBuffers short_of_memory;
      told = c.run(dos());
    }
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(std::filesystem::exists("FMSX.CFG"), !c.new_files);
    if (c.new_files) {
      WriteHostFile("FMSX.CFG", kOldOptions);
      WriteHostFile("tolvex.cfg", kOldDirectories);
    }
    EXPECT_EQ(ReadHostFile("FMSX.CFG"), kOldOptions);
    EXPECT_EQ(ReadHostFile("tolvex.cfg"), kOldDirectories);
    EXPECT_EQ(ReadHostFile("ROMS.CFG"), kOldDatabase);
    for (const std::string& name : HostNames()) {
      EXPECT_FALSE(name.starts_with('.')) << name;
    }
  }
  // With memory again, the saves go through.
  EXPECT_EQ(WriteConfiguration(StartingSettings(), dos()), SaveFailures{});
  EXPECT_EQ(SaveRomInfo(dos(), rom), std::nullopt);
}

}  // namespace
}  // namespace tolvex

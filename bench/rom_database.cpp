// LookUpRomInfo, SaveRomInfo and a ROM pick's PickRomInfo on a ROMS.CFG of 1,000 records, in a folder on
// the host's temporary disk. A save takes the database's lock, reads the whole database, writes a
// temporary beside it, flushes it to the disk and renames it into place; a pick that stores the slot's old
// record does the same and finds the new one in what it wrote, without reading the file again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "launcher/rom_database.h"

namespace tolvex {
namespace {

constexpr int kRecords = 1000;

std::string RecordName(int i) {
  return "GAME" + std::to_string(i) + ".ROM";
}

class Database {
 public:
  Database() {
    previous_ = std::filesystem::current_path();
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() / ("tolvex-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    DriveTable drives;
    drives.Map('C', folder_.string());
    dos_ = std::make_unique<DosView>(std::move(drives));
    std::ofstream out("ROMS.CFG", std::ios::binary);
    for (int i = 0; i < kRecords; ++i) {
      out << RecordName(i) << "\r\n"
          << i % 7 << "\r\n"
          << i % 3 << "\r\nThe game number " << i << "\r\nSome publisher\r\nA line of notes on it\r\n";
    }
  }
  ~Database() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  DosView& dos() { return *dos_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
  std::unique_ptr<DosView> dos_;
};

void LookUp(benchmark::State& state, int record) {
  Database db;
  const std::string name = record < kRecords ? RecordName(record) : "MISSING.ROM";
  RomInfo info;
  for (auto _ : state) {
    LookUpRomInfo(db.dos(), name, info);
    benchmark::DoNotOptimize(info);
  }
}
BENCHMARK_CAPTURE(LookUp, first, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookUp, middle, kRecords / 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookUp, last, kRecords - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookUp, missing, kRecords)->Unit(benchmark::kMicrosecond);

void Save(benchmark::State& state, int record) {
  Database db;
  RomInfo info;
  info.FileName = record < kRecords ? RecordName(record) : "NEWGAME.ROM";
  info.FullName = "Edited title";
  info.Publisher = "Edited";
  info.MegaromType = 6;
  info.EmulatorType = 2;
  for (auto _ : state) {
    SaveRomInfo(db.dos(), info);
  }
}
// Replacing a record in the middle keeps the file's size; the new key is appended once and then replaced.
BENCHMARK_CAPTURE(Save, replace_middle, kRecords / 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, new_key, kRecords)->Unit(benchmark::kMillisecond);

// The slot's old record is stored in the middle of the file and the picked name looked up: the last
// record, or one that is not there.
void Pick(benchmark::State& state, int record) {
  Database db;
  RomInfo previous;
  previous.FileName = RecordName(kRecords / 2);
  previous.FullName = "Edited title";
  previous.MegaromType = 6;
  previous.EmulatorType = 2;
  const std::string picked = record < kRecords ? RecordName(record) : "MISSING.ROM";
  for (auto _ : state) {
    benchmark::DoNotOptimize(PickRomInfo(db.dos(), previous, picked));
  }
}
BENCHMARK_CAPTURE(Pick, last, kRecords - 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pick, missing, kRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex

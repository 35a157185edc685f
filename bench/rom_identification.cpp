// Identifying a 512 kB ROM image by its SHA-1: the first time, with reading openMSX's installed software
// database (about 2,400 titles); and later, with the database already read. A small second database file
// names the ROM, so that every identification finds it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "launcher/rom_identification.h"
#include "launcher/sha1.h"

namespace tolvex {
namespace {

constexpr const char* kInstalledDatabase = "/usr/share/openmsx/softwaredb.xml";

// Holds a temporary folder mapped as drive C, with the ROM and a one-title database in it; the
// destructor deletes the folder, so it has to outlive every identification made from it.
class RomFolder {
 public:
  RomFolder() {
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() / ("tolvex-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
    DriveTable drives;
    drives.Map('C', folder_.string());
    dos_ = std::make_unique<DosView>(std::move(drives));
    std::string rom(512 * 1024, '\0');
    // The fixed seed gives the same bytes, and so the same SHA-1, on every run.
    std::mt19937 bytes(17);
    for (char& c : rom) {
      c = static_cast<char>(bytes());
    }
    // The stream is a temporary, closed at the end of the statement, so the whole image is in the
    // file before anything reads it.
    std::ofstream(folder_ / "GAME.ROM", std::ios::binary)
        .write(rom.data(), static_cast<std::streamsize>(rom.size()));
    std::ofstream(folder_ / "extra.xml")
        << "<softwaredb><software><title>Benchmark</title><company>Tolvex</company><year>2026</year>"
           "<country>NL</country><dump><megarom><type>ASCII8</type><hash>"
        << Sha1Hex(rom) << "</hash></megarom></dump></software></softwaredb>\n";
  }
  ~RomFolder() { std::filesystem::remove_all(folder_); }

  // Each call gives an object that has read no database yet, so the caller decides whether the
  // reading is timed by where it calls this.
  RomIdentification Fresh() const {
    RomIdentification identification;
    identification.database_files =
        std::vector<std::string>{kInstalledDatabase, (folder_ / "extra.xml").string()};
    return identification;
  }
  const DosView& dos() const { return *dos_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<DosView> dos_;
};

bool Identify(RomIdentification& identification, const RomFolder& folder) {
  // A new record each time, so nothing filled in by an earlier pass carries over.
  RomInfo info;
  info.FileName = "GAME.ROM";
  return IdentifyRom(identification, folder.dos(), "C:\\GAME.ROM", info) == RomIdentified::kYes;
}

void FirstIdentification(benchmark::State& state) {
  if (!std::filesystem::exists(kInstalledDatabase)) {
    state.SkipWithError("openMSX's software database is not installed");
    return;
  }
  RomFolder folder;
  for (auto _ : state) {
    RomIdentification identification = folder.Fresh();
    // The ROM is found through extra.xml alone, so success does not show that the installed
    // database was read; the count of at least 2,000 titles does.
    if (!Identify(identification, folder) || identification.database->size() < 2000) {
      state.SkipWithError("the ROM was not identified");
      return;
    }
  }
}
BENCHMARK(FirstIdentification)->Unit(benchmark::kMillisecond);

void LaterIdentification(benchmark::State& state) {
  RomFolder folder;
  RomIdentification identification = folder.Fresh();
  // Reads the databases before timing starts; otherwise the first pass would include that cost.
  Identify(identification, folder);
  for (auto _ : state) {
    if (!Identify(identification, folder)) {
      state.SkipWithError("the ROM was not identified");
      return;
    }
  }
}
BENCHMARK(LaterIdentification)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex

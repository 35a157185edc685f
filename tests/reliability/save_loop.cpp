// Saves the ROM database and the configuration in the folder given, as the launcher saves them before a
// launch: "loop" saves version B, then A, and so on until it is killed; "once" saves version B once; "time"
// saves a few times and prints the milliseconds one save takes. Before the first save it leaves READY in the
// folder, so that whoever kills it knows the saving has begun, and a trace of its system calls shows where.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "model/configuration_writer.h"
#include "tests/reliability/save_versions.h"

using namespace tolvex;

namespace {

void SaveVersion(DosView& dos, char version) {
  SaveRomInfo(dos, tests::ChangingRecord(version));
  WriteConfiguration(tests::SettingsVersion(version), dos);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: save-loop FOLDER loop|once|time\n";
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  std::filesystem::current_path(folder);
  DriveTable drives;
  drives.Map('C', folder.string());
  DosView dos(std::move(drives));
  if (std::string(argv[2]) == "time") {
    constexpr int kSaves = 6;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSaves; ++i) {
      SaveVersion(dos, i % 2 == 0 ? 'B' : 'A');
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::cout << took.count() / kSaves << '\n';
    return 0;
  }
  std::ofstream("READY") << "saving\n";
  if (std::string(argv[2]) == "once") {
    SaveVersion(dos, 'B');
    return 0;
  }
  for (;;) {
    SaveVersion(dos, 'B');
    SaveVersion(dos, 'A');
  }
}

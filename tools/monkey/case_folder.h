#pragma once
// The folder one monkey script runs in: drive C: of the run, holding ROM, disk and tape images, a ROM
// database, both configuration files and a stand-in emulator, all drawn from the script's seed. A copy of
// the starting files is kept beside it, so that the checks after the run can tell what the launcher
// changed.
#include <cstdint>
#include <filesystem>

namespace tolvex {

// The program's own path as the runs give it: the default image directories are C:'s root.
inline constexpr char kMonkeyOwnPath[] = "C:\\TOLVEX.EXE";
// Folders of the run that are drives A: and D: too, when they are there.
inline constexpr char kFloppyFolder[] = "FLOPPY";
inline constexpr char kSecondDriveFolder[] = "DRIVED";
// What the stand-in emulator appends its command line to.
inline constexpr char kLaunchRecordName[] = "LAUNCHED.TXT";

struct CaseFolder {
  std::filesystem::path root;  // holds run/, start/, the script and the run's output
  std::filesystem::path Run() const { return root / "run"; }
  std::filesystem::path Start() const { return root / "start"; }
  std::filesystem::path Script() const { return root / "monkey.script"; }
};

// Fills root/run and its copy root/start for the seed; root is made if missing and must hold nothing else.
CaseFolder PrepareCaseFolder(const std::filesystem::path& root, uint64_t seed);

}  // namespace tolvex

#pragma once
// The two versions that the save loop writes in turn, shared by the loop and the test that kills it: a large
// ROM database whose middle record changes between them, and two sets of settings.
#include <string>

#include "model/file_choices.h"
#include "model/rom_database.h"
#include "model/settings.h"

namespace tolvex::tests {

inline constexpr int kLargeDatabaseRecords = 10000;
inline constexpr char kChangingRomName[] = "MIDDLE.ROM";

// Version 'A' of the database, as the writer writes it; version 'B' differs in the middle record only.
inline std::string LargeRomDatabase() {
  std::string text;
  for (int i = 0; i < kLargeDatabaseRecords; ++i) {
    const std::string name =
        i == kLargeDatabaseRecords / 2 ? kChangingRomName : "G" + std::to_string(i) + ".ROM";
    text += name + "\r\n" + std::to_string(i % 7) + "\r\n" + std::to_string(i % 3) + "\r\nThe game number " +
            std::to_string(i) + "\r\nSomebody\r\nInfo line " + std::to_string(i) + "\r\n";
  }
  return text;
}

inline RomInfo ChangingRecord(char version) {
  RomInfo info;
  info.FileName = kChangingRomName;
  info.MegaromType = static_cast<uint8_t>((kLargeDatabaseRecords / 2) % 7);
  info.EmulatorType = static_cast<uint8_t>((kLargeDatabaseRecords / 2) % 3);
  info.FullName = version == 'A' ? "The game number " + std::to_string(kLargeDatabaseRecords / 2)
                                 : std::string("Version B: a longer title");
  info.Publisher = "Somebody";
  info.Info = version == 'A' ? "Info line " + std::to_string(kLargeDatabaseRecords / 2) : std::string("B");
  return info;
}

inline LauncherSettings SettingsVersion(char version) {
  LauncherSettings s;
  const bool a = version == 'A';
  s.RomPath = a ? "C:\\ROMS\\" : "C:\\SOMEWHERE\\ELSE\\ROMS\\";
  s.DiskPath = a ? "C:\\DISKS\\" : "C:\\SOMEWHERE\\ELSE\\DISKS\\";
  s.TapePath = a ? "C:\\TAPES\\" : "C:\\SOMEWHERE\\ELSE\\TAPES\\";
  for (const FileChoiceDeclaration& choice : FileChoices()) {
    s.*choice.field = kNoFile;
  }
  s.DiskAFile = a ? "GAME.DSK" : "A:";
  s.PrinterFile = a ? "PRN.TXT" : "None";
  s.EmulatorType = a ? 0 : 2;
  s.Volume = a ? 15 : 3;
  s.MegaromType = a ? 6 : 2;
  s.CpuSpeed = a ? 100 : 350;
  s.Stereo = a ? 0 : 40;
  s.ExtraOptionCount = a ? 1 : 3;
  s.ExtraOptions[0] = "-joy2 1";
  s.ExtraOptions[1] = "-font 2";
  s.ExtraOptions[2] = "-sync 60";
  return s;
}

}  // namespace tolvex::tests

#include "tools/monkey/case_folder.h"

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/configuration_writer.h"
#include "model/settings.h"
#include "platform/text/dos_text.h"
#include "tools/monkey/monkey_random.h"

namespace tolvex {

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Host names the DOS view shows as they are, and some it must give aliases (long, lower case, blanks).
const std::vector<std::string> kRomNames = {"GAME.ROM",
                                            "KNIGHT.ROM",
                                            "knight2.rom",
                                            "Space Hunt.rom",
                                            "VERYLONGNAME.ROM",
                                            "A.ROM",
                                            "RACER.ROM",
                                            "puzzle.ROM",
                                            "semi;colon.rom",
                                            "\xc3\xbc"
                                            "ber.rom",
                                            "two.dots.rom"};
const std::vector<std::string> kDiskNames = {"WORK.DSK", "blank.dsk", "Game Disk One.DSK", "SAVE.DSK"};
const std::vector<std::string> kTapeNames = {"HELLO.CAS", "long tape name.cas", "T.CAS"};

std::string Image(MonkeyRandom& random, std::string_view kind) {
  std::string bytes(static_cast<std::size_t>(random.Chance(10) ? 0 : random.Between(1, 32) * 512), '\0');
  for (std::size_t i = 0; i < bytes.size(); i += 97) {
    bytes[i] = static_cast<char>(random.Below(256));
  }
  if (bytes.size() >= kind.size()) {
    bytes.replace(0, kind.size(), kind);
  }
  return bytes;
}

// Some of the images, in a folder and now and then in a sub-folder of it as well.
void WriteImages(MonkeyRandom& random, const fs::path& folder, const std::vector<std::string>& names,
                 std::string_view kind) {
  for (const std::string& name : names) {
    if (random.Chance(75)) {
      WriteFile(folder / name, Image(random, kind));
    }
  }
  if (random.Chance(40)) {
    WriteFile(folder / "MORE" / names[random.Below(names.size())], Image(random, kind));
  }
}

// Printable bytes, the high half of the code page included, as hand-typed titles hold.
std::string Text(MonkeyRandom& random, std::size_t most) {
  std::string text;
  const std::size_t length = random.Below(most + 1);
  for (std::size_t i = 0; i < length; ++i) {
    char c = 0;
    do {
      c = static_cast<char>(random.Chance(85) ? random.Between(32, 126) : random.Between(128, 255));
    } while (static_cast<unsigned char>(c) == 245);
    text.push_back(c);
  }
  return text;
}

// Records as the launcher writes them: six CR LF lines, texts within their fields, plain decimal numbers.
// Keys are mostly the images' names, in upper case as the file selector gives them, with now and then a
// second record of the same key or the key of no image at all.
std::string RomDatabase(MonkeyRandom& random) {
  std::string database;
  const int records = random.Chance(20) ? 0 : random.Between(1, 40);
  for (int i = 0; i < records; ++i) {
    std::string key;
    if (random.Chance(70)) {
      key = DosUpper(random.Pick(kRomNames)).substr(0, 12);
    } else {
      key = "OTHER" + std::to_string(random.Below(1000)) + ".ROM";
    }
    const int megarom = random.Chance(95) ? random.Between(0, 6) : random.Between(7, 255);
    const int emulator = random.Chance(95) ? random.Between(0, 2) : random.Between(3, 255);
    for (const std::string& line : {key, std::to_string(megarom), std::to_string(emulator), Text(random, 30),
                                    Text(random, 15), Text(random, 26)}) {
      database += line + "\r\n";
    }
  }
  return database;
}

LauncherSettings RandomSettings(MonkeyRandom& random) {
  LauncherSettings s;
  s.EmulatorType = static_cast<uint8_t>(random.Between(0, 2));
  s.VideoMode = static_cast<uint8_t>(random.Between(0, 3));
  s.Chipset = static_cast<uint8_t>(random.Between(0, 2));
  s.ModeSwitches = static_cast<uint8_t>(random.Between(0, 1));
  s.SoundDevice = static_cast<uint8_t>(random.Between(0, 6));
  s.MegaromType = static_cast<uint8_t>(random.Between(0, 6));
  s.Joystick = static_cast<uint8_t>(random.Between(0, 2));
  s.SwapButtons = static_cast<uint8_t>(random.Between(0, 1));
  s.Scc = static_cast<uint8_t>(random.Between(0, 1));
  s.FmPac = static_cast<uint8_t>(random.Between(0, 3));
  s.Verbose = static_cast<uint8_t>(random.Chance(50) ? 0 : 1 << random.Between(0, 4));
  s.ScreenAdjust = static_cast<uint16_t>(random.Between(0, 3));
  s.Volume = static_cast<uint8_t>(random.Between(0, 15));
  s.Reverb = static_cast<uint8_t>(random.Between(0, 100));
  s.Chorus = static_cast<uint8_t>(random.Between(0, 100));
  s.Stereo = static_cast<uint16_t>(random.Between(0, 100));
  s.InterruptFreq = static_cast<uint8_t>(random.Between(0, 200));
  s.CpuSpeed = static_cast<uint16_t>(random.Between(0, 500));
  s.UpdatePeriod = static_cast<uint8_t>(random.Between(0, 10));
  s.SoundQuality = static_cast<uint16_t>(random.Between(0, 6));
  s.RamPages = static_cast<uint8_t>(random.Between(0, 12));
  s.VramPages = static_cast<uint8_t>(random.Between(0, 6));
  // The file lines are not read back; a start with them shows that they are dropped and nothing else is.
  s.DiskPath = s.TapePath = "C:\\";
  s.FirstRomFile = s.SecondRomFile = s.DiskBFile = s.TapeFile = s.SoundLogFile = kNoFile;
  s.DiskAFile = random.Pick(std::vector<std::string>{"None", "None", "A:", "GAME.DSK"});
  s.PrinterFile = random.Chance(20) ? "PRN.TXT" : kNoFile;
  // Options of the emulator that the launcher has no button for; they must come back after every write.
  const std::vector<std::string> extras = {"-joy2 1", "-uart", "-home C:\\MSX", "-font 2", "-sync 60"};
  for (const std::string& extra : extras) {
    if (random.Chance(25)) {
      s.ExtraOptions[s.ExtraOptionCount++] = extra;
    }
  }
  return s;
}

// The option file as the writer writes it, now and then edited by hand: other letter cases, LF alone.
std::string OptionFile(MonkeyRandom& random, const LauncherSettings& settings) {
  std::string text = FormatOptionFile(settings);
  if (random.Chance(30)) {
    for (char& c : text) {
      if (c >= 'a' && c <= 'z' && random.Chance(50)) {
        c = UpperCaseChar(c);
      }
    }
  }
  if (random.Chance(20)) {
    std::string lf;
    for (char c : text) {
      if (c != '\r') {
        lf.push_back(c);
      }
    }
    text = lf;
  }
  return text;
}

std::string DirectoryFile(MonkeyRandom& random) {
  const std::vector<std::string> folders = {"C:\\ROMS\\", "c:\\roms\\",    "C:\\DISKS\\",     "C:\\TAPES\\",
                                            "C:\\",       "C:\\NOWHERE\\", "C:\\ROMS\\MORE\\"};
  // Mostly each kind's own folder, so that the selectors open where the images are.
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"rpath ", "C:\\ROMS\\"}, {"dpath ", "C:\\DISKS\\"}, {"tpath ", "C:\\TAPES\\"}};
  std::string text;
  for (const auto& [key, own] : keys) {
    if (random.Chance(90)) {
      text += key + (random.Chance(60) ? own : random.Pick(folders)) + "\r\n";
    }
  }
  return text;
}

constexpr std::string_view kStandInEmulator =
    "#!/bin/sh\n"
    "# Stands in for the emulator: notes its command line and leaves at once.\n"
    "printf '%s\\n' \"$*\" >> LAUNCHED.TXT\n";

}  // namespace

CaseFolder PrepareCaseFolder(const fs::path& root, uint64_t seed) {
  CaseFolder folder{root};
  MonkeyRandom random(seed ^ 0x5EEDF01DE2ull);
  const fs::path run = folder.Run();
  fs::create_directories(run);

  WriteImages(random, run / "ROMS", kRomNames, "ROM");
  WriteImages(random, run / "DISKS", kDiskNames, "DSK");
  WriteImages(random, run / "TAPES", kTapeNames, "CAS");
  if (random.Chance(50)) {
    WriteFile(run / random.Pick(kRomNames), Image(random, "ROM"));
  }
  // Now and then a folder with more files than the selector's list holds.
  if (random.Chance(5)) {
    for (int i = 0; i < 1100; ++i) {
      WriteFile(run / "ROMS" / "MANY" / ("M" + std::to_string(i) + ".ROM"), "");
    }
  }
  // Now and then drives A: and D: as well, which the file selector lists and can change to.
  for (const char* drive : {kFloppyFolder, kSecondDriveFolder}) {
    if (random.Chance(30)) {
      WriteImages(random, run / drive, random.Chance(50) ? kRomNames : kDiskNames, "IMG");
      fs::create_directories(run / drive);
    }
  }
  if (random.Chance(80)) {
    WriteFile(run / "ROMS.CFG", RomDatabase(random));
  }
  if (random.Chance(80)) {
    WriteFile(run / "FMSX.CFG", OptionFile(random, RandomSettings(random)));
  }
  if (random.Chance(80)) {
    WriteFile(run / "tolvex.cfg", DirectoryFile(random));
  }
  if (random.Chance(90)) {
    WriteFile(run / "FMSX-DOS.EXE", kStandInEmulator);
    fs::permissions(run / "FMSX-DOS.EXE",
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
  }
  fs::copy(run, folder.Start(), fs::copy_options::recursive);
  return folder;
}

}  // namespace tolvex

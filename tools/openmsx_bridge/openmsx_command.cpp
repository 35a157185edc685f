/*
 * Turns an emulator request and the host files behind it into openMSX's arguments, and collects
 * what has to be left out as notes and notices. MachineFor picks the machine by type and interrupt
 * frequency, and NeedsDiskMachine tells whether the disks call for another one, which the caller
 * passes in as part of HostMachines. BuildOpenMsxCommand settles the machine first, because the
 * disk, frequency and FM decisions depend on it. Media become plain arguments, while the remaining
 * settings go through OpenMsxScript into one "-command".
 */
#include "tools/openmsx_bridge/openmsx_command.h"

#include <algorithm>

#include "platform/text/dos_text.h"
#include "tools/openmsx_bridge/openmsx_script.h"

namespace tolvex {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  // The size test has to come first: with a shorter text, text.end() - end.size() would point
  // before its start.
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - end.size(),
                    [](char a, char b) { return UpperCaseChar(a) == UpperCaseChar(b); });
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

// The C-BIOS machines come international at 50 Hz, and Japanese and Brazilian at 60 Hz.
std::string CBiosAt(const std::string& machine, int hertz) {
  // Asking "C-BIOS_MSX2" for 60 Hz gives "C-BIOS_MSX2_JP", and "C-BIOS_MSX2_BR" for 50 Hz gives
  // "C-BIOS_MSX2". A Brazilian machine asked for 60 Hz stays as it is. Both endings are three
  // characters long, which the substr relies on.
  const bool at_60 = EndsWithIgnoringCase(machine, "_JP") || EndsWithIgnoringCase(machine, "_BR");
  if ((hertz == 60) == at_60) {
    return machine;
  }
  return at_60 ? machine.substr(0, machine.size() - 3) : machine + "_JP";
}

}  // namespace

bool IsCBiosMachine(std::string_view machine) {
  // Only the machine's characters are put in upper case for the comparison, so this prefix has to
  // stay in capitals.
  constexpr std::string_view kPrefix = "C-BIOS";
  return machine.size() >= kPrefix.size() &&
         std::equal(kPrefix.begin(), kPrefix.end(), machine.begin(),
                    [](char prefix, char c) { return prefix == UpperCaseChar(c); });
}

std::string MachineFor(const EmulatorRequest& request, const BridgeConfig& config) {
  // A type beyond the configured machines falls back to the last of them.
  const std::size_t type = std::min<std::size_t>(request.emulator_type, config.machines.size() - 1);
  const std::string& machine = config.machines[type];
  // Below 10 the launcher means the emulator's default; else the nearer of the two rates an MSX has.
  if (request.interrupt_freq && *request.interrupt_freq >= 10 && IsCBiosMachine(machine)) {
    // 55 Hz still gives 50 and 56 Hz gives 60.
    return CBiosAt(machine, *request.interrupt_freq <= 55 ? 50 : 60);
  }
  return machine;
}

bool NeedsDiskMachine(const EmulatorRequest& request, const HostMedia& media, const BridgeConfig& config) {
  // Any machine other than a C-BIOS one is taken to have a drive.
  return (media.disk_a || media.disk_b) && !config.disk_machine &&
         IsCBiosMachine(MachineFor(request, config));
}

OpenMsxCommand BuildOpenMsxCommand(const EmulatorRequest& request, const HostMedia& media,
                                   const BridgeConfig& config, std::string_view config_path,
                                   const HostMachines& found) {
  OpenMsxCommand command;
  std::vector<std::string> ignored = request.ignored;
  const bool disks = media.disk_a || media.disk_b;
  std::string machine = MachineFor(request, config);
  bool keep_disks = disks;
  if (disks && config.disk_machine) {
    machine = *config.disk_machine;
  } else if (NeedsDiskMachine(request, media, config) && found.disk_machine) {
    machine = *found.disk_machine;
  } else if (NeedsDiskMachine(request, media, config)) {
    // The request's DOS paths are listed, as those are the names the user knows, not the host
    // files.
    keep_disks = false;
    std::vector<std::string> left_out;
    for (const auto& disk : {request.disk_a, request.disk_b}) {
      if (disk) {
        left_out.push_back(*disk);
      }
    }
    command.notices.push_back("Disks left out: no MSX with a disk drive can start here");
    command.notes.push_back("disks need an MSX with a disk drive, and " + machine +
                            " has none (C-BIOS runs cartridges only); started without " + Joined(left_out) +
                            ". Install the system ROMs of one for openMSX, or name one as \"disk_machine "
                            "NAME\" in " +
                            std::string(config_path) + ".");
  }
  // This tests the final machine: a disk machine may have replaced the C-BIOS one whose region
  // MachineFor chose by frequency.
  if (request.interrupt_freq && *request.interrupt_freq >= 10 && !IsCBiosMachine(machine)) {
    ignored.push_back("-ifreq (" + machine + " keeps its own)");
  }

  command.arguments = {"-machine", machine};
  const char* slots[] = {"-carta", "-cartb"};
  for (std::size_t k = 0; k < media.roms.size() && k < 2; ++k) {
    command.arguments.insert(command.arguments.end(), {slots[k], media.roms[k]});
    // The mapper is the first cartridge's, as the launcher stores it with that ROM's record.
    if (k == 0 && request.mapper_type) {
      command.arguments.insert(command.arguments.end(), {"-romtype", std::to_string(*request.mapper_type)});
    }
  }
  if (keep_disks && media.disk_a) {
    command.arguments.insert(command.arguments.end(), {"-diska", *media.disk_a});
  }
  if (keep_disks && media.disk_b) {
    command.arguments.insert(command.arguments.end(), {"-diskb", *media.disk_b});
  }
  if (media.tape) {
    command.arguments.insert(command.arguments.end(), {"-cassetteplayer", *media.tape});
  }

  ScriptExtras extras{media.printer, media.sound_log, false};
  // A machine with FM sound of its own needs no cartridge, so nothing is added or reported for it.
  if (request.fmpac && *request.fmpac > 0 && !found.machine_has_fm) {
    extras.fmpac = found.fmpac_extension;
    if (!extras.fmpac) {
      command.notices.push_back("FM-PAC left out: openMSX has no FM-PAC ROM here");
    }
  }
  // Every MSX2 has 128 kB of video RAM or less, and an MSX1 16 kB; openMSX gives the machine's own.
  const int own_vram_kb = request.emulator_type == 0 ? 16 : 128;
  // Two pages are 32 kB, too many for an MSX1; eight are 128 kB, which still fits the others.
  if (request.vram_pages && *request.vram_pages * 16 > own_vram_kb) {
    ignored.push_back("-vram (" + std::to_string(own_vram_kb) + " kB)");
  }
  const std::string script = OpenMsxScript(request, extras);
  if (!script.empty()) {
    command.arguments.insert(command.arguments.end(), {"-command", script});
  }
  // What the emulator would not do is told only to a user who asked for its messages.
  if (request.verbose != 0) {
    if (!ignored.empty()) {
      command.notes.push_back("openMSX has no counterpart for these options, ignored: " + Joined(ignored));
    }
    command.notes.insert(command.notes.end(), request.skipped.begin(), request.skipped.end());
  }
  return command;
}

}  // namespace tolvex

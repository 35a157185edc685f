/*
 * Turns an emulator request and its host files into openMSX arguments plus notes for the user. The
 * machine is settled first, because that choice decides whether the disk options are emitted at
 * all. Cartridges, disks and tape then follow as option and value pairs, and options without a
 * counterpart go into a note.
 */
#include "tools/openmsx_bridge/openmsx_command.h"

#include <algorithm>

namespace tolvex {

namespace {

char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

}  // namespace

// Only the machine's letters are upper-cased, so kPrefix must stay in capitals; "c-bios_MSX2"
// matches. The size test comes first because std::equal reads six characters of machine.
bool IsCBiosMachine(std::string_view machine) {
  constexpr std::string_view kPrefix = "C-BIOS";
  return machine.size() >= kPrefix.size() &&
         std::equal(kPrefix.begin(), kPrefix.end(), machine.begin(),
                    [](char prefix, char c) { return prefix == AsciiUpper(c); });
}

OpenMsxCommand BuildOpenMsxCommand(const EmulatorRequest& request, const HostMedia& media,
                                   const BridgeConfig& config, std::string_view config_path) {
  OpenMsxCommand command;
  const bool disks = media.disk_a || media.disk_b;
  // An emulator type past the end takes the last machine: with three entries, type 7 gives index
  // 2. The list must hold at least one entry, as size() - 1 wraps on an empty one.
  const std::size_t type = std::min<std::size_t>(request.emulator_type, config.machines.size() - 1);
  std::string machine = config.machines[type];
  bool keep_disks = disks;
  // A configured disk machine is taken as it stands, without the C-BIOS test, so the disks are
  // kept.
  if (disks && config.disk_machine) {
    machine = *config.disk_machine;
  } else if (disks && IsCBiosMachine(machine)) {
    keep_disks = false;
    std::vector<std::string> left_out;
    for (const auto& disk : {request.disk_a, request.disk_b}) {
      if (disk) {
        left_out.push_back(*disk);
      }
    }
    command.notes.push_back("disks need an MSX with a disk drive, and " + machine +
                            " has none (C-BIOS runs cartridges only); started without " + Joined(left_out) +
                            ". Name a machine with a drive as \"disk_machine NAME\" in " +
                            std::string(config_path) + ".");
  }

  command.arguments = {"-machine", machine};
  const char* slots[] = {"-carta", "-cartb"};
  for (std::size_t k = 0; k < media.roms.size() && k < 2; ++k) {
    command.arguments.insert(command.arguments.end(), {slots[k], media.roms[k]});
    // -romtype applies to the cartridge named just before it, so it is repeated after each ROM.
    if (request.mapper_type) {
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
  // What the emulator would not do is told only to a user who asked for its messages.
  if (!request.ignored.empty() && request.verbose != 0) {
    command.notes.push_back("openMSX has no counterpart for these options, ignored: " +
                            Joined(request.ignored));
  }
  return command;
}

}  // namespace tolvex

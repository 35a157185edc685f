#pragma once
// What kind of program a host file is, and whether this user may run it: a program file opened once,
// checked on that descriptor, and run through it.
#include <cstdint>
#include <string>

#include "platform/host/owned_fd.h"

namespace tolvex {

enum class HostProgramKind {
  kNotAFile,
  kRunnable,       // a host executable this user may run
  kWithoutRunBit,  // a host executable without its run bit
  kForeign,        // no host executable: left to whoever else can load it
};

// Whether a program file may run with this user's rights: another user who may change what runs
// would run their own code as this user.
enum class ProgramTrust : uint8_t {
  kTrusted,      // this user's own or the super-user's, and no one else may change it
  kOtherOwner,   // it belongs to another user
  kChangeable,   // others may write it: everyone, or a group with more members than this user
  kForeignLink,  // its name is, or leads through, another user's link
};

// A program file opened to be run.
struct OpenedProgram {
  HostProgramKind kind = HostProgramKind::kNotAFile;
  ProgramTrust trust = ProgramTrust::kTrusted;
  // The file itself, held from the check to the run: whatever is put in its name's place meanwhile,
  // what was checked is what runs.
  OwnedFd file;
  // The path that starts this very file, /proc/self/fd/N. A #! script's descriptor is left open across
  // the start, since its interpreter reads the script by that path (which its $0 then is); any other
  // program's is closed by the start.
  std::string run_path;
};

// Opens the file a path names, every link of the path followed when this user or the super-user made it,
// and tells what it is and whether it may run. A host executable is an ELF image or a script naming its
// interpreter, with its run bit; one that may be run but not read is taken as an image and left to the
// host's loader. Anything else is foreign to the host: an MZ executable, or a memory image under that
// name. Only a trusted file is looked into; any other comes back with its trust alone.
OpenedProgram OpenProgram(const std::string& path);

// Who made a folder entry, a link counting as its maker's own, not its target's.
enum class EntryOwner { kUser, kSuperUser, kOther };
EntryOwner OwnerOfHostEntry(const std::string& path);

}  // namespace tolvex

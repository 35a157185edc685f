#pragma once
// What kind of program a host file is.
#include <string>

namespace tolvex {

enum class HostProgramKind {
  kNotAFile,
  kRunnable,       // a host executable this user may run
  kWithoutRunBit,  // a host executable without its run bit
  kForeign,        // no host executable: left to whoever else can load it
};

// A host executable is an ELF image or a script naming its interpreter, with its run bit. One that may be
// run but not read is taken as an image and left to the host's loader. Anything else is foreign to the
// host: an MZ executable, or a memory image under that name.
HostProgramKind HostProgramKindOf(const std::string& path);

}  // namespace tolvex

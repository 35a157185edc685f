#pragma once
// The program's own full path as DOS sees it: the running executable, through the drive table.
#include <string>
#include <string_view>

#include "platform/dos/dos_view.h"

namespace tolvex {

// The DOS path of a host path: the DOS view's mapping when it has one; otherwise C: with the host path's
// folders upper-cased, which is what the C: = / mapping gives for 8.3-clean names.
std::string DosFormOfHostPath(const DosView& dos, std::string_view host_path);

// The DOS path of a host folder, ending in a backslash.
std::string DosFormOfHostFolder(const DosView& dos, std::string_view host_folder);

// The DOS path of the running executable.
std::string OwnDosPath(const DosView& dos);

}  // namespace tolvex

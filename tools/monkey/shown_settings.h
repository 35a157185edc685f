#pragma once
// What the screen showed last against what the launcher wrote: after the launcher's own exit, which writes
// the files once more, every option button's last caption must name the value that FMSX.CFG holds.
#include <string>
#include <vector>

namespace tolvex {

// The text log of the run, and the option and directory files it left. The problems found, one sentence
// each; a caption that names no value of its setting (a value out of range) is not judged.
std::vector<std::string> CheckShownAgainstWritten(const std::string& text_log, const std::string& option_file,
                                                  const std::string& directory_file);

}  // namespace tolvex

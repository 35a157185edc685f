#pragma once
// What a run may leave behind: the files the launcher wrote must read back through its own readers to the
// same settings and records and be written again byte for byte (a writer-reader round trip), every line
// whole, nothing of the starting files lost, nothing else in the folder touched.
#include <string>
#include <vector>

#include "tools/monkey/case_folder.h"

namespace tolvex {

// The problems found, one sentence each; empty when the folder is as it may be.
//
// The launcher's readers and writers work in the current directory, so this changes it while it runs (and
// puts it back): threads must take turns.
std::vector<std::string> CheckCaseFiles(const CaseFolder& folder);

}  // namespace tolvex

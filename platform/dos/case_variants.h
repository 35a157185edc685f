#pragma once
// The names equal but for case to one name that a host folder holds, found by asking the host for each of
// them instead of reading the folder: what a folder of a million names answers at once.
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvex {

struct CaseVariants {
  enum class Found : uint8_t {
    kNone,        // the folder holds no name equal to it but for case
    kOne,         // it holds exactly one, `name`
    kReadFolder,  // only reading the folder tells: two or more are there, or the host could not say
  };
  Found found = Found::kReadFolder;
  std::string name;
};

// Tries every variant of the name's letters a to z (up to the 2,048 of an 8.3 name whose eleven places
// are all letters), unless the folder is small enough that reading it costs less: its answer is the same.
// On a file system that ignores case every variant is there, and the folder is read.
CaseVariants AskCaseVariants(const std::string& folder, std::string_view name);

}  // namespace tolvex

#pragma once
// The DOS error codes the launcher may see from a run.

namespace tolvex {

enum DosError : int {
  kDosOk = 0,
  kDosFileNotFound = 2,
  kDosAccessDenied = 5,
  kDosNotEnoughMemory = 8,
  kDosBadFormat = 11,
  kDosInvalidData = 13,
};

}  // namespace tolvex

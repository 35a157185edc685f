#pragma once
// The places on the launcher's screen worth hitting: its buttons and sliders, which stand at fixed places,
// and those of the dialogs it opens (the message boxes, the file selector). The monkey aims most of its
// clicks and drags here, so that a run gets past the main screen instead of clicking empty panels.
#include <string>
#include <vector>

namespace tolvex {

struct ScreenTarget {
  std::string what;
  int x1, y1, x2, y2;  // inclusive
  int weight;          // how often it is aimed at, relative to the others
  bool slider = false;
};

const std::vector<ScreenTarget>& MonkeyTargets();

}  // namespace tolvex

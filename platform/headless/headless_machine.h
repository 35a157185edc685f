#pragma once
// The machine without a window: a virtual clock, input fed by a script (or a test), screenshots.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/machine.h"

namespace tolvex {

class HeadlessMachine : public Machine {
 public:
  explicit HeadlessMachine(MachineSetup setup);

  // The virtual clock: milliseconds since midnight. It starts at 12:00:00.00; every input poll advances it
  // by 1 ms and every delay by its length.
  uint64_t NowMs() const { return now_ms_; }
  void SetNowMs(uint64_t ms) { now_ms_ = ms; }

  // Called at every input poll, after the clock has advanced: the script driver or a test feeds input here.
  // It may throw to end the run.
  void SetPollHook(std::function<void()> hook) { poll_hook_ = std::move(hook); }

  // What the desktop's clipboard or primary selection holds, as UTF-8 text.
  void SetHostSelection(Selection which, std::string utf8) {
    (which == Selection::kPrimary ? primary_ : clipboard_) = std::move(utf8);
  }

  // Can opening the display fail (for tests of the start-up failure)?
  void SetDisplayAvailable(bool available) { display_available_ = available; }

  // Writes the framebuffer as an 8-bit palette PNG with the colours each index shows now; the pointer is
  // not drawn. False when the file can't be written.
  bool SaveScreenshot(const std::string& png_path) const;

 protected:
  bool OpenDisplay() override { return display_available_; }
  void CloseDisplay() override {}
  void Poll() override;
  uint32_t ClockHundredths() override;
  void Sleep(uint32_t milliseconds) override { now_ms_ += milliseconds; }
  std::string HostSelectionText(Selection which) override {
    return which == Selection::kPrimary ? primary_ : clipboard_;
  }

 private:
  uint64_t now_ms_ = 12ull * 3600 * 1000;
  std::function<void()> poll_hook_;
  bool display_available_ = true;
  std::string clipboard_;
  std::string primary_;
};

}  // namespace tolvex

#include "platform/headless/headless_machine.h"

#include "platform/headless/png_file.h"

namespace tolvex {

HeadlessMachine::HeadlessMachine(MachineSetup setup) : Machine(std::move(setup)) {}

void HeadlessMachine::Poll() {
  ++now_ms_;
  if (poll_hook_) {
    poll_hook_();
  }
}

uint32_t HeadlessMachine::ClockHundredths() {
  return static_cast<uint32_t>((now_ms_ / 10) % (24ull * 3600 * 100));
}

namespace {

// The DAC holds 6 bits per component; widening repeats the top bits in the bottom ones, so 63 becomes 255
// and 0 stays 0.
uint8_t Widen(uint8_t six_bits) {
  const uint8_t v = six_bits & 63;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}

}  // namespace

bool HeadlessMachine::SaveScreenshot(const std::string& png_path) const {
  PalettePicture picture;
  picture.width = kScreenWidth;
  picture.height = kScreenHeight;
  for (uint8_t index = 0; index < 16; ++index) {
    const Rgb6 shown = Colours().Shown(index);
    picture.palette.push_back(Rgb8{Widen(shown.r), Widen(shown.g), Widen(shown.b)});
  }
  const uint8_t* pixels = Screen().Pixels();
  picture.indices.assign(pixels, pixels + kScreenWidth * kScreenHeight);
  return WritePalettePng(png_path, picture);
}

}  // namespace tolvex

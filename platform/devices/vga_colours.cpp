#include "platform/devices/vga_colours.h"

namespace tolvex {

namespace {

// A 16-colour mode set loads DAC registers 0-63 with the EGA's 64 colours: register bits 0, 1, 2 add
// two thirds of blue, green, red (42) and bits 3, 4, 5 one third (21). The default attribute map then
// picks the sixteen familiar colours out of them (6 -> 20 is the EGA's brown). Registers 64-255 are not
// shown by any index after a mode set, so they are left black.
Rgb6 EgaColour(int reg) {
  const auto channel = [reg](int strong_bit, int weak_bit) {
    return static_cast<uint8_t>(((reg >> strong_bit) & 1) * 42 + ((reg >> weak_bit) & 1) * 21);
  };
  return Rgb6{channel(2, 5), channel(1, 4), channel(0, 3)};
}

}  // namespace

uint8_t VgaColours::DefaultRegister(uint8_t index) {
  if (index == 6) {
    return 20;
  }
  if (index >= 8 && index <= 15) {
    return static_cast<uint8_t>(index + 48);
  }
  return index;
}

void VgaColours::Reset() {
  dac_.fill(Rgb6{});
  for (int reg = 0; reg < 64; ++reg) {
    dac_[reg] = EgaColour(reg);
  }
  for (uint8_t i = 0; i < 16; ++i) {
    attribute_[i] = DefaultRegister(i);
  }
  ++generation_;
}

void VgaColours::WriteDac(uint8_t reg, Rgb6 colour) {
  dac_[reg] = Rgb6{static_cast<uint8_t>(colour.r & 63), static_cast<uint8_t>(colour.g & 63),
                   static_cast<uint8_t>(colour.b & 63)};
  ++generation_;
}

// BGI's setbkcolor in the 16-colour modes rewrites attribute register 0 with the palette entry of colour
// n, so index 0 borrows n's DAC register; n = 0 puts register 0 back.
void VgaColours::SetBkColor(uint8_t n) {
  attribute_[0] = DefaultRegister(n & 15);
  ++generation_;
}

}  // namespace tolvex

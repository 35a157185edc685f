#include "platform/vga_colours.h"

namespace tolvex {

namespace {

// The first 16 registers of the VGA's power-on DAC hold the EGA colours; registers 16-31 a grey ramp; the
// rest we leave black, since the launcher writes every register it shows.
constexpr Rgb6 kEgaColours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

}  // namespace

uint8_t VgaColours::DefaultRegister(uint8_t index) {
  index &= 15;
  if (index == 6) {
    return 20;
  }
  if (index >= 8) {
    return static_cast<uint8_t>(index + 48);
  }
  return index;
}

void VgaColours::Reset() {
  dac_.fill(Rgb6{});
  for (uint8_t i = 0; i < 16; ++i) {
    dac_[DefaultRegister(i)] = kEgaColours[i];
    attribute_[i] = DefaultRegister(i);
  }
  ++generation_;
}

void VgaColours::WriteDac(uint8_t reg, Rgb6 colour) {
  dac_[reg] = Rgb6{static_cast<uint8_t>(colour.r & 63), static_cast<uint8_t>(colour.g & 63),
                   static_cast<uint8_t>(colour.b & 63)};
  ++generation_;
}

void VgaColours::SetBkColor(uint8_t n) {
  attribute_[0] = DefaultRegister(n);
  ++generation_;
}

}  // namespace tolvex

#pragma once
// The VGA colour table: 256 DAC registers of 6-bit red, green, blue and the 16-entry attribute map from
// colour index to register. A pixel of index i shows DAC[attribute[i]].
#include <array>
#include <cstdint>

namespace tolvex {

struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;  // 0-63 each
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

class VgaColours {
 public:
  VgaColours() { Reset(); }

  // The state a mode set leaves: the standard 16-colour attribute map (0-5 and 7 themselves, 6 -> 20,
  // 8-15 -> 56-63) and the EGA's 64 colours in DAC registers 0-63.
  void Reset();

  void WriteDac(uint8_t reg, Rgb6 colour);
  Rgb6 Dac(uint8_t reg) const { return dac_[reg]; }
  uint8_t Attribute(uint8_t index) const { return attribute_[index & 15]; }
  // Points attribute 0 at the register colour index n normally uses; SetBkColor(0) undoes it.
  void SetBkColor(uint8_t n);
  // The colour a pixel of this index shows now.
  Rgb6 Shown(uint8_t index) const { return dac_[attribute_[index & 15]]; }

  uint64_t Generation() const { return generation_; }

  // The register a colour index uses in the standard attribute map; numbers above 15 are register
  // numbers already and come back unchanged.
  static uint8_t DefaultRegister(uint8_t index);

 private:
  std::array<Rgb6, 256> dac_{};
  std::array<uint8_t, 16> attribute_{};
  uint64_t generation_ = 0;
};

}  // namespace tolvex

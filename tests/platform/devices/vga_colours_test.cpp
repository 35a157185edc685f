/*
 * Follows a colour index through its two steps: the attribute entry names a DAC register, and the
 * register holds the colour, six bits a channel. Writes go by register while Shown goes by index,
 * so the tests change one side and look at the other. A new VgaColours already has the mode-set
 * state that Reset brings back.
 */
#include "platform/devices/vga_colours.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

struct ColourCase {
  uint8_t index;
  uint8_t reg;
  Rgb6 shown;  // after a mode set
};

TEST(VgaColours, ModeSetMapsIndicesToTheirRegistersAndTheEgaColours) {
  const ColourCase cases[] = {
      {0, 0, {0, 0, 0}},      {1, 1, {0, 0, 42}},     {2, 2, {0, 42, 0}},     {3, 3, {0, 42, 42}},
      {4, 4, {42, 0, 0}},     {5, 5, {42, 0, 42}},    {6, 20, {42, 21, 0}},   {7, 7, {42, 42, 42}},
      {8, 56, {21, 21, 21}},  {9, 57, {21, 21, 63}},  {10, 58, {21, 63, 21}}, {11, 59, {21, 63, 63}},
      {12, 60, {63, 21, 21}}, {13, 61, {63, 21, 63}}, {14, 62, {63, 63, 21}}, {15, 63, {63, 63, 63}},
  };
  VgaColours colours;
  for (const ColourCase& c : cases) {
    EXPECT_EQ(colours.Attribute(c.index), c.reg) << "index " << int{c.index};
    EXPECT_EQ(VgaColours::DefaultRegister(c.index), c.reg) << "index " << int{c.index};
    EXPECT_EQ(colours.Shown(c.index), c.shown) << "index " << int{c.index};
  }
  // Above 15 there is no attribute entry: the number is a register number already.
  EXPECT_EQ(VgaColours::DefaultRegister(20), 20);
  EXPECT_EQ(VgaColours::DefaultRegister(200), 200);
}

TEST(VgaColours, WritingARegisterRecoloursTheIndexThatUsesIt) {
  VgaColours colours;
  colours.WriteDac(6, {1, 2, 3});  // register 6 is no index's register
  EXPECT_EQ(colours.Shown(6), (Rgb6{42, 21, 0}));
  colours.WriteDac(20, {11, 11, 34});
  EXPECT_EQ(colours.Shown(6), (Rgb6{11, 11, 34}));
  colours.WriteDac(63, {70, 255, 64});  // the DAC keeps six bits a channel
  // The high bits are dropped, not clamped: 70 is 64 + 6 and shows as 6, 255 as 63 and 64 as 0.
  EXPECT_EQ(colours.Shown(15), (Rgb6{6, 63, 0}));
}

TEST(VgaColours, BackgroundColourBorrowsTheRegisterOfIndexN) {
  for (uint8_t n : {1, 2, 6, 9, 15}) {
    VgaColours colours;
    colours.WriteDac(0, {0, 0, 10});
    // Index 0 is pointed at n's register and takes no copy of the colour; for n 6 that is register
    // 20.
    colours.SetBkColor(n);
    EXPECT_EQ(colours.Shown(0), colours.Shown(n)) << "n " << int{n};
    // It follows later changes of n's register, as a flash of the background does.
    colours.WriteDac(VgaColours::DefaultRegister(n), {33, 44, 55});
    EXPECT_EQ(colours.Shown(0), (Rgb6{33, 44, 55})) << "n " << int{n};
    colours.SetBkColor(0);
    // Register 0 kept its own colour while index 0 looked elsewhere, so going back needs no new
    // write.
    EXPECT_EQ(colours.Shown(0), (Rgb6{0, 0, 10})) << "n " << int{n};
  }
}

TEST(VgaColours, ModeSetUndoesTheBackgroundColourAndEveryWrite) {
  VgaColours colours;
  colours.SetBkColor(4);
  colours.WriteDac(57, {1, 1, 1});
  const uint64_t before = colours.Generation();
  colours.Reset();
  // Reset restores the colours but must not restart the generation, or a reader comparing numbers
  // could miss the change.
  EXPECT_GT(colours.Generation(), before);
  EXPECT_EQ(colours.Attribute(0), 0);
  EXPECT_EQ(colours.Shown(0), (Rgb6{0, 0, 0}));
  EXPECT_EQ(colours.Shown(9), (Rgb6{21, 21, 63}));
}

}  // namespace
}  // namespace tolvex

#include "screen/numeric_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/screen/launcher_fixture.h"

namespace tolvex {
namespace {

using tests::LauncherTest;
using tests::MainCellX;
using tests::MainCellY;

class NumericSettingsTest : public LauncherTest {
 protected:
  NumericSettingsTest() { Start(); }

  // Moves slider n to a value as the toolkit does while it is dragged, then one pass of the dispatch.
  void Drag(uint8_t slider, uint16_t value) {
    gui.SliderTable[slider].value = value;
    gui.ActiveSlider = static_cast<int8_t>(slider);
    DispatchSlider(launcher);
  }
  // Every pixel of a window-0 cell, glyph rows and the blank row above them, in one colour.
  bool CellIs(int column, int row, uint8_t colour) const {
    for (int y = MainCellY(row) - 1; y < MainCellY(row) + 8; ++y) {
      for (int x = MainCellX(column); x < MainCellX(column) + 8; ++x) {
        if (machine.Screen().GetPixel(x, y) != colour) {
          return false;
        }
      }
    }
    return true;
  }
};

TEST_F(NumericSettingsTest, ValueTextsShowWhatTheValueMeans) {
  struct Case {
    uint8_t slider;
    uint16_t value;
    int column, row;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 10, 11, "0"},     {3, 9, 43, 11, "Default"}, {3, 1, 43, 11, "Default"},
      {3, 10, 43, 11, "10"},   {3, 200, 43, 11, "200"},   {4, 100, 43, 13, "100"},
      {4, 500, 43, 13, "500"}, {4, 0, 43, 13, "0"},       {5, 0, 43, 15, "Default"},
      {5, 1, 43, 15, "1"},     {7, 0, 10, 19, "--"},      {7, 1, 10, 19, "0"},
      {7, 6, 10, 19, "5"},     {8, 12, 48, 17, "16"},     {8, 0, 48, 17, "4"},
      {9, 0, 48, 19, "2"},     {9, 6, 48, 19, "8"},       {6, 100, 10, 17, "100"},
      {1, 55, 10, 13, "55"},   {2, 100, 10, 15, "100"},
  };
  for (const Case& c : cases) {
    Drag(c.slider, static_cast<uint16_t>(c.value == 0 ? 1 : 0));
    texts.clear();
    Drag(c.slider, c.value);
    EXPECT_EQ(SliderSetting(settings, c.slider), c.value) << "slider " << int(c.slider);
    EXPECT_EQ(TextAt(MainCellX(c.column), MainCellY(c.row)), c.text)
        << "slider " << int(c.slider) << " at " << c.value;
  }
}

// The percent sign keeps its column: 50 leaves one blank cell before it, 500 none.
TEST_F(NumericSettingsTest, CpuSpeedKeepsItsPercentColumn) {
  Drag(4, 500);
  EXPECT_EQ(TextAt(MainCellX(46), MainCellY(13)), "%");
  Drag(4, 50);
  EXPECT_EQ(TextAt(MainCellX(43), MainCellY(13)), "50");
  EXPECT_TRUE(CellIs(45, 13, 0));
  EXPECT_FALSE(CellIs(46, 13, 0));
}

TEST_F(NumericSettingsTest, ShorterValueLeavesNoOldDigit) {
  ASSERT_EQ(settings.Volume, 15);
  ASSERT_FALSE(CellIs(11, 11, 0));
  Drag(0, 9);
  EXPECT_EQ(settings.Volume, 9);
  EXPECT_FALSE(CellIs(10, 11, 0));
  EXPECT_TRUE(CellIs(11, 11, 0));
  // "Default" is longer than the right column's numbers; a number after it clears its tail.
  Drag(3, 150);
  for (int column = 46; column <= 49; ++column) {
    EXPECT_TRUE(CellIs(column, 11, 0)) << "column " << column;
  }
}

TEST_F(NumericSettingsTest, UnchangedValueDrawsNothing) {
  const uint64_t before = machine.Screen().Generation();
  Drag(4, settings.CpuSpeed);
  Drag(8, settings.RamPages);
  EXPECT_EQ(machine.Screen().Generation(), before);
  EXPECT_TRUE(texts.empty());
}

// Slider 100 is the file selector's; none and numbers past the main screen's sliders do nothing.
TEST_F(NumericSettingsTest, OnlyTheMainSlidersDispatch) {
  const LauncherSettings before = settings;
  for (int8_t active : {int8_t{-1}, int8_t{10}, int8_t{100}}) {
    gui.ActiveSlider = active;
    if (active >= 0) {
      gui.SliderTable[active].value = 3;
    }
    DispatchSlider(launcher);
  }
  EXPECT_TRUE(settings == before);
  EXPECT_TRUE(texts.empty());
}

TEST_F(NumericSettingsTest, SixteenBitSettingsTakeTheWholeValue) {
  Drag(4, 300);
  EXPECT_EQ(settings.CpuSpeed, 300);
  EXPECT_EQ(TextAt(MainCellX(43), MainCellY(13)), "300");
}

}  // namespace
}  // namespace tolvex

#include "screen/logo.h"

namespace tolvex {

namespace {

// The slanted edges of the letters move by 15 pixels over the logo's 64 rows. 15 * y / 63 never falls on a
// half for a whole y, so plain rounding is exact here.
constexpr int Slant(int y) {
  return (30 * y + 63) / 126;
}

// The left edge of the S's top bar, rows 0-17; turned half a turn about the logo's centre it is also the
// right edge of the S's bottom bar.
constexpr std::array<int, 18> kTopBarLeft = {113, 110, 107, 105, 103, 102, 101, 100, 99,
                                             98,  97,  97,  96,  96,  95,  95,  95,  94};

struct Span {
  int first;
  int last;
};

// The S between its bars, rows 18-45: the left stem, the diagonal and the right stem.
constexpr std::array<Span, 28> kSMiddle = {{
    {94, 119},  {94, 118},  {94, 117},  {94, 118},  {94, 119},                                       // 18-22
    {94, 146},  {94, 149},  {95, 152},  {95, 154},  {95, 156},  {96, 157},  {96, 158},  {97, 159},   // 23-30
    {97, 160},  {98, 161},  {99, 162},                                                               // 31-33
    {100, 162}, {101, 163}, {102, 163}, {103, 164}, {105, 164}, {107, 164}, {110, 165}, {113, 165},  // 34-41
    {141, 165}, {142, 165}, {142, 165}, {141, 165},                                                  // 42-45
}};

class RunBuilder {
 public:
  constexpr void Add(int y, int first, int last) {
    runs_[count_++] =
        LogoRun{static_cast<uint8_t>(first), static_cast<uint8_t>(y), static_cast<uint8_t>(last - first)};
  }
  constexpr const std::array<LogoRun, kLogoRunCount>& Runs() const { return runs_; }
  constexpr int Count() const { return count_; }

 private:
  std::array<LogoRun, kLogoRunCount> runs_{};
  int count_ = 0;
};

constexpr RunBuilder BuildLogo() {
  RunBuilder logo;
  for (int y = 0; y < kLogoHeight; ++y) {
    const int s = Slant(y);
    const Span rising = {232 - y, 260 - y};
    const Span falling = {167 + y, 197 + y};

    // The M: two peaks, then one block, then three legs.
    if (y <= 14) {
      logo.Add(y, 15 - s, 43 + s);
      logo.Add(y, 50 - s, 78 + s);
    } else if (y <= 35) {
      logo.Add(y, 15 - s, 78 + s);
    } else {
      logo.Add(y, 15 - s, 38 - s);
      logo.Add(y, 20 + s, 73 - s);
      if (y <= 45) {
        logo.Add(y, 55 + s, 78 + s);
      }
    }

    // The S, and the X's two strokes where they meet it or each other.
    if (y <= 17) {
      logo.Add(y, kTopBarLeft[y], falling.last);
      logo.Add(y, rising.first, rising.last);
    } else if (y <= 45) {
      logo.Add(y, kSMiddle[y - 18].first, kSMiddle[y - 18].last);
      logo.Add(y, falling.first < rising.first ? falling.first : rising.first,
               falling.last > rising.last ? falling.last : rising.last);
    } else {
      // The bottom bar starts at the M's right leg.
      logo.Add(y, 55 + s, 259 - kTopBarLeft[63 - y]);
      if (y == 46) {
        logo.Add(y, rising.first, falling.last);
      } else {
        logo.Add(y, rising.first, rising.last);
        logo.Add(y, falling.first, falling.last);
      }
    }
  }
  return logo;
}

constexpr RunBuilder kLogo = BuildLogo();
static_assert(kLogo.Count() == kLogoRunCount);

}  // namespace

const std::array<LogoRun, kLogoRunCount> LogoRuns = kLogo.Runs();

void DrawLogo(Gui& gui, uint16_t x, uint16_t y, uint8_t colour) {
  Raster& screen = gui.machine.Screen();
  screen.SetColor(colour);
  for (const LogoRun& run : LogoRuns) {
    const int left = x + run.x;
    const int row = y + run.y;
    screen.Line(left, row, left + run.length, row);
  }
}

void DrawLogoTiles(Gui& gui) {
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 7; ++row) {
      DrawLogo(gui, static_cast<uint16_t>(36 + 286 * column), static_cast<uint16_t>(70 * row),
               static_cast<uint8_t>(14 - row));
    }
  }
}

}  // namespace tolvex

#pragma once
// The BGI-style raster: a 640 x 480 framebuffer of colour indices 0-15 and the few drawing operations
// the launcher uses. Everything is clipped to the screen.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace tolvex {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// BGI's SOLID_FILL, the one fill pattern the launcher draws with.
constexpr int kSolidFill = 1;

// A rectangle copied off the screen by GetImage; PutImage puts it back anywhere.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row by row, width * height indices
};

class Raster {
 public:
  Raster();

  void SetColor(uint8_t colour);
  uint8_t Color() const { return colour_; }
  void SetFillStyle(int pattern, uint8_t colour);  // only kSolidFill is used
  uint8_t FillColor() const { return fill_colour_; }

  void Line(int x1, int y1, int x2, int y2);  // both end points painted
  void Bar(int x1, int y1, int x2, int y2);   // edges inclusive, solid, no outline
  void PutPixel(int x, int y, uint8_t colour);
  void OutTextXY(int x, int y, std::string_view text);  // only the glyphs' set pixels are painted

  // BGI's 16-bit buffer size for the rectangle; 65535 for rectangles too large for that.
  uint16_t ImageSize(int x1, int y1, int x2, int y2) const;
  Image GetImage(int x1, int y1, int x2, int y2) const;
  void PutImage(int x, int y, const Image& image);  // copy mode

  uint8_t GetPixel(int x, int y) const;  // 0 outside the screen
  // What opening the screen leaves: every pixel index 0, drawing and fill colour 15.
  void Clear();
  const uint8_t* Pixels() const { return pixels_.data(); }
  // Bumped by every change of the picture, so a back end knows when to present.
  uint64_t Generation() const { return generation_; }

  // Called for every OutTextXY with x, y, the drawing colour and the text (the replay tool's text log).
  using TextObserver = std::function<void(int x, int y, uint8_t colour, std::string_view text)>;
  void SetTextObserver(TextObserver observer) { text_observer_ = std::move(observer); }

 private:
  void Plot(int x, int y, uint8_t colour);
  void StraightLine(int x1, int y1, int x2, int y2);

  std::vector<uint8_t> pixels_;
  uint8_t colour_ = 15;
  uint8_t fill_colour_ = 15;
  uint64_t generation_ = 0;
  TextObserver text_observer_;
};

// A solid bar in one colour: the fill style set to it, then Bar. The fill colour stays set afterwards.
void FillBar(Raster& screen, uint8_t colour, int x1, int y1, int x2, int y2);

}  // namespace tolvex

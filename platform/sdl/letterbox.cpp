/*
 * Places the picture in the drawable area and maps window points back through that same placement.
 * Both directions share FitPicture, so the pixel found under the mouse agrees with what is drawn
 * there.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace tolvex {

namespace {

// Division in C++ rounds toward zero, which would turn -1/2 into 0 and pull a point in the border
// onto the picture's first column or row; this gives -1.
int64_t FloorDivide(int64_t numerator, int64_t denominator) {
  const int64_t quotient = numerator / denominator;
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

}  // namespace

PictureRect FitPicture(int area_width, int area_height) {
  PictureRect rect;
  // An area of 1300 x 1000 gives min(2, 2) = 2, so a picture of 1280 x 960 at 10, 20.
  const int factor = std::min(area_width / kScreenWidth, area_height / kScreenHeight);
  if (factor >= 1) {
    rect.width = kScreenWidth * factor;
    rect.height = kScreenHeight * factor;
  } else if (int64_t{area_width} * kScreenHeight <= int64_t{area_height} * kScreenWidth) {
    // The width is the tighter side: 320 x 400 gives 320 x 240. A negative size counts as zero,
    // which ScreenPointAt takes as no picture.
    rect.width = std::max(area_width, 0);
    rect.height = static_cast<int>(int64_t{rect.width} * kScreenHeight / kScreenWidth);
  } else {
    rect.height = std::max(area_height, 0);
    rect.width = static_cast<int>(int64_t{rect.height} * kScreenWidth / kScreenHeight);
  }
  rect.x = (area_width - rect.width) / 2;
  rect.y = (area_height - rect.height) / 2;
  return rect;
}

std::optional<ScreenPoint> ScreenPointAt(const WindowGeometry& geometry, int window_x, int window_y) {
  if (geometry.window_width <= 0 || geometry.window_height <= 0) {
    return std::nullopt;
  }
  const PictureRect rect = FitPicture(geometry.area_width, geometry.area_height);
  if (rect.width <= 0 || rect.height <= 0) {
    return std::nullopt;
  }
  // Window point -> drawable pixel -> screen pixel, in one exact division per axis so that no rounding of
  // an intermediate step can move the pointer by a pixel.
  const int64_t x = FloorDivide(
      (int64_t{window_x} * geometry.area_width - int64_t{rect.x} * geometry.window_width) * kScreenWidth,
      int64_t{rect.width} * geometry.window_width);
  const int64_t y = FloorDivide(
      (int64_t{window_y} * geometry.area_height - int64_t{rect.y} * geometry.window_height) * kScreenHeight,
      int64_t{rect.height} * geometry.window_height);
  // A tiny picture in a large window can give quotients beyond int, so they are limited before the
  // cast.
  return ScreenPoint{static_cast<int>(std::clamp<int64_t>(x, INT32_MIN / 2, INT32_MAX / 2)),
                     static_cast<int>(std::clamp<int64_t>(y, INT32_MIN / 2, INT32_MAX / 2))};
}

}  // namespace tolvex

#pragma once
// Where the 640 x 480 picture sits in the window, and which screen pixel a window point is over.
#include <optional>

#include "platform/devices/raster.h"

namespace tolvex {

// The picture's place in the drawable area, in the drawable's pixels.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = kScreenWidth;
  int height = kScreenHeight;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The window's size in the coordinates mouse events use, and its drawable's size in pixels; the two differ
// on a high-density display.
struct WindowGeometry {
  int window_width = kScreenWidth;
  int window_height = kScreenHeight;
  int area_width = kScreenWidth;
  int area_height = kScreenHeight;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Scaled by the largest whole factor that fits and centred, so every screen pixel is a square block of
// window pixels. An area smaller than the picture gets it shrunk to fit with its shape kept.
PictureRect FitPicture(int area_width, int area_height);

// The screen pixel under a window point. Points in the border or outside the window give pixels outside
// the screen (negative, or 640 and beyond); the mouse range clamps them. Nothing while no picture is shown.
std::optional<ScreenPoint> ScreenPointAt(const WindowGeometry& geometry, int window_x, int window_y);

}  // namespace tolvex

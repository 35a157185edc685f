#include "gui/sliders.h"

#include <algorithm>
#include <cmath>

#include "gui/input.h"
#include "gui/table_index.h"

namespace tolvex {

namespace {

bool IsVertical(const Slider& slider) {
  return slider.kind == SliderKind::Vertical;
}

int TrackStart(const Slider& slider) {
  return IsVertical(slider) ? slider.y : slider.x;
}

int ThumbStart(const Slider& slider) {
  return IsVertical(slider) ? slider.thumb_y : slider.thumb_x;
}

// The thumb's start lives in a word, as the record has it.
void SetThumbStart(Slider& slider, int start) {
  (IsVertical(slider) ? slider.thumb_y : slider.thumb_x) = static_cast<uint16_t>(start);
}

// A thumb starting before the track starts with it; one reaching past the track's end is pulled back to
// end with it. A thumb longer than the track thus ends up starting before it.
int ThumbStartOnTrack(const Slider& slider, int start) {
  if (start < TrackStart(slider)) {
    start = TrackStart(slider);
  }
  if (start + slider.thumb_length > slider.end) {
    start = slider.end - slider.thumb_length;
  }
  return start;
}

// To the nearest integer with an exact half going to the even neighbour: nearbyint in the default
// rounding mode. Kept within an int so that an absurd page size cannot make the conversion undefined.
int Rounded(double value) {
  return static_cast<int>(std::clamp(std::nearbyint(value), -1e9, 1e9));
}

void DrawVerticalFrame(Gui& gui, int x, int y, int L) {
  const ColourScheme& c = gui.colours;
  Raster& screen = gui.machine.Screen();
  screen.SetColor(c.FaceColour);
  screen.Line(x - 2, y - 3, x + 10, y - 3);
  screen.Line(x - 2, y - 3, x - 2, y + L + 3);
  screen.Line(x - 2, y + L + 3, x + 10, y + L + 3);
  screen.Line(x + 10, y + L + 3, x + 10, y - 3);
  screen.PutPixel(x + 10, y - 4, c.FaceColour);
  screen.PutPixel(x - 1, y + L + 2, c.FaceColour);
  screen.PutPixel(x + 9, y - 2, c.FaceColour);
  screen.PutPixel(x - 3, y + L + 4, c.FaceColour);
  screen.SetColor(c.LightColour);
  screen.Line(x - 3, y - 4, x + 9, y - 4);
  screen.Line(x - 3, y - 4, x - 3, y + L + 3);
  screen.Line(x + 9, y + L + 2, x + 9, y - 1);
  screen.Line(x + 9, y + L + 2, x, y + L + 2);
  screen.SetColor(c.ShadowColour);
  screen.Line(x + 11, y + L + 4, x + 11, y - 4);
  screen.Line(x + 11, y + L + 4, x - 2, y + L + 4);
  screen.Line(x - 1, y - 2, x + 8, y - 2);
  screen.Line(x - 1, y - 2, x - 1, y + L + 1);
}

void DrawHorizontalFrame(Gui& gui, int x, int y, int L) {
  const ColourScheme& c = gui.colours;
  Raster& screen = gui.machine.Screen();
  screen.SetColor(c.FaceColour);
  screen.Line(x - 3, y - 2, x - 3, y + 10);
  screen.Line(x - 3, y - 2, x + L + 3, y - 2);
  screen.Line(x + L + 3, y - 2, x + L + 3, y + 10);
  screen.Line(x + L + 3, y + 10, x - 3, y + 10);
  // The light edge drawn next covers this joint pixel again; the frame has always looked that way.
  screen.PutPixel(x - 4, y + 9, c.FaceColour);
  screen.PutPixel(x + L + 2, y - 1, c.FaceColour);
  screen.PutPixel(x - 2, y + 9, c.FaceColour);
  screen.PutPixel(x + L + 4, y - 3, c.FaceColour);
  screen.SetColor(c.LightColour);
  screen.Line(x - 4, y - 3, x - 4, y + 9);
  screen.Line(x - 4, y - 3, x + L + 3, y - 3);
  screen.Line(x + L + 2, y + 9, x - 1, y + 9);
  screen.Line(x + L + 2, y + 9, x + L + 2, y);
  screen.SetColor(c.ShadowColour);
  screen.Line(x + L + 4, y + 11, x - 4, y + 11);
  screen.Line(x + L + 4, y + 11, x + L + 4, y - 1);
  screen.Line(x - 2, y, x - 2, y + 8);
  screen.Line(x - 2, y - 1, x + L + 1, y - 1);
}

// The whole track in the dark colour, then the thumb over it.
void DrawTrackAndThumb(Gui& gui, const Slider& s, int start, int length) {
  const ColourScheme& c = gui.colours;
  Raster& screen = gui.machine.Screen();
  if (IsVertical(s)) {
    FillBar(screen, c.DarkColour, s.x, s.y - 1, s.x + 8, s.y + s.length + 1);
    FillBar(screen, c.LightColour, s.thumb_x + 1, start, s.thumb_x + 7, start + length);
  } else {
    FillBar(screen, c.DarkColour, s.x - 1, s.y, s.x + s.length + 1, s.y + 8);
    FillBar(screen, c.LightColour, start, s.thumb_y + 1, start + length, s.thumb_y + 7);
  }
}

// A vertical track is repainted only above and below the thumb, then the thumb itself; a part of the track
// that the thumb leaves no room for is not painted.
void DrawVerticalAroundThumb(Gui& gui, const Slider& s, int start, int length) {
  const ColourScheme& c = gui.colours;
  Raster& screen = gui.machine.Screen();
  if (s.y - 1 <= start - 1) {
    FillBar(screen, c.DarkColour, s.x, s.y - 1, s.x + 8, start - 1);
  }
  if (start + length + 1 <= s.y + s.length + 1) {
    FillBar(screen, c.DarkColour, s.x, start + length + 1, s.x + 8, s.y + s.length + 1);
  }
  FillBar(screen, c.LightColour, s.thumb_x + 1, start, s.thumb_x + 7, start + length);
}

bool InThumb(const Slider& s, int mx, int my) {
  if (IsVertical(s)) {
    return s.thumb_y <= my && my <= s.thumb_y + s.thumb_length && s.thumb_x <= mx && mx <= s.thumb_x + 8;
  }
  return s.thumb_x <= mx && mx <= s.thumb_x + s.thumb_length && s.thumb_y <= my && my <= s.thumb_y + 8;
}

bool InTrackBeforeThumb(const Slider& s, int mx, int my) {
  if (IsVertical(s)) {
    return s.y - 2 < my && my < s.thumb_y && s.thumb_x <= mx && mx <= s.thumb_x + 8;
  }
  return s.x - 2 < mx && mx < s.thumb_x && s.thumb_y <= my && my <= s.thumb_y + 8;
}

bool InTrackAfterThumb(const Slider& s, int mx, int my) {
  if (IsVertical(s)) {
    return s.thumb_y + s.thumb_length < my && my < s.y + s.length + 1 && s.thumb_x <= mx &&
           mx <= s.thumb_x + 8;
  }
  return s.thumb_x + s.thumb_length < mx && mx < s.x + s.length + 1 && s.thumb_y <= my && my <= s.thumb_y + 8;
}

void WaitForRelease(Gui& gui) {
  do {
    UpdateMouse(gui, DoubleClicks::Skipped);
  } while (gui.MouseButtons != 0);
}

// A press in the track moves the value one step and holds until release, so holding the button down
// never repeats the step.
void StepFromTrack(Gui& gui, int number, int step) {
  Slider& slider = gui.SliderTable[number];
  slider.value = static_cast<uint16_t>(slider.value + step);
  SetSliderValue(gui, static_cast<uint16_t>(number), slider.value);
  gui.ActiveSlider = static_cast<int8_t>(number);
  WaitForRelease(gui);
}

}  // namespace

void MakeSlider(Gui& gui, uint16_t number, uint16_t x, uint16_t y, uint16_t length, uint16_t maximum,
                uint16_t page, SliderKind kind, int8_t window) {
  if (!InTable(gui.SliderTable, number) || kind > SliderKind::Vertical ||
      (window >= 0 && !InTable(gui.WindowTable, window))) {
    return;
  }
  if (window >= 0) {
    x = static_cast<uint16_t>(x + gui.WindowTable[window].x + 8);
    y = static_cast<uint16_t>(y + gui.WindowTable[window].y + 20);
  }
  Slider& slider = gui.SliderTable[number];
  slider.active = false;
  HidePointer(gui);
  if (kind == SliderKind::Vertical) {
    DrawVerticalFrame(gui, x, y, length);
  } else {
    DrawHorizontalFrame(gui, x, y, length);
  }
  slider.x = x;
  slider.y = y;
  slider.length = length;
  slider.end = static_cast<uint16_t>((kind == SliderKind::Vertical ? y : x) + length);
  slider.maximum = maximum;
  slider.page = page;
  slider.thumb_x = x;
  slider.thumb_y = y;
  slider.thumb_length = length;
  slider.kind = kind;

  // A horizontal track's top row is left to the next drawing of the slider (SetSliderRange or a value).
  const ColourScheme& c = gui.colours;
  Raster& screen = gui.machine.Screen();
  if (kind == SliderKind::Vertical) {
    FillBar(screen, c.DarkColour, x, y - 1, x + 8, y + length + 1);
    FillBar(screen, c.LightColour, x + 1, y, x + 7, y + length);
  } else {
    FillBar(screen, c.DarkColour, x - 1, y + 1, x + length + 1, y + 8);
    FillBar(screen, c.LightColour, x, y + 2, x + length, y + 7);
  }
  slider.active = true;
  if (maximum > page) {
    SetSliderRange(gui, number, maximum);
  }
  ShowPointer(gui);
}

void SetSliderRange(Gui& gui, uint16_t number, uint16_t maximum) {
  if (!InTable(gui.SliderTable, number) || !gui.SliderTable[number].active) {
    return;
  }
  Slider& s = gui.SliderTable[number];
  s.maximum = maximum;
  // The thumb length divides by maximum - 1; a range of one value or none leaves the thumb the whole track.
  if (maximum > 1) {
    s.thumb_length = static_cast<uint16_t>(Rounded(static_cast<double>(s.length) / (maximum - 1) * s.page));
  } else {
    s.thumb_length = s.length;
  }
  SetThumbStart(s, ThumbStartOnTrack(s, ThumbStart(s)));
  HidePointer(gui);
  DrawTrackAndThumb(gui, s, ThumbStart(s), s.thumb_length);
  ShowPointer(gui);
}

// The thumb is placed and drawn with the length the last call left, and only then takes the length this
// value's page gives; the first value after MakeSlider thus draws the thumb SetSliderRange sized.
void SetSliderValue(Gui& gui, uint16_t number, uint16_t value) {
  if (!InTable(gui.SliderTable, number) || !gui.SliderTable[number].active ||
      gui.SliderTable[number].maximum == 0) {
    return;
  }
  Slider& s = gui.SliderTable[number];
  const double thumb = static_cast<double>(s.length) / s.maximum * s.page;
  SetThumbStart(s, ThumbStartOnTrack(s, Rounded(TrackStart(s) + (s.length - thumb) * value / s.maximum)));
  HidePointer(gui);
  if (IsVertical(s)) {
    DrawVerticalAroundThumb(gui, s, ThumbStart(s), s.thumb_length);
  } else {
    DrawTrackAndThumb(gui, s, ThumbStart(s), s.thumb_length);
  }
  s.value = value;
  s.thumb_length = static_cast<uint16_t>(Rounded(thumb));
  ShowPointer(gui);
}

void SetSliderActive(Gui& gui, uint16_t number, bool active) {
  if (InTable(gui.SliderTable, number)) {
    gui.SliderTable[number].active = active;
  }
}

// A vertical thumb is kept one pixel clear of the track's end (greater-or-equal), a horizontal one only
// when it would pass it; dragging a vertical slider to its end can therefore stop short of the maximum.
void UpdateSliderFromThumb(Gui& gui, uint16_t number) {
  if (!InTable(gui.SliderTable, number)) {
    return;
  }
  Slider& s = gui.SliderTable[number];
  if (s.thumb_length == s.length || !s.active) {
    return;
  }
  const int len = s.thumb_length;
  int start = ThumbStart(s);
  if (IsVertical(s) ? start + len >= s.end : start + len > s.end) {
    start = s.end - len - 1;
  }
  if (start <= TrackStart(s)) {
    start = TrackStart(s);
  }
  s.value = static_cast<uint16_t>(
      Rounded(static_cast<double>(start - TrackStart(s)) / (s.length - len) * s.maximum));
  SetThumbStart(s, start);
  HidePointer(gui);
  if (IsVertical(s)) {
    DrawVerticalAroundThumb(gui, s, start, len);
  } else {
    DrawTrackAndThumb(gui, s, start, len);
  }
  ShowPointer(gui);
}

// The thumb follows the pointer at the distance it was grabbed, and moves only in the steps in which the
// pointer moved along the slider's axis.
void DragSlider(Gui& gui, uint16_t number) {
  if (!InTable(gui.SliderTable, number)) {
    return;
  }
  Slider& s = gui.SliderTable[number];
  const int along = IsVertical(s) ? gui.MouseY : gui.MouseX;
  if (gui.DragOffset == -1) {
    gui.DragOffset = static_cast<int16_t>(along - ThumbStart(s));
  }
  if (s.active) {
    if (s.drag_mark != along) {
      const int moved = ThumbStartOnTrack(s, along - gui.DragOffset);
      if (moved != ThumbStart(s)) {
        SetThumbStart(s, moved);
        UpdateSliderFromThumb(gui, number);
      }
    }
    s.drag_mark = static_cast<uint16_t>(along);
  }
  // The pointer is read again even when the slider was switched off under the drag: without a fresh
  // reading the event loop would keep calling this with the same stale press and never see the release.
  UpdateMouse(gui, DoubleClicks::Skipped);
}

void PressSlider(Gui& gui) {
  for (int n = 0; n < kSliderCount; ++n) {
    const Slider& s = gui.SliderTable[n];
    if (InThumb(s, gui.MouseX, gui.MouseY) && s.active) {
      gui.ActiveSlider = static_cast<int8_t>(n);
    }
    if (InTrackBeforeThumb(s, gui.MouseX, gui.MouseY) && gui.ActiveSlider == -1 && s.active && s.value > 0) {
      StepFromTrack(gui, n, -1);
    }
    if (InTrackAfterThumb(s, gui.MouseX, gui.MouseY) && gui.ActiveSlider == -1 && s.active &&
        s.value < s.maximum) {
      StepFromTrack(gui, n, +1);
    }
  }
  UpdateMouse(gui, DoubleClicks::Skipped);
  if (gui.ActiveSlider >= 0) {
    DragSlider(gui, static_cast<uint16_t>(gui.ActiveSlider));
  }
}

}  // namespace tolvex

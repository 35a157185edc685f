/*
 * Turns the mouse service's pointer shape into an SDL colour cursor and keeps it in step with the
 * pointer's visibility. Update compares the wanted shape, colours and factor with those last
 * tried, calls Remake only on a difference, then switches the cursor on or off. Its result tells
 * the caller whether a cursor exists, not whether it is showing.
 */
#include "platform/sdl/desktop_cursor.h"

#include <SDL.h>

#include <optional>

#include "platform/devices/pointer_cursor.h"

namespace tolvex {

namespace {

SDL_Cursor* CreateCursor(const CursorPicture& picture) {
  // The surface only lends the pixels; SDL copies them into the cursor.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(picture.argb.data()), picture.size, picture.size, 32,
      picture.size * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    return nullptr;
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, picture.hot_x, picture.hot_y);
  SDL_FreeSurface(surface);
  return cursor;
}

}  // namespace

DesktopCursor::~DesktopCursor() {
  if (cursor_ != nullptr) {
    SDL_FreeCursor(cursor_);
  }
}

void DesktopCursor::Remake(const Made& wanted, const MouseService& mouse, const FramePalette& palette) {
  // Recorded before the attempt, so a shape that fails is not tried again at each update, only
  // once something in it changes.
  made_ = wanted;
  tried_ = true;
  const std::optional<CursorPicture> picture = MakeCursorPicture(mouse.Shape(), palette, wanted.factor);
  SDL_Cursor* cursor = picture ? CreateCursor(*picture) : nullptr;
  // The new cursor is set before the old one goes, so the window never falls back to SDL's arrow.
  if (cursor != nullptr) {
    SDL_SetCursor(cursor);
  } else if (visible_) {
    // Hidden before the old cursor is freed below, since SDL puts its default arrow in place of a
    // freed active cursor.
    SDL_ShowCursor(SDL_DISABLE);
    visible_ = false;
  }
  if (cursor_ != nullptr) {
    SDL_FreeCursor(cursor_);
  }
  cursor_ = cursor;
}

bool DesktopCursor::Update(const MouseService& mouse, const FramePalette& palette, int factor) {
  const PointerShape& shape = mouse.Shape();
  // Only colours 0 and 15 count: a change to palette entry 7 alone remakes nothing.
  const Made wanted{shape.screen_mask, shape.cursor_mask, shape.hot_x, shape.hot_y,
                    palette[0],        palette[15],       factor};
  if (!tried_ || wanted != made_) {
    Remake(wanted, mouse, palette);
  }
  const bool visible = cursor_ != nullptr && mouse.Visible();
  if (visible != visible_) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    visible_ = visible;
  }
  return cursor_ != nullptr;
}

}  // namespace tolvex

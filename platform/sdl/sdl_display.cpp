#include "platform/sdl/sdl_display.h"

#include <string_view>

#include <SDL.h>

#include <algorithm>

#include "platform/devices/frame.h"
#include "platform/sdl/session_bus.h"
#include "platform/sdl/x11/x11_connection.h"

namespace tolvex {

namespace {

// Room for the window's frame and title bar, which the desktop adds around the picture.
constexpr int kDecorationAllowance = 32;
constexpr int kLargestStartFactor = 2;

void SetVideoHints(const DisplayOptions& options) {
  // Ctrl+C and SIGTERM keep their ordinary meaning instead of turning into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A launcher waits for the user most of the time; the screensaver may run meanwhile.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (options.renderer == RendererKind::kSoftware) {
    // Without this SDL puts an OpenGL texture behind the window's framebuffer, and OpenGL over llvmpipe
    // starts a thread per core and takes longer to open than the whole launcher needs to draw.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

bool Overlapping(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

ScreenRect Bounding(const ScreenRect& a, const ScreenRect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return ScreenRect{left, top, std::max(a.x + a.width, b.x + b.width) - left,
                    std::max(a.y + a.height, b.y + b.height) - top};
}

int StartFactor() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    return 1;
  }
  int factor = kLargestStartFactor;
  while (factor > 1 && (kScreenWidth * factor + kDecorationAllowance > usable.w ||
                        kScreenHeight * factor + kDecorationAllowance > usable.h)) {
    --factor;
  }
  return factor;
}

}  // namespace

bool VideoDriverAcceptable(std::string_view driver, bool chosen_on_purpose) {
  return chosen_on_purpose || (driver != "offscreen" && driver != "dummy");
}

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const DisplayOptions& options) {
  SetVideoHints(options);
  int started = 0;
  {
    const BusAutostartOff no_bus_daemon;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    SDL_Quit();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver == nullptr || !VideoDriverAcceptable(driver, chosen != nullptr && *chosen != '\0')) {
    SDL_Quit();
    return nullptr;
  }
  if (std::string_view(driver) == "x11" && options.on_connection_lost) {
    WatchX11Connection(options.on_connection_lost);
  }
  std::unique_ptr<SdlDisplay> display(new SdlDisplay());
  if (!display->Create(options)) {
    return nullptr;  // the destructor shuts SDL down
  }
  return display;
}

bool SdlDisplay::Create(const DisplayOptions& options) {
  // Before the window exists, so that its first focus is seen too.
  event_filter_ = std::make_unique<EventFilter>();
  const int factor = StartFactor();
  window_ = SDL_CreateWindow("Tolvex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * factor,
                             kScreenHeight * factor, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  // Before the window is first shown, when a window manager reads it.
  SetWindowIcon(window_, options.icon);
  const Uint32 flags =
      options.renderer == RendererKind::kSoftware ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (renderer_ == nullptr) {
    return false;
  }
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                               kScreenHeight);
  if (texture_ == nullptr) {
    return false;
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_RendererInfo info;
  keeps_window_pixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
                         std::string_view(info.name) == "software";
  if (keeps_window_pixels_) {
    patches_ = X11Patches::ForWindow(window_);
  }
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver != nullptr && VideoDriverAcceptable(driver, false)) {
    cursor_ = std::make_unique<DesktopCursor>();
  }
  // Until the first present says how the pointer is shown, the desktop shows none.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  Show();
  return true;
}

SdlDisplay::~SdlDisplay() {
  // Under X the window is left to the end of the process, which closes the connection and with it the
  // window: destroying it first races SDL's own wake-up message to that window, which Xlib now and then
  // reports as a bad window and answers by ending the program with status 1.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") {
    return;
  }
  // SDL frees its cursors when it quits.
  cursor_.reset();
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  SDL_Quit();
}

void SdlDisplay::Show() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  shown_ = true;
  RefreshGeometry();
}

void SdlDisplay::Hide() {
  SDL_HideWindow(window_);
  shown_ = false;
}

// A window manager takes a maximized window's state away when it goes full screen, and SDL brings it back
// at its size from before it was maximized: a window that was maximized is asked to be so again.
void SdlDisplay::ToggleFullScreen() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if ((flags & SDL_WINDOW_FULLSCREEN) == 0) {
    maximized_before_full_screen_ = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    if (maximized_before_full_screen_) {
      SDL_MaximizeWindow(window_);
    }
  }
  RefreshGeometry();
}

void SdlDisplay::RefreshGeometry() {
  SDL_GetWindowSize(window_, &geometry_.window_width, &geometry_.window_height);
  if (SDL_GetRendererOutputSize(renderer_, &geometry_.area_width, &geometry_.area_height) != 0) {
    geometry_.area_width = geometry_.window_width;
    geometry_.area_height = geometry_.window_height;
  }
}

void SdlDisplay::UploadRect(const Raster& raster, const FramePalette& palette, const MouseService& mouse,
                            const ScreenRect& rect, X11Patches* patches) {
  const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
  void* pixels = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(texture_, &area, &pixels, &pitch_bytes) == 0) {
    const int stride_px = pitch_bytes / static_cast<int>(sizeof(uint32_t));
    if (pointer_on_desktop_) {
      ComposeFrameRect(raster, palette, rect, static_cast<uint32_t*>(pixels), stride_px);
    } else {
      ComposeFrameRect(raster, palette, mouse, rect, static_cast<uint32_t*>(pixels), stride_px);
    }
    if (patches != nullptr) {
      const PictureRect picture = FitPicture(geometry_.area_width, geometry_.area_height);
      const int factor = picture.width / kScreenWidth;
      patches->Put(static_cast<const uint32_t*>(pixels), stride_px, rect, factor, picture.x + rect.x * factor,
                   picture.y + rect.y * factor);
    }
    SDL_UnlockTexture(texture_);
  }
}

void SdlDisplay::CopyWholePicture() {
  const PictureRect rect = FitPicture(geometry_.area_width, geometry_.area_height);
  if (rect.width != geometry_.area_width || rect.height != geometry_.area_height) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

// Only at a whole factor: each screen pixel is then the same square block of window pixels whether the
// picture is scaled whole or in parts, so the parts join the rest without a seam.
int SdlDisplay::WholeFactor() const {
  const PictureRect picture = FitPicture(geometry_.area_width, geometry_.area_height);
  const int factor = picture.width / kScreenWidth;
  return factor >= 1 && picture.width == kScreenWidth * factor && picture.height == kScreenHeight * factor
             ? factor
             : 0;
}

bool SdlDisplay::CopyRectsToWindow(const ScreenRect* rects, int count) {
  const PictureRect picture = FitPicture(geometry_.area_width, geometry_.area_height);
  const int factor = WholeFactor();
  if (!keeps_window_pixels_ || factor == 0) {
    return false;
  }
  SDL_Rect sent[2];
  for (int i = 0; i < count; ++i) {
    const SDL_Rect source{rects[i].x, rects[i].y, rects[i].width, rects[i].height};
    sent[i] = SDL_Rect{picture.x + rects[i].x * factor, picture.y + rects[i].y * factor,
                       rects[i].width * factor, rects[i].height * factor};
    if (SDL_RenderCopy(renderer_, texture_, &source, &sent[i]) != 0) {
      return false;
    }
  }
  return SDL_RenderFlush(renderer_) == 0 && SDL_UpdateWindowSurfaceRects(window_, sent, count) == 0;
}

void SdlDisplay::Present(const Raster& raster, const VgaColours& colours, const MouseService& mouse,
                         FrameChange change) {
  if (change == FrameChange::kWhole || !palette_) {
    palette_ = MakeFramePalette(colours);
  }
  pointer_on_desktop_ = cursor_ && cursor_->Update(mouse, *palette_, WholeFactor());
  PresentPicture(raster, mouse, change);
  ReportPointerMoves();
}

// After the picture, so the questions it takes to set up come after the first frame.
void SdlDisplay::ReportPointerMoves() {
  if (!x11_pointer_asked_) {
    x11_pointer_asked_ = true;
    x11_pointer_ = X11Pointer::ForWindow(window_);
  }
  if (x11_pointer_) {
    x11_pointer_->Report(pointer_on_desktop_ ? MoveReports::kWhileButtonDown : MoveReports::kEveryMove);
  }
}

void SdlDisplay::PresentPicture(const Raster& raster, const MouseService& mouse, FrameChange change) {
  const FramePalette& palette = *palette_;
  const ScreenRect pointer = pointer_on_desktop_ ? ScreenRect{} : PointerRect(mouse);
  if (change == FrameChange::kPointerOnly) {
    // The two cells are sent as one when they touch, so no pixel goes twice.
    ScreenRect rects[2] = {presented_pointer_, pointer};
    int count = 0;
    if (rects[0].Empty() || rects[1].Empty()) {
      rects[0] = rects[0].Empty() ? rects[1] : rects[0];
      count = rects[0].Empty() ? 0 : 1;
    } else if (Overlapping(rects[0], rects[1])) {
      rects[0] = Bounding(rects[0], rects[1]);
      count = 1;
    } else {
      count = 2;
    }
    presented_pointer_ = pointer;
    X11Patches* const patches = WholeFactor() != 0 ? patches_.get() : nullptr;
    for (int i = 0; i < count; ++i) {
      UploadRect(raster, palette, mouse, rects[i], patches);
    }
    if (patches != nullptr && count > 0) {
      patches->Flush();
      return;
    }
    if (count == 0 || CopyRectsToWindow(rects, count)) {
      return;
    }
    CopyWholePicture();
    return;
  }
  UploadRect(raster, palette, mouse, ScreenRect{0, 0, kScreenWidth, kScreenHeight});
  presented_pointer_ = pointer;
  CopyWholePicture();
}

std::optional<WindowPoint> SdlDisplay::PointerInWindow() {
  // The pointer's comings and goings are still reported: while it is elsewhere, nobody is asked.
  if (!x11_pointer_ || SDL_GetMouseFocus() != window_) {
    return std::nullopt;
  }
  const std::optional<WindowPoint> point = x11_pointer_->Position();
  if (!point || point->x < 0 || point->y < 0 || point->x >= geometry_.window_width ||
      point->y >= geometry_.window_height) {
    return std::nullopt;
  }
  return point;
}

bool SdlDisplay::WaitForEvent(uint32_t timeout_ms) {
  if (timeout_ms == UINT32_MAX) {
    return SDL_WaitEvent(nullptr) == 1;
  }
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(timeout_ms, INT32_MAX))) == 1;
}

}  // namespace tolvex

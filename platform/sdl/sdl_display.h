#pragma once
// The window: SDL's video set up for a launcher, the letterboxed picture presented into it, and the wait
// for the next event.
#include <SDL_render.h>
#include <SDL_video.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/devices/frame.h"
#include "platform/devices/mouse_service.h"
#include "platform/devices/raster.h"
#include "platform/devices/vga_colours.h"
#include "platform/sdl/desktop_cursor.h"
#include "platform/sdl/event_filter.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/x11/x11_patches.h"
#include "platform/sdl/x11/x11_pointer.h"

namespace tolvex {

enum class RendererKind {
  kSoftware,     // SDL's own renderer into the window system's shared-memory framebuffer
  kAccelerated,  // the first hardware renderer SDL finds (OpenGL, which may itself be software)
};

// What changed in the picture since the last present.
enum class FrameChange {
  kWhole,        // the framebuffer or the colour table, or the window needs the whole picture again
  kPointerOnly,  // the pointer moved, changed its shape or was shown or hidden; nothing else
};

struct DisplayOptions {
  RendererKind renderer = RendererKind::kSoftware;
  // Called when the connection to the window system breaks for good; it must not return.
  std::function<void()> on_connection_lost;
  WindowIcon icon;
};

// SDL falls back to its offscreen (or dummy) driver when there is no display, and would then run without a
// window; that is accepted only when someone chose the driver on purpose.
bool VideoDriverAcceptable(std::string_view driver, bool chosen_on_purpose);

class SdlDisplay {
 public:
  // Starts SDL's video and opens the window, shown. Nothing when there is no display or SDL fails; SDL is
  // then shut down again.
  static std::unique_ptr<SdlDisplay> Open(const DisplayOptions& options);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void Show();
  void Hide();
  bool Shown() const { return shown_; }
  // Full screen on the desktop's own mode and back, to a maximized window again when it was one; the picture
  // keeps its whole-pixel scale.
  void ToggleFullScreen();

  // Read again after the window changed size.
  void RefreshGeometry();
  const WindowGeometry& Geometry() const { return geometry_; }

  // A pointer-only change recomposes and sends only the pixels the pointer covered before and covers now.
  // A pointer the desktop's cursor can show is shown so instead of composed.
  void Present(const Raster& raster, const VgaColours& colours, const MouseService& mouse,
               FrameChange change);
  // Since the last present the desktop draws the pointer: its moves need no present, and without a
  // button down they are not reported (PointerInWindow tells where it went).
  bool PointerOnDesktop() const { return pointer_on_desktop_; }
  // Where the pointer is over the window now, asked of the window system; nothing when it is outside the
  // window or the window system can't say.
  std::optional<WindowPoint> PointerInWindow();

  // Waits until an event is queued or the time is up (UINT32_MAX: no time limit); the event stays queued.
  // True when one is there.
  bool WaitForEvent(uint32_t timeout_ms);

 private:
  SdlDisplay() = default;
  bool Create(const DisplayOptions& options);
  // Composes rect (with the pointer unless the desktop draws it) into the texture; with patches, sends it
  // straight to the window too.
  void UploadRect(const Raster& raster, const FramePalette& palette, const MouseService& mouse,
                  const ScreenRect& rect, X11Patches* patches = nullptr);
  void CopyWholePicture();
  // The whole factor the picture is scaled by; 0 when the window's picture is no whole multiple of the
  // screen.
  int WholeFactor() const;
  // Sends only the given screen rectangles to the window; false when this renderer or scaling can't.
  bool CopyRectsToWindow(const ScreenRect* rects, int count);
  // The picture with the colours of palette_, the pointer in it unless the desktop draws it.
  void PresentPicture(const Raster& raster, const MouseService& mouse, FrameChange change);
  // Whether the window system reports every move of the pointer, or only a drag's.
  void ReportPointerMoves();

  std::unique_ptr<EventFilter> event_filter_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  WindowGeometry geometry_;
  bool shown_ = false;
  bool maximized_before_full_screen_ = false;
  // The software renderer draws into the window's own framebuffer, which keeps its pixels between presents,
  // so parts of it can be sent alone.
  bool keeps_window_pixels_ = false;
  // Under X with the software renderer: how the pointer's cells reach the window without waiting for the
  // server.
  std::unique_ptr<X11Patches> patches_;
  // Where the pointer was in the last picture sent; empty while the desktop draws it.
  ScreenRect presented_pointer_;
  // Only where a desktop draws it: SDL's offscreen and dummy drivers have none.
  std::unique_ptr<DesktopCursor> cursor_;
  bool pointer_on_desktop_ = false;
  // Under X: the pointer's moves reported only during a drag while the desktop draws it.
  std::unique_ptr<X11Pointer> x11_pointer_;
  bool x11_pointer_asked_ = false;
  // The colours of the last whole picture, which a pointer-only change keeps.
  std::optional<FramePalette> palette_;
};

}  // namespace tolvex

/*
 * Enlarges rectangles of 32-bit pixels in memory and hands them to Xlib as XPutImage requests.
 * ForWindow checks the window's pixel layout once and gives null where it does not fit, so Put can
 * copy colours without converting them. Put builds each enlarged piece in a buffer kept between
 * calls, and Flush pushes out what Xlib still holds. Without SDL's X11 driver, ForWindow gives
 * null.
 */
#include "platform/sdl/x11/x11_patches.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "platform/sdl/x11/x11_window.h"

namespace tolvex {

#if defined(SDL_VIDEO_DRIVER_X11)

// The display and window are borrowed; only the graphics context is created here and freed with
// the object, so the display must still be open then.
struct X11Patches::Connection {
  Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  GC gc = nullptr;
};

std::unique_ptr<X11Patches> X11Patches::ForWindow(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) {
    return nullptr;
  }
  Display* display = x11->display;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, x11->window, &attributes) == 0 || attributes.depth != 24 ||
      attributes.visual == nullptr || attributes.visual->red_mask != 0xff0000 ||
      attributes.visual->green_mask != 0xff00 || attributes.visual->blue_mask != 0xff) {
    return nullptr;
  }
  // Depth 24 is kept in 32-bit words on every server seen, but a server may pack it in three bytes.
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool words = false;
  for (int i = 0; i < count; ++i) {
    words = words || (formats[i].depth == 24 && formats[i].bits_per_pixel == 32);
  }
  if (formats != nullptr) {
    XFree(formats);
  }
  if (!words) {
    return nullptr;
  }
  std::unique_ptr<X11Patches> patches(new X11Patches());
  patches->connection_ = std::make_unique<Connection>(
      Connection{display, x11->window, attributes.visual, XCreateGC(display, x11->window, 0, nullptr)});
  return patches;
}

X11Patches::~X11Patches() {
  if (connection_) {
    XFreeGC(connection_->display, connection_->gc);
  }
}

void X11Patches::Put(const uint32_t* pixels, int stride_px, const ScreenRect& rect, int factor, int x,
                     int y) {
  const int width = rect.width * factor;
  const int height = rect.height * factor;
  // A 3 x 2 rect at factor 2 needs 6 x 4 = 24 words, and its row 1 starts at word 1 * 2 * 6 = 12.
  scaled_.resize(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < rect.height; ++row) {
    const uint32_t* from = pixels + static_cast<std::size_t>(row) * stride_px;
    uint32_t* to = scaled_.data() + static_cast<std::size_t>(row) * factor * width;
    for (int column = 0; column < rect.width; ++column) {
      std::fill_n(to + column * factor, factor, from[column]);
    }
    for (int copy = 1; copy < factor; ++copy) {
      std::copy_n(to, width, to + static_cast<std::size_t>(copy) * width);
    }
  }
  // The image borrows scaled_, so it must not go to XDestroyImage, which would free that memory.
  // XPutImage copies the pixels out, so the next Put may overwrite them.
  XImage image{};
  image.width = width;
  image.height = height;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(scaled_.data());
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = 24;
  image.bytes_per_line = width * 4;
  image.bits_per_pixel = 32;
  image.red_mask = connection_->visual->red_mask;
  image.green_mask = connection_->visual->green_mask;
  image.blue_mask = connection_->visual->blue_mask;
  // XInitImage fills in the image's function table and returns zero for inconsistent fields; the
  // piece is then not drawn.
  if (XInitImage(&image) != 0) {
    XPutImage(connection_->display, connection_->window, connection_->gc, &image, 0, 0, x, y,
              static_cast<unsigned>(width), static_cast<unsigned>(height));
  }
}

void X11Patches::Flush() {
  XFlush(connection_->display);
}

#else

struct X11Patches::Connection {};

std::unique_ptr<X11Patches> X11Patches::ForWindow(SDL_Window*) {
  return nullptr;
}
X11Patches::~X11Patches() = default;
void X11Patches::Put(const uint32_t*, int, const ScreenRect&, int, int, int) {}
void X11Patches::Flush() {}

#endif

}  // namespace tolvex

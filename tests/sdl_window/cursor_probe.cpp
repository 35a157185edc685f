// The desktop's cursor as the X server shows it now (xwd leaves it out of its pictures): the first line is
// its width, height and hot spot, then one line a row, a character a pixel: '.' where the cursor lets the
// screen through, the letter given for an opaque colour (arguments LETTER=RRGGBB), '?' for any other.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

int main(int argc, char** argv) {
  std::map<unsigned long, char> letters;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.size() != 8 || argument[1] != '=') {
      std::fprintf(stderr, "usage: cursor_probe [LETTER=RRGGBB]...\n");
      return 2;
    }
    letters[0xff000000ul | std::strtoul(argument.c_str() + 2, nullptr, 16)] = argument[0];
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cursor_probe: no X display\n");
    return 1;
  }
  int event_base = 0;
  int error_base = 0;
  XFixesCursorImage* image =
      XFixesQueryExtension(display, &event_base, &error_base) ? XFixesGetCursorImage(display) : nullptr;
  if (image == nullptr) {
    std::fprintf(stderr, "cursor_probe: the server shows no cursor image\n");
    XCloseDisplay(display);
    return 1;
  }
  std::printf("%d %d %d %d\n", image->width, image->height, image->xhot, image->yhot);
  for (int y = 0; y < image->height; ++y) {
    std::string row;
    for (int x = 0; x < image->width; ++x) {
      // 32-bit ARGB in the low bits of each long.
      const unsigned long pixel = image->pixels[y * image->width + x] & 0xfffffffful;
      const auto found = letters.find(pixel);
      row += (pixel >> 24) == 0 ? '.' : found != letters.end() ? found->second : '?';
    }
    std::printf("%s\n", row.c_str());
  }
  XFree(image);
  XCloseDisplay(display);
  return 0;
}

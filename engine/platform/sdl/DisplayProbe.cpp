// Kept apart: Xlib's header defines names (None, Bool, Status) the rest of the code uses.

#include "engine/platform/sdl/DisplayProbe.hpp"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <initializer_list>

namespace sky {

// On X11, OpenGL reaches a graphics card through direct rendering (DRI2, DRI3) or NVIDIA's own
// GLX; a server that offers neither (Xvfb, most remote displays) leaves only the software
// drivers.
bool x11WithoutDirectGl(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display)
    return false;
  // SDL has Xlib loaded already; only its query is needed.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return false;
  using Query = int (*)(Display*, const char*, int*, int*, int*);
  const auto query = reinterpret_cast<Query>(dlsym(xlib, "XQueryExtension"));
  bool direct = true;
  if (query) {
    direct = false;
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
      int opcode = 0, event = 0, error = 0;
      if (query(wm.info.x11.display, ext, &opcode, &event, &error)) direct = true;
    }
  }
  dlclose(xlib);
  return !direct;
#else
  (void)window;
  return false;
#endif
}

}  // namespace sky

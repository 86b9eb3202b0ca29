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

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The window's X display and id, and Xlib itself (SDL has it loaded already), or nothing.
struct X11Window {
  Display* display = nullptr;
  Window window = 0;
  void* xlib = nullptr;
  explicit X11Window(SDL_Window* w) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!w || !SDL_GetWindowWMInfo(w, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display)
      return;
    xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    display = wm.info.x11.display;
    window = wm.info.x11.window;
  }
  ~X11Window() {
    if (xlib) dlclose(xlib);
  }
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;
  explicit operator bool() const { return display != nullptr; }
  template <class F>
  F get(const char* name) const {
    return reinterpret_cast<F>(dlsym(xlib, name));
  }
};

}  // namespace
#endif

bool x11WindowSize(SDL_Window* window, int& w, int& h) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const X11Window x(window);
  if (!x) return false;
  using Geometry =
      int (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
  const auto geometry = x.get<Geometry>("XGetGeometry");
  Window root = 0;
  int px = 0, py = 0;
  unsigned gw = 0, gh = 0, border = 0, depth = 0;
  if (!geometry || !geometry(x.display, x.window, &root, &px, &py, &gw, &gh, &border, &depth))
    return false;
  w = static_cast<int>(gw);
  h = static_cast<int>(gh);
  return true;
#else
  (void)window;
  (void)w;
  (void)h;
  return false;
#endif
}

bool x11HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const X11Window x(window);
  if (!x) return true;
  using Intern = Atom (*)(Display*, const char*, int);
  using RootOf = Window (*)(Display*);
  using Property = int (*)(Display*, Window, Atom, long, long, int, Atom, Atom*, int*,
                           unsigned long*, unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  const auto intern = x.get<Intern>("XInternAtom");
  const auto rootOf = x.get<RootOf>("XDefaultRootWindow");
  const auto property = x.get<Property>("XGetWindowProperty");
  const auto release = x.get<Free>("XFree");
  if (!intern || !rootOf || !property || !release) return true;
  // The atom exists only once some manager has named it; asking must not make it.
  const Atom check = intern(x.display, "_NET_SUPPORTING_WM_CHECK", 1);
  if (!check) return false;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  constexpr Atom kWindowType = 33;  // XA_WINDOW
  const bool read = property(x.display, rootOf(x.display), check, 0, 1, 0, kWindowType, &type,
                             &format, &items, &after, &data) == 0;
  if (data) release(data);
  return read && items == 1;
#else
  (void)window;
  return true;
#endif
}

bool x11PlaceWindow(SDL_Window* window, const SDL_Rect& place) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const X11Window x(window);
  if (!x || place.w <= 0 || place.h <= 0) return false;
  using MoveResize = int (*)(Display*, Window, int, int, unsigned, unsigned);
  using Raise = int (*)(Display*, Window);
  using Sync = int (*)(Display*, int);
  const auto moveResize = x.get<MoveResize>("XMoveResizeWindow");
  const auto raise = x.get<Raise>("XRaiseWindow");
  const auto sync = x.get<Sync>("XSync");
  if (!moveResize || !sync) return false;
  moveResize(x.display, x.window, place.x, place.y, static_cast<unsigned>(place.w),
             static_cast<unsigned>(place.h));
  if (raise) raise(x.display, x.window);
  sync(x.display, 0);
  return true;
#else
  (void)window;
  (void)place;
  return false;
#endif
}

}  // namespace sky

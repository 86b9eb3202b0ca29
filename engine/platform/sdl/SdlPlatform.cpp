// The desktop platform on SDL2: window and letterboxed renderer (or an off-screen picture when
// headless), input, sound, the browser and the clock.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/sdl/DisplayProbe.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/platform/sdl/SdlAudio.hpp"
#include "engine/platform/sdl/SdlCanvas.hpp"
#include "engine/platform/sdl/SdlFonts.hpp"
#include "engine/platform/sdl/SdlInput.hpp"
#include "engine/platform/sdl/SdlWeb.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/SceneRenderer.hpp"

namespace sky {

namespace {

constexpr int kLogicalW = static_cast<int>(kScreenWidth);
constexpr int kLogicalH = static_cast<int>(kScreenHeight);
// A first window never covers more of the desktop than this.
constexpr float kMaxDesktopShare = 0.9f;

// The name of the OpenGL driver behind `renderer` ("llvmpipe (LLVM 15.0.6, 256 bits)"), or ""
// when it is not an OpenGL renderer.
std::string glDriverName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return "";
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get && SDL_GL_GetCurrentContext() ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's drivers that draw on the processor. Our pictures are made in software anyway; through
// such a driver every copy costs more, its threads stay busy and it holds some 100 MB, where
// SDL's own software renderer only copies our pixels into the window.
bool softwareGl(const std::string& driver) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (driver.find(soft) != std::string::npos) return true;
  return false;
}

// SDL's software renderer drawing into a surface: headless frames, screenshots of what the
// window shows (at the logical size), benchmarks and tests (any size, letterboxed like a
// window). The canvas is not told that the surface keeps its pixels: it treats it as a window's
// back buffer, composing in a texture of its own and copying the picture out.
class SoftwareTarget {
 public:
  static std::unique_ptr<SoftwareTarget> make(SdlFonts& fonts,
                                              std::function<void(const std::string&)> note,
                                              std::string& error, int w = kLogicalW,
                                              int h = kLogicalH) {
    auto t = std::make_unique<SoftwareTarget>();
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (t->surface_) t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
    if (!t->renderer_) {
      error = std::string("no off-screen renderer: ") + SDL_GetError();
      return nullptr;
    }
    t->canvas_ = std::make_unique<SdlCanvas>(t->renderer_, fonts, std::move(note));
    return t;
  }
  SoftwareTarget() = default;
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
  ~SoftwareTarget() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  void draw(const DrawList& list, bool reuse) {
    const Letterbox box =
        fitLetterbox(static_cast<float>(surface_->w), static_cast<float>(surface_->h));
    if (canvas_->draw(list, box, surface_->w, surface_->h, reuse)) SDL_RenderPresent(renderer_);
  }
  void clearOnly(Color c) {
    canvas_->forgetShown();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                           static_cast<Uint8>(c.b * 255), 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }
  bool save(const std::string& path, std::string& error) {
    return writePng(path, surface_->w, surface_->h, pixels(), error);
  }
  std::uint32_t pixel(int x, int y) {
    SDL_RenderFlush(renderer_);
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  }
  std::vector<std::uint32_t> pixels() {
    SDL_RenderFlush(renderer_);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(surface_->w) * surface_->h);
    for (int y = 0; y < surface_->h; ++y)
      std::memcpy(&out[static_cast<std::size_t>(y) * surface_->w],
                  static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                  static_cast<std::size_t>(surface_->w) * 4);
    return out;
  }
  SdlCanvas& canvas() { return *canvas_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
};

class SdlPlatform final : public Platform {
 public:
  SdlPlatform() = default;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform() override;

  bool start(const PlatformOptions& options, const SoundBank& sounds,
             const std::vector<std::string>& firstSounds, std::string& error);

  bool pollEvents(Engine& engine) override;
  void render(Engine& engine) override;
  bool screenshot(Engine& engine, const std::string& path) override;
  AudioOut* audio() override { return audio_.get(); }
  bool openUrl(const std::string& url) override;
  double now() const override {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }
  double displayPeriod() const override;
  void sleepUntil(double until) override;
  bool hasWindow() const override { return window_ != nullptr; }
  void setPadBindings(const std::vector<PadBinding>& bindings) override {
    if (input_) input_->setPadBindings(bindings);
  }
  void setFullscreen(bool on) override {
    if (window_ && on != fullscreen()) toggleFullscreen();
  }
  bool fullscreen() const override {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }
  // In a browser: IndexedDB, a download and the file chooser (SdlWeb); nothing elsewhere.
  void persistFiles() override { keepFilesInBrowser(); }
  bool offerDownload(const std::string& fileName, const std::string& bytes) override {
    return browserDownload(fileName, bytes);
  }
  bool askForUpload(std::function<void(std::optional<std::string>)> chosen) override {
    return browserUpload(std::move(chosen));
  }

 private:
  void note(const std::string& line) { notes_.push_back(line); }
  std::function<void(const std::string&)> noter() {
    return [this](const std::string& line) { note(line); };
  }
  void flushNotes(Engine& engine) {
    for (const auto& n : notes_) engine.log().info("platform: " + n);
    notes_.clear();
  }
  void toggleFullscreen();
  void holdWindowSize();

  PlatformOptions options_;
  SDL_Rect windowed_{};  // the window's place before it went fullscreen
  Uint32 subsystems_ = 0;
  Uint64 start_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlFonts> fonts_;
  std::unique_ptr<PictureDiskCache> pictures_;  // before the canvas that uses it
  std::unique_ptr<SdlCanvas> canvas_;
  std::unique_ptr<SoftwareTarget> offscreen_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlInput> input_;
  SceneRenderer scene_;
  DrawList frame_;  // what the window shows now
  bool haveFrame_ = false;
  bool shown_ = false;            // a frame has been presented
  std::uint64_t scenesSeen_ = 0;  // Engine::scenesBuilt() when last drawn: tells a new scene
  bool inBackground_ = false;
  std::vector<std::string> notes_;
};

bool SdlPlatform::start(const PlatformOptions& options, const SoundBank& sounds,
                        const std::vector<std::string>& firstSounds, std::string& error) {
  options_ = options;
  start_ = SDL_GetPerformanceCounter();
  // One touch is one touch: never also a click, and a click is never also a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Sound first: its first clips are made while the display and the window are opened.
  if (!options.mute && !options.headless) {
    std::string why;
    audio_ = SdlAudio::open(sounds, firstSounds, why);
    if (audio_)
      audio_->note = noter();
    else
      note(why + "; playing silent");
  }

  // SDL takes the window's class when the display opens.
  if (!options.windowClass.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
  }
  // The game takes no typed text, so X11's compose sequences are no use to it; reading their
  // table (twice, for the input method) is a third of opening the display. Only while the
  // display opens: a player's own setting is kept, and the programs the game starts (a
  // browser) never see ours.
  const bool ownCompose = std::getenv("XCOMPOSEFILE") != nullptr;
  if (!ownCompose) setenv("XCOMPOSEFILE", "/dev/null", 1);
  const Uint32 wanted = options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  const int started = SDL_InitSubSystem(wanted);
  if (!ownCompose) unsetenv("XCOMPOSEFILE");
  // With no display SDL falls back to a driver that shows nothing (offscreen, dummy), and the
  // game would run unseen until killed. A driver the player chose (SDL_VIDEODRIVER) is theirs.
  const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
  const bool driverChosen = chosenDriver && *chosenDriver;
  const char* driver = started == 0 && !options.headless ? SDL_GetCurrentVideoDriver() : nullptr;
  const bool unseen =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (!options.headless && !driverChosen && (started != 0 || unseen)) {
    if (started == 0) SDL_QuitSubSystem(wanted);
    error = "no display found (set DISPLAY or use --headless)";
    return false;
  }
  if (started != 0) {
    error = std::string(options.headless ? "SDL did not start: " : "no display: ") + SDL_GetError();
    return false;
  }
  subsystems_ = wanted;
  if (!options.headless) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
      subsystems_ |= SDL_INIT_GAMECONTROLLER;
    else
      note(std::string("game pads are off: ") + SDL_GetError());
  }
  fonts_ = std::make_unique<SdlFonts>(noter());
  input_ = std::make_unique<SdlInput>();

  if (options.headless) {
    offscreen_ = SoftwareTarget::make(*fonts_, noter(), error);
    return offscreen_ != nullptr;
  }

  int w = kLogicalW, h = kLogicalH;
  SDL_Rect usable;
  if (pageSize(w, h)) {
    // A page's canvas fills the page; SDL follows the page's later sizes itself.
  } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const float k =
        std::min({1.f, kMaxDesktopShare * static_cast<float>(usable.w) / static_cast<float>(w),
                  kMaxDesktopShare * static_cast<float>(usable.h) / static_cast<float>(h)});
    w = static_cast<int>(static_cast<float>(w) * k);
    h = static_cast<int>(static_cast<float>(h) * k);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, flags);
  if (!window_) {
    error = std::string("could not open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kLogicalW / 4, kLogicalH / 4);
  windowed_ = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h};
  if (!options.fullscreen) SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  holdWindowSize();
  const WindowIcon& icon = options.icon;
  if (icon.width > 0 && icon.height > 0 &&
      icon.pixels.size() == static_cast<std::size_t>(icon.width) * icon.height) {
    // SDL copies the pixels; the surface only lends them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      SDL_SetWindowIcon(window_, s);
      SDL_FreeSurface(s);
    }
  }
  // A renderer the player chose (SDL_RENDER_DRIVER) is kept as it is.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool choose = !(chosen && *chosen);
  if (choose && x11WithoutDirectGl(window_)) {
    note("this display has no direct rendering: SDL's software renderer");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (renderer_ && choose) {
    const std::string driver = glDriverName(renderer_);
    if (softwareGl(driver)) {
      note("OpenGL draws in software here (" + driver + "): SDL's software renderer instead");
      SDL_DestroyRenderer(renderer_);
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) {
    note(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    error = std::string("could not make a renderer: ") + SDL_GetError();
    return false;
  }
  canvas_ = std::make_unique<SdlCanvas>(renderer_, *fonts_, noter());
#ifdef __EMSCRIPTEN__
  // A browser's files are held in its memory: pictures are not kept there between starts.
  options_.pictureFolder.clear();
#endif
  pictures_ =
      std::make_unique<PictureDiskCache>(options_.pictureFolder, PictureDiskCache::thisBuild());
  watchThePage(this);
  if (pictures_->enabled()) canvas_->keepPicturesIn(pictures_.get());
  return true;
}

SdlPlatform::~SdlPlatform() {
  watchThePage(nullptr);
  audio_.reset();
  input_.reset();  // closes the pads while their subsystem still runs
  canvas_.reset();
  offscreen_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  fonts_.reset();
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void SdlPlatform::toggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  holdWindowSize();
}

// On an X server without a window manager nobody answers a request for fullscreen (or for the
// window back): SDL takes the window for the display's size and draws a picture that size, while
// the server still shows the window as it was, and the picture's right and bottom fall off.
// There the window is given, by hand, the place SDL takes it to have: the whole display in
// fullscreen, its own place and size in a window. A manager's answer comes as a resize event.
void SdlPlatform::holdWindowSize() {
  if (!window_ || x11HasWindowManager(window_)) return;
  const bool full = fullscreen();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (!full && (w != windowed_.w || h != windowed_.h) && windowed_.w > 0) {
    // SDL left the window at the display's size: the place it had before, by SDL's own calls,
    // which a server without a manager carries out as asked.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    SDL_GetWindowSize(window_, &w, &h);
  }
  int realW = 0, realH = 0;
  if (!x11WindowSize(window_, realW, realH) || (realW == w && realH == h)) return;
  SDL_Rect place{0, 0, w, h};
  if (full) {
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &place) != 0) return;
  } else {
    SDL_GetWindowPosition(window_, &place.x, &place.y);
  }
  if (x11PlaceWindow(window_, place)) {
    note("no window manager: the window sized to " + std::to_string(place.w) + " x " +
         std::to_string(place.h) + " by hand");
    if (canvas_) canvas_->forgetShown();
  }
}

bool SdlPlatform::pollEvents(Engine& engine) {
  flushNotes(engine);
  deliverUploads();  // a file the player chose in the browser, between two frames
  if (audio_) audio_->pump();
  bool running = true;
  int ww = kLogicalW, wh = kLogicalH;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  const Letterbox box = fitLetterbox(static_cast<float>(ww), static_cast<float>(wh));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        running = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          if (!focused) input_->releasePointers(engine.input());
          if (onFocusChanged) onFocusChanged(focused);
        }
        // The window system may have lost what the window showed: show the picture again.
        if (canvas_ &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
             e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN))
          canvas_->forgetShown();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
      case SDL_APP_TERMINATING:
        // Both background events usually come; the store needs flushing only once.
        if (!inBackground_ && onBackground) onBackground();
        inBackground_ = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        inBackground_ = false;
        break;
      case SDL_RENDER_TARGETS_RESET:
        if (canvas_) canvas_->dropTargets();
        break;
      case SDL_RENDER_DEVICE_RESET:
        if (canvas_) canvas_->dropTextures();
        break;
      default:
        if (input_->handle(e, engine.input(), box, static_cast<float>(ww),
                           static_cast<float>(wh)) == SdlInput::Action::ToggleFullscreen)
          toggleFullscreen();
        break;
    }
  }
  return running;
}

void SdlPlatform::render(Engine& engine) {
  if (!renderer_) return;  // headless: pictures are made only when asked for
  flushNotes(engine);
  scene_.build(engine, frame_);
  haveFrame_ = true;
  // A scene (re)built: the last one's pictures make way for its own. (Not told by the first
  // object: the objects kept across loads stay first.)
  if (engine.scenesBuilt() != scenesSeen_) {
    scenesSeen_ = engine.scenesBuilt();
    canvas_->sceneChanged();
  }
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
  // An unchanged frame is not drawn or presented: the window still shows it.
  if (!canvas_->draw(frame_, fitLetterbox(static_cast<float>(ow), static_cast<float>(oh)), ow, oh,
                     true))
    return;
  SDL_RenderPresent(renderer_);
  if (!shown_) {
    shown_ = true;
    if (audio_) audio_->makeTheRest();
    engine.log().info("platform: first frame on screen " +
                      std::to_string(static_cast<int>(now() * 1000)) +
                      " ms after the platform started");
  }
}

bool SdlPlatform::screenshot(Engine& engine, const std::string& path) {
  std::string error;
  if (renderer_ && !haveFrame_) render(engine);
  if (!renderer_) scene_.build(engine, frame_);  // headless: the picture of this moment
  if (!offscreen_) offscreen_ = SoftwareTarget::make(*fonts_, noter(), error);
  bool ok = false;
  if (offscreen_) {
    // The same frame again, unscaled: exactly what the player sees inside the letterbox.
    offscreen_->draw(frame_, false);
    ok = offscreen_->save(path, error);
  }
  if (!ok) note("screenshot failed: " + error);
  flushNotes(engine);
  return ok;
}

double SdlPlatform::displayPeriod() const {
  SDL_DisplayMode mode{};
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // Some drivers report 0 Hz (unknown); anything below 24 Hz is not a display we believe.
  if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate >= 24)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}

void SdlPlatform::sleepUntil(double until) {
  // SDL_Delay sleeps whole milliseconds and may oversleep by one; stop a little early and let
  // the loop's accumulator absorb the rest rather than spin.
  const double left = until - now();
  if (left <= 0.001) return;
  SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

bool SdlPlatform::openUrl(const std::string& url) {
  if (!window_) {
    note("not opening " + url + " (no window)");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    note("could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- off-screen pictures

class OffscreenImpl final : public Offscreen {
 public:
  bool start(int w, int h, std::string& error) {
    fonts_ = std::make_unique<SdlFonts>([](const std::string&) {});
    target_ = SoftwareTarget::make(
        *fonts_, [](const std::string&) {}, error, w, h);
    return target_ != nullptr;
  }
  ~OffscreenImpl() override {
    target_.reset();
    fonts_.reset();
  }
  void draw(Engine& engine, bool reuse) override {
    scene_.build(engine, list_);
    // As a window does: a new scene's pictures replace the last one's.
    if (engine.scenesBuilt() != scenesSeen_) {
      scenesSeen_ = engine.scenesBuilt();
      target_->canvas().sceneChanged();
    }
    target_->draw(list_, reuse);
  }
  void clearOnly(Color c) override { target_->clearOnly(c); }
  bool savePng(const std::string& path) override {
    std::string error;
    return target_->save(path, error);
  }
  std::uint32_t pixel(int x, int y) const override { return target_->pixel(x, y); }
  std::vector<std::uint32_t> pixels() const override { return target_->pixels(); }
  int width() const override { return target_->width(); }
  int height() const override { return target_->height(); }
  bool hasFonts() const override { return fonts_->available(); }
  Vec2 textSize(const std::string& text, float size, bool bold) override {
    TTF_Font* font = fonts_->get(static_cast<int>(std::lround(size)), bold);
    if (!font) return {};
    // As the canvas renders it: the widest line, and one line skip a line.
    int widest = 0, lines = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
      const std::size_t end = std::min(text.find('\n', from), text.size());
      int w = 0, h = 0;
      const std::string line = text.substr(from, end - from);
      if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
        widest = std::max(widest, w);
      ++lines;
      from = end + 1;
    }
    const int height = lines == 1 ? TTF_FontHeight(font) : lines * TTF_FontLineSkip(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
  }
  OffscreenStats stats() const override {
    const CanvasStats& s = target_->canvas().stats();
    return {s.picturesMade,    s.textsMade,       s.shapesMade,
            s.commandsSkipped, s.framesKept,      s.pixelsDrawn,
            s.textureBytes,    s.picturesRebuilt, s.steadyPicturesRebuilt,
            s.pinnedBytes,     s.framesMoved,     s.pixelsMoved};
  }

 private:
  std::unique_ptr<SdlFonts> fonts_;
  std::unique_ptr<SoftwareTarget> target_;
  SceneRenderer scene_;
  DrawList list_;
  std::uint64_t scenesSeen_ = 0;
};

}  // namespace

std::unique_ptr<Platform> createSdlPlatform(const PlatformOptions& options, const SoundBank& sounds,
                                            std::string& error,
                                            const std::vector<std::string>& firstSounds) {
  auto p = std::make_unique<SdlPlatform>();
  if (!p->start(options, sounds, firstSounds, error)) return nullptr;
  return p;
}

std::unique_ptr<Offscreen> createOffscreen(std::string& error, int width, int height) {
  auto o = std::make_unique<OffscreenImpl>();
  if (!o->start(width, height, error)) return nullptr;
  return o;
}

}  // namespace sky

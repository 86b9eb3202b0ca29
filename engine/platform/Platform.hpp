#pragma once
// What the game loop needs of the machine it runs on: a window (or an off-screen picture when
// headless), input, sound and the system browser. The desktop build implements it on SDL2
// (engine/platform/sdl); tests and tools run without one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sky {

class Engine;
class AudioOut;
class SoundBank;

// A picture the window shows as its icon (title bar, task switcher): 0xAARRGGBB words, row by row.
struct WindowIcon {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

struct PlatformOptions {
  bool headless = false;    // no window and no sound; screenshots still work
  bool fullscreen = false;  // desktop-sized borderless window
  bool mute = false;        // no sound device at all
  std::string title;        // the window's title: the game's name
  // A folder where big pictures are kept between runs, so later starts need not rasterise
  // them again; "" keeps none.
  std::string pictureFolder;
  // The window's class (X11's WM_CLASS, Wayland's app id), by which desktops match the window to
  // its menu entry and icon; "" keeps SDL's (the program's file name). One the player set
  // (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) is kept.
  std::string windowClass = "";
  WindowIcon icon = {};  // none when it has no pixels
};

// The buttons of an Xbox-style game pad that can stand for a key. The left stick is always the
// "Horizontal" / "Vertical" axes; triggers count as pressed past half-way.
enum class PadControl {
  None,
  A,
  B,
  X,
  Y,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  DpadLeft,
  DpadRight,
  DpadUp,
  DpadDown,
  LeftTrigger,
  RightTrigger,
};

// A pad control presses the key the keyboard uses for the same action, so every scene that
// reads keys works with a pad too. The game hands its scheme in at start.
struct PadBinding {
  PadControl control = PadControl::None;
  std::string key;  // the key name the game sees
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Reads window, keyboard, mouse, touch and game-pad events into the engine's input. Returns
  // false once the player has asked to quit (window closed).
  virtual bool pollEvents(Engine& engine) = 0;
  // Draws what the engine's scene shows now and presents it.
  virtual void render(Engine& engine) = 0;
  // Writes a PNG of exactly what the window shows (the last rendered picture; renders one if
  // none was rendered yet).
  virtual bool screenshot(Engine& engine, const std::string& path) = 0;
  virtual AudioOut* audio() = 0;  // nullptr when silent
  virtual bool openUrl(const std::string& url) = 0;
  virtual double now() const = 0;  // seconds, monotonic, for pacing only
  // Seconds between two pictures of the display the window is on (1/60 when unknown).
  virtual double displayPeriod() const { return 1.0 / 60; }
  // Gives the processor back until `until` (a time of now()); returns at once if it has passed.
  virtual void sleepUntil(double until) { (void)until; }
  virtual bool hasWindow() const = 0;
  // Replaces the game-pad scheme; without one, pad buttons press nothing (the stick still moves).
  virtual void setPadBindings(const std::vector<PadBinding>& bindings) { (void)bindings; }
  // The window filling the screen (desktop-sized, borderless) or not; nothing without a window.
  virtual void setFullscreen(bool on) { (void)on; }
  virtual bool fullscreen() const { return false; }

  // Told after every write of the player's files (the progress store, the settings) that
  // reached the disk. Where the disk is only a copy that a page reload forgets (a browser's
  // file system), the platform makes it last here. Nothing to do on the desktop.
  virtual void persistFiles() {}
  // Hands `bytes` to the player as a file called `fileName` (a browser downloads it). False
  // where the platform has no such way: the desktop, where the game writes the file into the
  // player's data folder itself.
  virtual bool offerDownload(const std::string& fileName, const std::string& bytes) {
    (void)fileName;
    (void)bytes;
    return false;
  }
  // Asks the player for a file (a browser's file chooser) and returns at once; `chosen` is
  // called later, between two frames, with the file's text, or with nothing when the player
  // gave none. False, and `chosen` never called, where the platform has no such way: the
  // desktop, where the game reads a file from the player's data folder instead.
  virtual bool askForUpload(std::function<void(std::optional<std::string> text)> chosen) {
    (void)chosen;
    return false;
  }

  // Set by the loop: told when the window gains or loses focus, and when the app goes to the
  // background (mobile) so the store can be flushed.
  std::function<void(bool focused)> onFocusChanged;
  std::function<void()> onBackground;
};

// Reads a data file through SDL's file layer (Android keeps assets inside the package).
std::optional<std::string> readFileWithSdl(const std::string& path);

// The system's preferred languages, most wanted first, as "de_AT" or "pt" (SDL's preferred
// locales: the desktop's settings, LANGUAGE, LC_ALL, LC_MESSAGES, LANG). Empty when unknown.
std::vector<std::string> preferredLanguages();

// The player's data folder for saves and settings (created if needed): the system's place for a
// user's data, then `owner`/`program`/. "" if none can be had.
std::string defaultDataFolder(const std::string& owner, const std::string& program);

// In a browser the page, not a loop, keeps the game going: hands `turn` to the browser's animation
// frames, one call a frame until it returns false, and does not return (the caller's state stays
// as it is, for the turns). Returns false at once where no browser drives the frames.
bool runInBrowserFrames(std::function<bool()> turn);

// In a browser, the page's address asked for automation from the first frame on (the page's
// commands then run every logic frame); false elsewhere.
bool pageRunsScript();

// The SDL2 platform. Returns nullptr with `error` set if it cannot start (no display, ...).
// `firstSounds` are ready before it returns (the first screen's tune and clicks); every other
// sound is made in the background and plays once it is ready.
std::unique_ptr<Platform> createSdlPlatform(const PlatformOptions& options, const SoundBank& sounds,
                                            std::string& error,
                                            const std::vector<std::string>& firstSounds = {});

}  // namespace sky

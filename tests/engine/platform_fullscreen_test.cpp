// Fullscreen on a real X server (Xvfb, started here) that has no window manager: nobody answers
// the request, so the platform sizes the window to the display itself, and the picture is
// letterboxed into the size the server really shows. Skipped where Xvfb is not installed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Synth.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/sdl/DisplayProbe.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {
namespace {

constexpr int kDisplayW = 1600, kDisplayH = 900;

// An X server of its own for the test, on a display number it picks itself.
class OwnXServer {
 public:
  OwnXServer() {
    const char* xvfb = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(xvfb)) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const std::string screen =
          std::to_string(kDisplayW) + "x" + std::to_string(kDisplayH) + "x24";
      execl(xvfb, xvfb, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
            "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[32] = {};
    std::size_t got = 0;
    while (got < sizeof buf - 1) {
      const ssize_t n = read(fds[0], buf + got, sizeof buf - 1 - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      if (buf[got - 1] == '\n') break;
    }
    close(fds[0]);
    if (got > 0 && buf[0] >= '0' && buf[0] <= '9') display_ = ":" + std::string(buf, got - 1);
  }
  ~OwnXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The environment the platform sees while the test runs, put back afterwards.
class Environment {
 public:
  void set(const char* name, const std::string& value) {
    const char* was = std::getenv(name);
    saved_.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
    setenv(name, value.c_str(), 1);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      if (it->second)
        setenv(it->first, it->second->c_str(), 1);
      else
        unsetenv(it->first);
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

SDL_Window* theWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

TEST(FullscreenWithoutAWindowManager, TheWindowTakesTheDisplayAndThePictureIsLetterboxedInIt) {
  OwnXServer x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb here";
  Environment env;
  env.set("DISPLAY", x.display());
  env.set("SDL_VIDEODRIVER", "x11");
  MemoryStore store;
  Engine engine{EngineConfig{1, &store, ""}};
  const SoundBank sounds;
  std::string error;
  auto platform = createSdlPlatform(PlatformOptions{false, true, true, "test", ""}, sounds, error);
  ASSERT_NE(platform, nullptr) << error;
  SDL_Window* window = theWindow();
  ASSERT_NE(window, nullptr);
  auto& canvas = engine.create("Canvas");
  canvas.add<Canvas>();
  canvas.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
  auto& panel = engine.create("Panel", &canvas);
  panel.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
  panel.add<Image>().color = Color::rgb(255, 0, 0);

  // What the X server shows, what SDL draws into and where the picture goes, after the
  // events the change brought (a resize event may come or not).
  auto settled = [&](int wantW, int wantH, const char* when) {
    SCOPED_TRACE(when);
    for (int i = 0; i < 5; ++i) platform->pollEvents(engine);
    int realW = 0, realH = 0;
    ASSERT_TRUE(x11WindowSize(window, realW, realH));
    EXPECT_EQ(realW, wantW) << "the server's window";
    EXPECT_EQ(realH, wantH);
    platform->render(engine);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    int ow = 0, oh = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(renderer, &ow, &oh), 0);
    EXPECT_EQ(ow, realW) << "drawn at the size shown";
    EXPECT_EQ(oh, realH);
    const Letterbox box = fitLetterbox(static_cast<float>(ow), static_cast<float>(oh));
    EXPECT_LE(box.x + box.width, static_cast<float>(realW) + 0.5f) << "nothing cut off";
    EXPECT_LE(box.y + box.height, static_cast<float>(realH) + 0.5f);
  };

  ASSERT_FALSE(x11HasWindowManager(window));
  ASSERT_TRUE(platform->fullscreen());
  settled(kDisplayW, kDisplayH, "started fullscreen");
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const Letterbox full = fitLetterbox(static_cast<float>(w), static_cast<float>(h));
  EXPECT_FLOAT_EQ(full.height, kDisplayH) << "16:9: bars at the sides";
  EXPECT_FLOAT_EQ(full.x, (kDisplayW - kDisplayH * 5.f / 3) / 2);

  platform->setFullscreen(false);
  ASSERT_FALSE(platform->fullscreen());
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 1280) << "the window's own size again";
  EXPECT_EQ(h, 768);
  settled(w, h, "back in a window");

  platform->setFullscreen(true);
  settled(kDisplayW, kDisplayH, "fullscreen again");
}

}  // namespace
}  // namespace sky

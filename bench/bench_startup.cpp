// Start-up: the time from the program's start to the first picture of the main menu, the way
// the game starts (progress file opened, scenes registered, sounds made, window, first frame
// drawn; the menu's tune and clicks made first, every other sound in the background), and the
// peak memory of doing so. Runs on SDL's dummy video driver unless a display
// is given, so it works on a build machine too.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/core/GameSounds.hpp"
#include "game/scenes/Scenes.hpp"

int main() {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  const auto dir = std::filesystem::temp_directory_path() / "skyclash-startup-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string notice;
  auto store = sky::SqliteStore::open((dir / "progress.db").string(), notice);
  if (!store) {
    std::fprintf(stderr, "%s\n", notice.c_str());
    return 1;
  }
  sky::Engine engine({12345, store.get(), SKY_ASSET_DIR});
  sky::registerGameScenes(engine);
  std::string error;
  sky::PlatformOptions options;
  const auto tReg = Clock::now();
  const auto& sounds = sky::gameSounds();
  const auto tSounds = Clock::now();
  auto platform =
      sky::createSdlPlatform(options, sounds, error, {sky::clips::kMusicMenu, sky::clips::kClick});
  const auto tPlat = Clock::now();
  if (!platform) {
    std::fprintf(stderr, "no platform: %s\n", error.c_str());
    return 1;
  }
  engine.services().audio = platform->audio();
  engine.switchSceneNow(sky::kFirstScene);
  platform->pollEvents(engine);
  engine.frame();
  const auto tScene = Clock::now();
  platform->render(engine);
  auto since = [](auto a, auto b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  std::fprintf(
      stderr,
      "store+engine+scenes %.1f, sound bank %.1f, platform %.1f, scene+frame %.1f, draw %.1f\n",
      since(t0, tReg), since(tReg, tSounds), since(tSounds, tPlat), since(tPlat, tScene),
      since(tScene, Clock::now()));
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("first_frame_ms %.1f\npeak_rss_mb %.1f\n", ms, usage.ru_maxrss / 1024.0);
  std::filesystem::remove_all(dir);
  return 0;
}

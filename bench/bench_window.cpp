// What a player's window gets from a busy scene: the game's platform (a real window, SDL's
// renderer as the game picks it, sound on the device SDL_AUDIODRIVER names) showing a story
// fight (level 5) or a sky-arena challenge fight with the skilled bot on the controls, or a
// planet-strike run with the timing bot, for SECONDS (default 30) paced at the display's period
// the way the game's loop paces itself; or "bare": the same window showing a scene of nothing but
// a camera whose colour changes every frame, so that each frame is only cleared and presented:
// the floor to compare with. Prints one line: the size,
// the processor time of the whole process per frame (helpers included), the frames whose work
// (events, logic, drawing and present) took longer than 16.7 ms, the refreshes the loop
// skipped, and a histogram of the work per frame. A fight or run that ends is started again.
//   bench_window story|sky|strike|bare [SECONDS] [--fullscreen]
// bench/window_figures.sh frames runs it in an X11 window under Xvfb.
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/CrossScene.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/BotPlayer.hpp"
#include "game/sim/FightRun.hpp"
#include "game/sim/StrikeBot.hpp"

namespace sky {
namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Figures {
  std::vector<double> work;  // seconds of work per frame
  int skipped = 0;           // refreshes the loop missed
  double cpu = 0;            // processor seconds over all the frames
};

void report(const char* what, const Figures& f) {
  constexpr double kBounds[] = {0.002, 0.004, 0.008, 0.0125, 1.0 / 60, 1.0 / 30};
  std::array<int, std::size(kBounds) + 1> counts{};
  int over = 0;
  for (double s : f.work) {
    std::size_t i = 0;
    while (i < std::size(kBounds) && s >= kBounds[i]) ++i;
    ++counts[i];
    if (s > 1.0 / 60) ++over;
  }
  std::vector<double> sorted = f.work;
  std::sort(sorted.begin(), sorted.end());
  const auto at = [&](double q) {
    return sorted.empty()
               ? 0.0
               : sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
  };
  const double frames = static_cast<double>(std::max<std::size_t>(f.work.size(), 1));
  std::printf(
      "%s: %zu frames, cpu %.3f ms/frame, work median %.2f p95 %.2f p99 %.2f max %.2f ms, "
      "%d over 16.7 ms, %d refreshes skipped; work <2 %d, 2-4 %d, 4-8 %d, 8-12.5 %d, "
      "12.5-16.7 %d, 16.7-33 %d, >33 ms %d\n",
      what, f.work.size(), 1000 * f.cpu / frames, 1000 * at(0.5), 1000 * at(0.95), 1000 * at(0.99),
      1000 * (sorted.empty() ? 0 : sorted.back()), over, f.skipped, counts[0], counts[1], counts[2],
      counts[3], counts[4], counts[5], counts[6]);
}

int busy(const std::string& what, int seconds, bool fullscreen) {
  PlatformOptions po;
  po.title = "Skyclash bench";
  po.fullscreen = fullscreen;
  std::string error;
  std::unique_ptr<Platform> platform = createSdlPlatform(po, gameSounds(), error);
  if (!platform) return std::fprintf(stderr, "%s\n", error.c_str()), 1;

  std::unique_ptr<MemoryStore> store;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<sim::BotPlayer> fighter;
  sim::StrikeBot striker;
  std::uint64_t round = 0;
  int bareFrame = 0;
  auto start = [&] {
    engine.reset();
    store = std::make_unique<MemoryStore>();
    sim::loadEntries(*store, sim::freshStore());
    store->setInt("CHARACTER_SELECT", 1);
    store->setInt("ZUVO_SKILL_2", 1);
    store->setInt("ZUVO_SKILL_3", 1);
    engine = std::make_unique<Engine>(EngineConfig{12345 + round, store.get(), SKY_ASSET_DIR});
    engine->log().setSink([](Log::Level, const std::string&) {});
    engine->services().openUrl = [](const std::string&) { return false; };
    engine->services().audio = platform->audio();
    registerGameScenes(*engine);
    engine->registerScene("Bare", [](Engine& e) {
      auto& cam = e.create("Camera");
      cam.tag = "MainCamera";
      cam.add<Camera>();
    });
    sim::FightSetup setup;
    const char* scene = "Play";
    if (what == "bare") {
      scene = "Bare";
    } else if (what == "story") {
      setup.level = 5;
      sim::chooseFight(*engine, setup);
    } else if (what == "sky") {
      setup.challenge = true;
      sim::ladderLineUp(2, 3, setup.lineUp);
      sim::chooseFight(*engine, setup);
      scene = "Play_PvB_Fly";
    } else {
      crossScene(*engine).level_Planet_And_Boss = 1;
      scene = "Z_Play_Planet";
    }
    engine->switchSceneNow(scene);
    fighter = std::make_unique<sim::BotPlayer>(sim::BotStyle::Skilled, 1 + round);
    striker = sim::StrikeBot{};
    ++round;
  };
  auto over = [&] {
    if (what == "bare") return false;
    if (what == "strike") return striker.over(*engine);
    return fighter->sight().won || fighter->sight().lost;
  };
  auto frame = [&] {
    if (!platform->pollEvents(*engine)) return false;
    if (what == "bare") {
      // Another colour every frame: the whole picture cleared, copied out and presented.
      if (GameObject* cam = engine->findWithTag("MainCamera"))
        cam->get<Camera>()->background =
            (bareFrame++ % 2) ? Color::rgb(12, 14, 28) : Color::rgb(12, 14, 29);
    } else if (what == "strike") {
      striker.act(*engine);
    } else {
      fighter->act(*engine);
    }
    engine->frame();
    platform->render(*engine);
    return true;
  };
  start();
  for (int i = 0; i < 240; ++i)  // the opening, the first pictures
    if (!frame()) return 1;
  Figures f;
  const double period = platform->displayPeriod();
  const int frames = seconds * 60;
  const double cpu0 = cpuSeconds();
  double next = platform->now();
  for (int i = 0; i < frames; ++i) {
    if (over()) {  // a new one, its start not counted
      f.cpu -= cpuSeconds();
      start();
      for (int k = 0; k < 240; ++k) frame();
      f.cpu += cpuSeconds();
      next = platform->now();
    }
    const double t0 = platform->now();
    if (!frame()) break;
    const double t1 = platform->now();
    f.work.push_back(t1 - t0);
    next += period;
    if (t1 > next) {
      f.skipped += static_cast<int>((t1 - next) / period) + 1;
      next = t1;
    }
    platform->sleepUntil(next);
  }
  f.cpu += cpuSeconds() - cpu0;
  report(what.c_str(), f);
  engine.reset();
  return 0;
}

}  // namespace
}  // namespace sky

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_window story|sky|strike|bare [SECONDS] [--fullscreen]\n");
    return 2;
  }
  const std::string what = argv[1];
  int seconds = 30;
  bool fullscreen = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fullscreen") == 0)
      fullscreen = true;
    else
      seconds = std::max(1, std::atoi(argv[i]));
  }
  if (what != "bare" && what != "story" && what != "sky" && what != "strike") return 2;
  return sky::busy(what, seconds, fullscreen);
}

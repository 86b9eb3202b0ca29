// Frames of the busy scenes players spend their time in, played as a player plays them: a story
// fight (level 5) and a sky-arena challenge fight with the skilled bot on the controls, and a
// planet-strike run with the timing bot pressing the strike button. Each runs for 30 s of game
// time (1 800 frames) after a warm-up of 4 s (the opening, the first pictures), in a software
// picture of 1280 x 768, 1920 x 1080, 2560 x 1440 and letterboxed 1000 x 760 (arguments 0-3),
// as a running game's window draws it (unchanged parts reused). A fight or run that ends is
// started again outside the measured frames.
//
// Counters: "x_clear", the mean frame (logic and drawing) as a multiple of a bare clear and
// present of the same size measured in the same run (before and after the frames); "p95_x",
// the 95th-percentile frame as such a multiple; "made" and "rebuilt", pictures made and made
// again after being let go, per frame; "steady_rebuilt", how many of the steady ones (a
// scene's own, used in many frames) were made again in all the measured frames; "shapes", poses
// rasterised per frame; "drawn", the share of the picture drawn again per frame, and "moved",
// the share moved instead (a scrolling or shaking world); the picture caches' and the pinned
// layers' MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "game/core/CrossScene.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/BotPlayer.hpp"
#include "game/sim/FightRun.hpp"
#include "game/sim/StrikeBot.hpp"

namespace sky {
namespace {

constexpr Color kClear = Color::rgb(12, 14, 28);
constexpr int kWarmUpFrames = 240;
constexpr int kFrames = 1800;

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{1280, 768}, {1920, 1080}, {2560, 1440}, {1000, 760}};

enum class Busy { StoryFight, SkyArena, StrikeRun };

using Clock = std::chrono::steady_clock;

double clearSeconds(Offscreen& screen) {
  constexpr int kRounds = 200;
  const auto t0 = Clock::now();
  for (int i = 0; i < kRounds; ++i) screen.clearOnly(kClear);
  return std::chrono::duration<double>(Clock::now() - t0).count() / kRounds;
}

// One engine with the scene chosen as its menu would choose it, and the hand that plays it.
class Player {
 public:
  explicit Player(Busy what) : what_(what) { start(); }

  bool over() {
    if (what_ == Busy::StrikeRun) return strikeBot_.over(*engine_);
    const sim::FightSight& s = fightBot_->sight();
    return s.fightScene && (s.won || s.lost);
  }
  void act() {
    if (what_ == Busy::StrikeRun)
      strikeBot_.act(*engine_);
    else
      fightBot_->act(*engine_);
  }
  Engine& engine() { return *engine_; }

  void start() {
    engine_.reset();
    store_ = std::make_unique<MemoryStore>();
    sim::loadEntries(*store_, sim::freshStore());
    store_->setInt("CHARACTER_SELECT", 1);
    store_->setInt("ZUVO_SKILL_2", 1);
    store_->setInt("ZUVO_SKILL_3", 1);
    engine_ = std::make_unique<Engine>(EngineConfig{12345 + rounds_, store_.get(), SKY_ASSET_DIR});
    engine_->log().setSink([](Log::Level, const std::string&) {});
    engine_->services().openUrl = [](const std::string&) { return false; };
    engine_->services().setting = [](const std::string& n) {
      return "https://example.invalid/" + n;
    };
    registerGameScenes(*engine_);
    sim::FightSetup setup;
    setup.style = sim::BotStyle::Skilled;
    const char* scene = "Play";
    if (what_ == Busy::StoryFight) {
      setup.level = 5;
      sim::chooseFight(*engine_, setup);
    } else if (what_ == Busy::SkyArena) {
      setup.challenge = true;
      sim::ladderLineUp(2, 3, setup.lineUp);
      sim::chooseFight(*engine_, setup);
      scene = "Play_PvB_Fly";
    } else {
      crossScene(*engine_).level_Planet_And_Boss = 1;
      scene = "Z_Play_Planet";
    }
    engine_->switchSceneNow(scene);
    fightBot_ = std::make_unique<sim::BotPlayer>(setup.style, 1 + rounds_);
    strikeBot_ = sim::StrikeBot{};
    ++rounds_;
  }

 private:
  Busy what_;
  std::unique_ptr<MemoryStore> store_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<sim::BotPlayer> fightBot_;
  sim::StrikeBot strikeBot_;
  std::uint64_t rounds_ = 0;
};

void runBusy(benchmark::State& state, Busy what) {
  const Size size = kSizes[state.range(0)];
  std::string error;
  std::unique_ptr<Offscreen> screen = createOffscreen(error, size.w, size.h);
  if (!screen) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(std::to_string(size.w) + "x" + std::to_string(size.h));
  Player player(what);
  auto warmUp = [&] {
    for (int i = 0; i < kWarmUpFrames; ++i) {
      player.act();
      player.engine().frame();
      screen->draw(player.engine());
    }
  };
  warmUp();
  const double floorBefore = clearSeconds(*screen);
  std::vector<double> frameSeconds;
  frameSeconds.reserve(kFrames);
  OffscreenStats before = screen->stats();
  std::uint64_t made = 0, rebuilt = 0, steady = 0, shapes = 0, drawn = 0, moved = 0;
  auto count = [&] {
    const OffscreenStats now = screen->stats();
    made += now.picturesMade - before.picturesMade;
    rebuilt += now.picturesRebuilt - before.picturesRebuilt;
    steady += now.steadyPicturesRebuilt - before.steadyPicturesRebuilt;
    shapes += now.shapesMade - before.shapesMade;
    drawn += now.pixelsDrawn - before.pixelsDrawn;
    moved += now.pixelsMoved - before.pixelsMoved;
  };
  for (auto _ : state) {
    if (player.over()) {  // played out: a new one, its start not measured
      state.PauseTiming();
      count();
      player.start();
      warmUp();
      before = screen->stats();
      state.ResumeTiming();
    }
    const auto t0 = Clock::now();
    player.act();
    player.engine().frame();
    screen->draw(player.engine());
    frameSeconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  count();
  const double floor = (floorBefore + clearSeconds(*screen)) / 2;
  const auto frames = static_cast<double>(std::max<std::size_t>(frameSeconds.size(), 1));
  double total = 0;
  for (double s : frameSeconds) total += s;
  std::sort(frameSeconds.begin(), frameSeconds.end());
  const double p95 = frameSeconds.empty() ? 0 : frameSeconds[frameSeconds.size() * 95 / 100];
  const OffscreenStats end = screen->stats();
  state.counters["x_clear"] = total / frames / floor;
  state.counters["p95_x"] = p95 / floor;
  state.counters["clear_us"] = floor * 1e6;
  state.counters["made"] = static_cast<double>(made) / frames;
  state.counters["rebuilt"] = static_cast<double>(rebuilt) / frames;
  state.counters["steady_rebuilt"] = static_cast<double>(steady);
  state.counters["shapes"] = static_cast<double>(shapes) / frames;
  state.counters["drawn"] = static_cast<double>(drawn) / frames /
                            (static_cast<double>(screen->width()) * screen->height());
  state.counters["moved"] = static_cast<double>(moved) / frames /
                            (static_cast<double>(screen->width()) * screen->height());
  state.counters["texture_mb"] = static_cast<double>(end.textureBytes) / (1024.0 * 1024.0);
  state.counters["pinned_mb"] = static_cast<double>(end.pinnedBytes) / (1024.0 * 1024.0);
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_rss_mb"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_BusyStoryFight(benchmark::State& state) {
  runBusy(state, Busy::StoryFight);
}
void BM_BusySkyArena(benchmark::State& state) {
  runBusy(state, Busy::SkyArena);
}
void BM_StrikeRun(benchmark::State& state) {
  runBusy(state, Busy::StrikeRun);
}
BENCHMARK(BM_BusyStoryFight)->DenseRange(0, 3)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusySkyArena)->DenseRange(0, 3)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrikeRun)->DenseRange(0, 3)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();

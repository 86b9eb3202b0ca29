// The simulator's figures. A whole ladder played by bots: 200 story levels, 3 runs each, the
// newcomer bot against a fighter of mid-game stored levels, on 2 worker processes. And a replay
// of a recorded 106-second fight that checks the state after every one of its frames.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/Sim.hpp"
#include "app/SimReplay.hpp"
#include "engine/core/Engine.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/FightProbe.hpp"
#include "game/sim/FightRun.hpp"

namespace sky {
namespace {

// A fighter about halfway up the ladder: fighter level 25 with some 40 rounds of shop upgrades.
const std::vector<std::string> kMidGame = {
    "--fighter", "1", "--levels-of",
    "health=100,damage=100,energy=40,skill1=3,skill2=3,skill3=2,combo=2,level=25"};

void BM_Sim200Levels3Runs(benchmark::State& state) {
  std::vector<std::string> args = {"--levels", "1-200", "--runs", "3", "--jobs", "2", "--quiet"};
  args.insert(args.end(), kMidGame.begin(), kMidGame.end());
  for (auto _ : state) {
    std::ostringstream out, err;
    if (runSim(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_Sim200Levels3Runs)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// What every simulated fight costs before its first frame: an engine, the game's scenes and
// templates, and the story fight built.
void BM_FightSetUp(benchmark::State& state) {
  const auto fresh = sim::freshStore();
  for (auto _ : state) {
    MemoryStore store;
    sim::loadEntries(store, fresh);
    Engine engine({1, &store, SKY_ASSET_DIR});
    engine.log().setSink([](Log::Level, const std::string&) {});
    registerGameScenes(engine);
    sim::FightSetup setup;
    sim::chooseFight(engine, setup);
    engine.switchSceneNow("Play");
    engine.frame();
  }
}
BENCHMARK(BM_FightSetUp)->Unit(benchmark::kMillisecond);

const char* kLongFight = SKY_ASSET_DIR "/../tests/data/recordings/story-15-newcomer-long.rec";

void BM_Replay106SecondFight(benchmark::State& state) {
  Recording r;
  std::string error;
  if (!loadRecording(kLongFight, r, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    const ReplayReport report = replayHeadless(r, error);
    if (!report.matched) state.SkipWithError("the recorded fight no longer replays");
    frames = report.framesChecked;
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_Replay106SecondFight)->Unit(benchmark::kMillisecond);

void BM_ReadLongRecording(benchmark::State& state) {
  for (auto _ : state) {
    Recording r;
    std::string error;
    if (!loadRecording(kLongFight, r, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(r.checks.size());
  }
}
BENCHMARK(BM_ReadLongRecording)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();

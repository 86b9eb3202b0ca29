// A story fight run headless as fast as it goes: level 1, the boss deciding and acting, the
// fighter pressing its attack every few frames. Reports how many times faster than real time
// 90 seconds of fight run (target: at least 1000).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/scenes/Scenes.hpp"

namespace sky {
namespace {

constexpr int kFightFrames = 90 * 60;  // 90 s of game time at 60 frames a second

void BM_Duel90s(benchmark::State& state) {
  MemoryStore store;
  Engine engine({12345, &store, SKY_ASSET_DIR});
  registerGameScenes(engine);
  store.setInt("CHARACTER_SELECT", 1);
  auto open = [&] {
    crossScene(engine).number_Fly_Or_Nomar_Or_BossTown = 2;
    crossScene(engine).this_Level = 1;
    engine.switchSceneNow("Play");
  };
  open();
  std::int64_t fights = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFightFrames; ++f) {
      // A decided fight stops game time at its result screen: start the next one.
      if (engine.time().timeScale == 0) open();
      if (f % 8 == 0)
        if (GameObject* p = engine.findWithTag("Player"))
          if (auto* pc = p->get<PlayerController>()) pc->Attack_Combo_Player();
      engine.frame();
    }
    ++fights;
  }
  // Real-time multiple: 90 s of fight over the measured seconds per fight.
  state.counters["x_real_time"] =
      benchmark::Counter(90.0 * static_cast<double>(fights), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Duel90s)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();

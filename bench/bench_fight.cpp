// 90 seconds of headless story fighting: a scripted player walks at the level's boss, keeps the
// attack chain going, dashes, casts its skills and charges when it runs low, while the boss
// fights back. A fight decided before the 90 s are up is followed by a fresh one (set up outside
// the measured time), so every run simulates 90 s of busy fighting. Reports logic frames
// simulated per second and the multiple of real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/scenes/Scenes.hpp"

namespace sky {
namespace {

constexpr int kFightFrames = 90 * 60;

// What a busy player does, once every few frames; the fighter's own gates decide what happens.
void playerTurn(Engine& e, PlayerController& p, int frame) {
  if (!p.is_Player_Begin || !p.boss_Object) return;
  const float gap = p.boss_Object->position().x - p.gameObject().position().x;
  e.input().setJoystickAxis("Horizontal", std::fabs(gap) > 2.2f ? (gap > 0 ? 1.f : -1.f) : 0.f);
  const int beat = frame % 240;
  if (p.p_Current_Power_Enegi < 60 && beat < 120) {
    if (!p.is_Player_Kivar_Power) p.Start_Kivar_Power();
    return;
  }
  if (p.is_Player_Kivar_Power && beat >= 120) p.End_Kivar_Power();
  if (beat == 130) p.Dash_Player();
  if (beat == 160) p.Skill_1();
  if (beat == 200) p.Skill_2();
  if (beat == 230) p.Skill_3();
  if (frame % 6 == 0) p.Attack_Combo_Player();
}

// A fresh level-1 fight, its first frame played.
struct Fight {
  MemoryStore store;
  Engine engine{{12345, &store, SKY_ASSET_DIR}};
  PlayerController* player = nullptr;
  GameController* gc = nullptr;
  Fight() {
    registerGameScenes(engine);
    store.setInt("CHARACTER_SELECT", 1);
    store.setInt("ZUVO_SKILL_2", 1);
    store.setInt("ZUVO_SKILL_3", 1);
    crossScene(engine).number_Fly_Or_Nomar_Or_BossTown = 2;
    crossScene(engine).this_Level = 1;
    engine.switchSceneNow("Play");
    engine.frame();
    player = engine.findWithTag("Player")->get<PlayerController>();
    gc = engine.findWithTag("GameController")->get<GameController>();
  }
  bool decided() const {
    return gc->isLost_Win &&
           (player->is_Player_Death || (gc->boss_Con && gc->boss_Con->boss_is_Death));
  }
};

void BM_Fight90Seconds(benchmark::State& state) {
  std::int64_t frames = 0, fights = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto fight = std::make_unique<Fight>();
    ++fights;
    state.ResumeTiming();
    for (int f = 0; f < kFightFrames; ++f) {
      if (fight->decided()) {  // the next fight, set up outside the measured time
        state.PauseTiming();
        fight = std::make_unique<Fight>();
        ++fights;
        state.ResumeTiming();
      }
      playerTurn(fight->engine, *fight->player, f);
      fight->engine.frame();
      ++frames;
    }
    benchmark::DoNotOptimize(fight->player->p_Current_Power_Enegi);
    state.PauseTiming();
    fight.reset();  // its teardown is not fighting either
    state.ResumeTiming();
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["x realtime"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
  // Fights begun per 90 s played.
  state.counters["fights"] = static_cast<double>(fights) /
                             static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_Fight90Seconds)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
